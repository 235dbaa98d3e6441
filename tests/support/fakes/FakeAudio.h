#pragma once

#include "platform/Microphone.h"
#include "platform/SoundPlayer.h"

#include <QList>
#include <QStringList>

// A microphone that delivers what the test feeds it, only while started.
class FakeMicrophone : public Microphone {
    Q_OBJECT
public:
    bool present = true;         // available()
    bool granted = true;         // permissionGranted()
    bool grantOnRequest = true;  // the answer to requestPermission()
    int starts = 0;
    int stops = 0;
    int requests = 0;
    int rate = 0;  // the rate of the last start
    bool running = false;
    QString failOnStart;  // when set, start() fails at once with this text

    bool available() const override { return present; }
    bool permissionGranted() const override { return granted; }
    void requestPermission(std::function<void(bool granted)> answer) override;
    void start(int sampleRate) override;
    void stop() override;

    // Delivers a block now (ignored, like a real device's, while not started); false when
    // not started.
    bool feed(const QList<float>& block);
    // The device stops by itself.
    void breakDown(const QString& why);
};

// A player that loads and plays when the test says so.
class FakeSoundPlayer : public SoundPlayer {
    Q_OBJECT
public:
    QList<QUrl> loads;
    int plays = 0;
    int stops = 0;
    bool playing = false;

    void load(const QUrl& url) override { loads << url; }
    void play() override;
    void stop() override;

    // The last load completes or fails; the sound being played comes to its end.
    void finishLoad() { emit loaded(); }
    void failLoad(const QString& why) { emit failed(why); }
    void reachEnd();
};
