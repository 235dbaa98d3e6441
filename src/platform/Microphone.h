#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <functional>

// The device's microphone, one channel. Blocks of samples arrive as signals on the thread
// that started it, each sample as the device gives it (nominally -1 to 1).
class Microphone : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // Whether the device offers a microphone at all.
    virtual bool available() const = 0;
    virtual bool permissionGranted() const = 0;
    // The answer always comes after the call has returned.
    virtual void requestPermission(std::function<void(bool granted)> answer) = 0;
    // Starts delivering samples at the rate, gain at its maximum, silence not suppressed.
    virtual void start(int sampleRate) = 0;
    // Stops delivering; no block follows.
    virtual void stop() = 0;

signals:
    void samplesReady(const QList<float>& block);
    // The microphone stopped by itself; no block follows.
    void failed(const QString& error);
};
