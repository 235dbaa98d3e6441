#pragma once

#include "core/net/UploadIndicator.h"

#include <QHash>
#include <QStringList>

// Records what upload jobs show on two plain screens: the active one is `first` unless a test
// changes `active`. Each call is kept as "<screen> busy|bar|remove[: text]".
class FakeUploadIndicator : public UploadIndicator {
public:
    FakeUploadIndicator()
    {
        first.setObjectName(QStringLiteral("first"));
        second.setObjectName(QStringLiteral("second"));
    }

    QObject* activeScreen() const override { return active; }
    void showBusy(QObject* screen, const QString& text) override { record(screen, QStringLiteral("busy"), text); }
    void showBar(QObject* screen, const QString& text) override { record(screen, QStringLiteral("bar"), text); }
    void remove(QObject* screen) override
    {
        calls << name(screen) + QStringLiteral(" remove");
        shownOn.remove(screen);
    }

    // What the screen shows now: "busy: <text>", "bar: <text>", or nothing.
    QString shown(QObject* screen) const { return shownOn.value(screen); }
    // The calls on a screen, without its name.
    QStringList callsOn(const QObject* screen) const
    {
        QStringList out;
        const QString prefix = name(screen) + QLatin1Char(' ');
        for (const QString& c : calls)
            if (c.startsWith(prefix))
                out << c.mid(prefix.size());
        return out;
    }

    QObject first;
    QObject second;
    QObject* active = &first;
    QStringList calls;
    QHash<const QObject*, QString> shownOn;

private:
    static QString name(const QObject* screen) { return screen ? screen->objectName() : QStringLiteral("none"); }
    void record(QObject* screen, const QString& kind, const QString& text)
    {
        calls << name(screen) + QLatin1Char(' ') + kind + QStringLiteral(": ") + text;
        shownOn.insert(screen, kind + QStringLiteral(": ") + text);
    }
};
