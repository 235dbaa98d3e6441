#pragma once

#include "platform/DeviceServices.h"
#include "platform/FilePicker.h"

#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <optional>

// Pickers that answer with what the test set, after the call has returned (on the next turn
// of the event loop), and record every request as "function|argument|argument".
class FakeFilePicker : public FilePicker {
public:
    FakeFilePicker() { DeviceServices::set<FilePicker>(this); }
    ~FakeFilePicker() override { DeviceServices::set<FilePicker>(nullptr); }

    // What each request answers.
    Pick answer{Outcome::Cancelled, QString(), QString(), {}};
    bool chooserStarts = true;
    bool dialogOpens = true;
    bool cameraRoll = false;
    bool cameraRollStarts = true;
    // The version the device reports; none: it cannot be asked; silent: asked, never answers.
    std::optional<QString> osVersion = QStringLiteral("13");
    bool osVersionSilent = false;

    QStringList asked;
    // Requests already answered.
    int answered = 0;

    bool chooseByMime(QObject* context, const QString& mimeType, const QString& title, Done done) override
    {
        asked << QStringLiteral("chooser|%1|%2").arg(mimeType, title);
        return chooserStarts && later(context, std::move(done));
    }
    bool browse(QObject* context, const QString& title, const QString& filterName, const QString& patterns, Done done) override
    {
        asked << QStringLiteral("dialog|%1|%2|%3").arg(title, filterName, patterns);
        return dialogOpens && later(context, std::move(done));
    }
    bool browseSeveral(QObject* context, const QString& title, const QString& filterName, const QString& patterns,
                       Done done) override
    {
        asked << QStringLiteral("dialogSeveral|%1|%2|%3").arg(title, filterName, patterns);
        return dialogOpens && later(context, std::move(done));
    }
    bool cameraRollAvailable() const override { return cameraRoll; }
    bool browseCameraRoll(QObject* context, const QString& assetKind, Done done) override
    {
        asked << QStringLiteral("cameraRoll|%1").arg(assetKind);
        return cameraRollStarts && later(context, std::move(done));
    }
    bool readOsVersion(QObject* context, std::function<void(const QString& version)> reply) override
    {
        asked << QStringLiteral("osVersion");
        if (!osVersion)
            return false;
        if (!osVersionSilent)
            QTimer::singleShot(0, context, [reply = std::move(reply), v = *osVersion] { reply(v); });
        return true;
    }

private:
    bool later(QObject* context, Done done)
    {
        QPointer<QObject> guard(context);
        QTimer::singleShot(0, &alive_, [this, guard, done = std::move(done), a = answer] {
            ++answered;
            if (guard)
                done(a);
        });
        return true;
    }
    QObject alive_;  // no answer after the fake has gone
};
