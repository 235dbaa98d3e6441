#pragma once

// The app's cache database opened for a benchmark, as the start-up opens it.

#include "BenchLoop.h"

#include "core/database/DBConnection.h"
#include "core/database/DatabaseEvent.h"
#include "core/database/SqlConnection.h"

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
        DBConnection::eventDispatcher().listen<DatabaseEvent>(DatabaseEvent::FAILED, &ctx,
                                                              [done](const DatabaseEvent&) { done(); });
        DBConnection::connect();
    });
    return ok;
}

// Runs one statement on the app's cache connection and waits for it; false when it failed.
inline bool appSql(const QByteArray& sql)
{
    bool ok = false;
    QObject ctx;
    runUntilDone([&](std::function<void()> done) {
        DBConnection::conn().execute(
            SqlStatement(QString::fromUtf8(sql)), &ctx,
            [&ok, done](const SqlResult&) {
                ok = true;
                done();
            },
            [done](const SqlError&) { done(); });
    });
    return ok;
}

// Runs `work` (which issues statements with the context given) in one transaction of the
// app's cache connection and waits for its end, committed or not.
inline void inTransaction(const std::function<void(QObject* context)>& work)
{
    QObject ctx;
    runUntilDone([&](std::function<void()> done) {
        DBConnection::conn().transaction(
            &ctx, [&] { work(&ctx); }, [done] { done(); }, [done](const SqlError&) { done(); });
    });
}
