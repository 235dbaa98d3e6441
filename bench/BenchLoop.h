#pragma once

// The event loop of a benchmark's UI thread: how long it did not turn, and running it until
// a piece of work reports its end.

#include <QElapsedTimer>
#include <QEventLoop>
#include <QObject>
#include <QTimer>

#include <algorithm>
#include <functional>

inline constexpr int kWaitLimitMs = 30000;

// --- The UI thread's longest gap ---

// A 1 ms timer on this thread from construction to stop(): the longest time between two ticks
// (or between the start, a tick and the stop) is the longest time the thread's event loop did
// not turn.
class GapWatch {
public:
    GapWatch()
    {
        tick_.setTimerType(Qt::PreciseTimer);
        tick_.setInterval(1);
        QObject::connect(&tick_, &QTimer::timeout, [this] { mark(); });
        clock_.start();
        tick_.start();
    }
    double stopMs()
    {
        tick_.stop();
        mark();
        return double(longestNs_) / 1e6;
    }

private:
    void mark()
    {
        const qint64 now = clock_.nsecsElapsed();
        longestNs_ = std::max(longestNs_, now - lastNs_);
        lastNs_ = now;
    }
    QTimer tick_;
    QElapsedTimer clock_;
    qint64 lastNs_ = 0;
    qint64 longestNs_ = 0;
};

// Runs the event loop until `start`'s callback is called, at most limitMs (30 s unless told);
// false on time-out.
inline bool runUntilDone(const std::function<void(std::function<void()> done)>& start, int limitMs = kWaitLimitMs)
{
    QEventLoop loop;
    bool finished = false;
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    limit.start(limitMs);
    start([&] {
        finished = true;
        loop.quit();
    });
    if (!finished)
        loop.exec();
    return finished;
}
