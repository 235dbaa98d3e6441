#pragma once

#include <QObject>
#include <QTimer>

namespace anim {

// What drives clips from one frame to the next. A clip and every clip inside it advance on
// each tick of the clock they were given; tests step a manual clock instead of waiting.
class FrameClock : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

signals:
    void tick();
};

// Ticks at a frame rate (frames per second; 12 when the rate is not usable).
class TimerFrameClock : public FrameClock {
    Q_OBJECT
public:
    explicit TimerFrameClock(double framesPerSecond, QObject* parent = nullptr);
    void start() { timer_.start(); }
    void stop() { timer_.stop(); }
    bool isActive() const { return timer_.isActive(); }
    int intervalMs() const { return timer_.interval(); }

private:
    QTimer timer_;
};

// Ticks only when told.
class ManualFrameClock : public FrameClock {
    Q_OBJECT
public:
    using FrameClock::FrameClock;
    void step(int ticks = 1)
    {
        for (int i = 0; i < ticks; ++i)
            emit tick();
    }
};

}  // namespace anim
