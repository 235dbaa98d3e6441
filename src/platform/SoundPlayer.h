#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

// Plays one sound file through the loudspeaker. load() ends with loaded() or failed();
// play() of a loaded sound ends with ended() (not after stop()).
class SoundPlayer : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // The error of a load on a device without a sound output.
    static const QString NO_OUTPUT;
    virtual void load(const QUrl& url) = 0;
    // Plays the loaded sound from its start.
    virtual void play() = 0;
    // Stops playing; no signal follows.
    virtual void stop() = 0;

signals:
    void loaded();
    void ended();
    void failed(const QString& error);
};
