/*
 * Counts a start, runs any hook, then queues the status signal.
 */
#include "support/fakes/FakeUrlMonitor.h"

#include <QTimer>

void FakeUrlMonitor::start()
{
    running_ = true;
    ++starts_;
    if (onStart)
        onStart();
    if (autoReport_)
        QTimer::singleShot(0, this, [this] { emit status(); });
}
