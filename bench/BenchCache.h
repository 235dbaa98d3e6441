#pragma once

// The app's cache database opened for a benchmark, as the start-up opens it.

#include "BenchLoop.h"

#include "core/database/DBConnection.h"
#include "core/database/DatabaseEvent.h"

#include <QObject>

#include <functional>

// Opens the cache connection and waits for its answer; false when it failed or did not come.
inline bool openCache()
{
    bool ok = false;
    QObject ctx;
    runUntilDone([&](std::function<void()> done) {
        DBConnection::eventDispatcher().listen<DatabaseEvent>(DatabaseEvent::COMPLETE, &ctx, [&ok, done](const DatabaseEvent&) {
            ok = true;
            done();
        });
        DBConnection::eventDispatcher().listen<DatabaseEvent>(DatabaseEvent::FAILED, &ctx, [done](const DatabaseEvent&) { done(); });
        DBConnection::connect();
    });
    return ok;
}
