#pragma once

#include "platform/Microphone.h"
#include "platform/SoundPlayer.h"

#include <QPointer>

// The microphone and the loudspeaker through Qt Multimedia, in the media module: loaded on
// the first use of either. Without the module, or without an input device, there is no
// microphone; the player's loads fail.
class DesktopMicrophone : public Microphone {
    Q_OBJECT
public:
    bool available() const override;
    // A desktop asks no permission.
    bool permissionGranted() const override { return true; }
    void requestPermission(std::function<void(bool granted)> answer) override;
    void start(int sampleRate) override;
    void stop() override;

private:
    QPointer<QObject> worker_;
};

class DesktopSoundPlayer : public SoundPlayer {
    Q_OBJECT
public:
    void load(const QUrl& url) override;
    void play() override;
    void stop() override;

private:
    QPointer<QObject> worker_;
};
