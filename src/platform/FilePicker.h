#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

// Choosing one file of the device for an attachment or a photo. Every request that started
// (returned true) answers exactly once, after the call has returned: a chosen file, a
// cancel, or a failure with its reason. The answer is dropped when `context` has gone.
class FilePicker {
public:
    enum class Outcome { Chosen, Cancelled, Failed };
    struct Pick {
        Outcome outcome = Outcome::Cancelled;
        QString path;       // the chosen file (Chosen; the first one of several)
        QString error;      // why (Failed)
        QStringList paths;  // every chosen file, in the order given (a pick of several)
    };
    using Done = std::function<void(const Pick& pick)>;

    virtual ~FilePicker() = default;

    // The system's chooser for one MIME type ("image/*", "application/pdf"), with a title.
    // False when it cannot be started; nothing answers then.
    virtual bool chooseByMime(QObject* context, const QString& mimeType, const QString& title, Done done) = 0;
    // The file-open dialog with a title and one filter: its description and its patterns
    // ("*.png;*.jpg;"). False when it cannot be opened; nothing answers then.
    virtual bool browse(QObject* context, const QString& title, const QString& filterName, const QString& patterns,
                        Done done) = 0;
    // The same dialog for several files at once: they come in `paths` (and the first in
    // `path`).
    virtual bool browseSeveral(QObject* context, const QString& title, const QString& filterName, const QString& patterns,
                               Done done) = 0;

    // The phone's camera roll: whether it can be browsed, and one asset of a kind ("image" or
    // "video", or "all" for both) as a device file. False when it cannot be started; nothing
    // answers then.
    virtual bool cameraRollAvailable() const = 0;
    virtual bool browseCameraRoll(QObject* context, const QString& assetKind, Done done) = 0;

    // The operating system's version text ("8.1.0"), asked of the device: some systems' own
    // chooser misbehaves. False when it cannot be asked; a device that was asked may never
    // answer.
    virtual bool readOsVersion(QObject* context, std::function<void(const QString& version)> answer) = 0;
};
