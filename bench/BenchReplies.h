#pragma once

// A large reply's run on the UI thread, app or floor: how long from the request to its ending
// and the UI thread's longest gap meanwhile (GapWatch). The floors: the same request to the
// same server with a bare QNetworkAccessManager, its bytes taken and not read, or taken and
// parsed with QJsonDocument on this thread (what an app that reads in place pays at least).

#include "BenchLoop.h"
#include "BenchMain.h"
#include "BenchStats.h"

#include "core/config/AppConfig.h"
#include "core/net/FormFields.h"
#include "core/net/NetworkAccess.h"
#include "framework/Command.h"
#include "framework/EventDispatcher.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

struct ReplyRun {
    std::optional<QString> failure;
    double ms = 0, gapMs = 0;
};

// Runs the event loop until no command is left (what a command does after its ending, its
// own freeing included, happens on the UI thread too); false after 30 s.
inline bool commandsSettled()
{
    QTimer poll;
    return runUntilDone([&](std::function<void()> done) {
        QObject::connect(&poll, &QTimer::timeout, [done] {
            if (Command::liveCount() == 0)
                done();
        });
        poll.start(1);
    });
}

// Runs `act` (which runs the event loop until its work has ended, true when it ended as
// done); the time to that end, and the longest gap until then and, with `settle`, until
// settle has run the event loop to the work's very end.
inline ReplyRun timedRun(const std::function<bool()>& act, const std::function<bool()>& settle = {})
{
    ReplyRun run;
    GapWatch gaps;
    QElapsedTimer clock;
    clock.start();
    const bool ok = act();
    run.ms = double(clock.nsecsElapsed()) / 1e6;
    const bool settled = !settle || settle();
    run.gapMs = gaps.stopMs();
    if (!ok)
        run.failure = QStringLiteral("the load did not end as done");
    else if (!settled)
        run.failure = QStringLiteral("the load's commands were not freed");
    return run;
}

// The floor: the request of `action` posted to the configured server; `use` gets the whole
// reply's bytes and says whether they are what was expected.
inline ReplyRun plainRequest(const QString& action, const std::function<bool(const QByteArray&)>& use)
{
    return timedRun([&] {
        bool whole = false;
        const bool ended = runUntilDone([&](std::function<void()> done) {
            FormFields vars;
            vars.set(QStringLiteral("action"), action);
            QNetworkRequest request{QUrl(AppConfig::requestURL())};
            request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
            QNetworkReply* reply = NetworkAccess::manager().post(request, vars.encoded());
            QObject::connect(reply, &QNetworkReply::finished, reply, [&, reply, done] {
                reply->deleteLater();
                whole = use(reply->readAll());
                done();
            });
        });
        return ended && whole;
    });
}

// Runs `start` and the event loop until an event of class E of type `completion` or
// `failure` on `on`; true when the completion came.
template <class E>
bool endsWith(EventDispatcher& on, const QString& completion, const QString& failure, const std::function<void()>& start)
{
    bool complete = false;
    QObject ctx;
    const bool ended = runUntilDone([&](std::function<void()> done) {
        on.listen<E>(completion, &ctx, [&complete, done](const E&) {
            complete = true;
            done();
        });
        on.listen<E>(failure, &ctx, [done](const E&) { done(); });
        start();
    });
    return ended && complete;
}

// The bytes taken and not read.
inline ReplyRun unreadRequest(const QString& action, qsizetype expected)
{
    return plainRequest(action, [expected](const QByteArray& bytes) { return bytes.size() == expected; });
}

// The bytes taken and parsed here, the tree freed here.
inline ReplyRun parsedRequest(const QString& action, qsizetype expected)
{
    return plainRequest(action, [expected](const QByteArray& bytes) {
        return bytes.size() == expected && QJsonDocument::fromJson(bytes).isObject();
    });
}

// The samples of one side.
struct ReplySide {
    Samples ms, gap;
    std::optional<QString> failure;
    void take(const ReplyRun& r)
    {
        if (r.failure)
            failure = r.failure;
        ms.add(r.ms);
        gap.add(r.gapMs);
    }
};

// One untimed run of each side (connections open, tables hold what a first run stores), then
// the app's run of `action` against the two floors in turns, each in turn first, once an
// iteration; the summary lines go to `summary` under `what`. A failed run fails the benchmark.
inline void againstFloors(benchmark::State& state, const std::string& what, const QString& action, qsizetype bytes,
                          const std::function<ReplyRun()>& app, std::vector<std::string>& summary)
{
    if (app().failure || unreadRequest(action, bytes).failure || parsedRequest(action, bytes).failure) {
        state.SkipWithError("a first run failed");
        return;
    }
    ReplySide appSide, unread, parsed;
    int turn = 0, floorTurn = 0;
    for (auto _ : state)
        inTurns(
            turn, [&] { appSide.take(app()); },
            [&] {
                inTurns(
                    floorTurn, [&] { unread.take(unreadRequest(action, bytes)); },
                    [&] { parsed.take(parsedRequest(action, bytes)); });
            });
    char line[256];
    std::snprintf(line, sizeof line, "%s: reply %.0f KiB, %d runs of each side:", what.c_str(), double(bytes) / 1024,
                  appSide.ms.count());
    summary.push_back(line);
    summary.push_back(compare(state, "  longest UI gap", "gap_unread", "ms", "app", appSide.gap, "unread", unread.gap));
    summary.push_back(compare(state, "  to its ending", "ms_unread", "ms", "app", appSide.ms, "unread", unread.ms));
    summary.push_back(compare(state, "  longest UI gap", "gap_parsed", "ms", "app", appSide.gap, "parsed", parsed.gap));
    summary.push_back(compare(state, "  to its ending", "ms_parsed", "ms", "app", appSide.ms, "parsed", parsed.ms));
    std::snprintf(line, sizeof line, "  longest UI gap of any run: app %.2f ms, unread %.2f ms, parsed %.2f ms",
                  appSide.gap.max(), unread.gap.max(), parsed.gap.max());
    summary.push_back(line);
    for (const ReplySide* side : {&appSide, &unread, &parsed})
        if (side->failure) {
            summary.push_back("  FAILED: " + side->failure->toStdString());
            state.SkipWithError("a run failed");
            return;
        }
}

// main of a reply benchmark: the offscreen application, --items=N into `items`, the one
// benchmark run with `runs` iterations (--runs=N) and its summary under `heading`.
inline int replyBenchmarkMain(int argc, char** argv, int& runs, int& items, const std::vector<std::string>& summary,
                              BenchRun bench, const char* heading)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    items = intArgument(argc, argv, "items", items);
    const int code = runBenchmarks(argc, argv, runs, summary, {bench}, heading);
    NetworkAccess::release();
    return code;
}
