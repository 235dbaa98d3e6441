#pragma once

#include <QDateTime>

// The app's one source of "now", so tests can set the time.
class Clock {
public:
    static QDateTime now();
    static qint64 currentMSecsSinceEpoch() { return now().toMSecsSinceEpoch(); }
    // Tests only: a fixed time (local), or an invalid QDateTime to return to the system clock.
    static void setNow(const QDateTime& fixed);
    static void advance(qint64 msecs);
    static bool isFixed();
};
