#include "framework/Command.h"

#include <atomic>

namespace {
std::atomic<int> g_live{0};
}

Command::Command(Injector& injector) : injector_(injector) { ++g_live; }

Command::~Command() { --g_live; }

int Command::liveCount() { return g_live.load(); }

void Command::executed()
{
    executed_ = true;
    finishIfDone();
}

void Command::hold() { ++pending_; }

void Command::release()
{
    Q_ASSERT(pending_ > 0);
    if (pending_ > 0)
        --pending_;
    finishIfDone();
}

void Command::finishIfDone()
{
    // Deferred: the report that ended the work may still be on the stack.
    if (executed_ && pending_ == 0 && !finishing_) {
        finishing_ = true;
        deleteLater();
    }
}
