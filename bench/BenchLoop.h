#pragma once

// Waiting on the UI thread's event loop in the benchmarks that drive asynchronous work.

#include <QEventLoop>
#include <QObject>
#include <QTimer>

#include <functional>

// Runs the event loop until `start`'s callback is called, at most limitMs; false on time-out.
inline bool runUntilDone(const std::function<void(std::function<void()> done)>& start, int limitMs = 30000)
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
