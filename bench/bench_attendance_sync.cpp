// Sending a batch of 2,000 pending attendance logs, interleaved run by run:
//
//   app  the real path: a refresh of the sync driver reads the pending logs from the cache,
//        the batch command sends them to the loopback test server, which accepts every one,
//        and marks the accepted logs synced in one transaction; until SAVE_ATTENDANCE_LOGS_DONE.
//   raw  the floor: the same work without the app: the SQLite C API reads the 2,000 rows,
//        QJsonDocument writes them as the batch's JSON text, a bare QNetworkAccessManager posts
//        it to the same loopback server and reads its reply, and one prepared UPDATE per log
//        marks them, in one transaction.
//
// While the app side runs, a 1 ms timer on the UI thread records the longest gap between its
// ticks: the longest time the screen could not react (it must stay under 16 ms).
//
//   bench_attendance_sync [--runs=N]    N runs of each side (default 10)

#include "BenchLoop.h"
#include "BenchStats.h"

#include "attendance/AttendanceEvent.h"
#include "attendance/AttendanceModel.h"
#include "attendance/AttendanceSync.h"
#include "attendance/AttendanceWiring.h"
#include "classes/ClassModel.h"
#include "classes/TeacherModel.h"
#include "core/config/AppConfig.h"
#include "core/database/DBConnection.h"
#include "core/database/DatabaseEvent.h"
#include "framework/AppContext.h"
#include "inbox/InboxModel.h"
#include "support/Sandbox.h"
#include "support/LoopbackServer.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QScopeGuard>
#include <QThread>
#include <QTimer>
#include <QUrlQuery>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int kLogs = 2000;
int g_runs = 10;
std::vector<std::string> g_summary;

double msSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Runs the event loop until `ready`, checked every millisecond.
bool waitFor(const std::function<bool()>& ready)
{
    QTimer poll;
    return runUntilDone([&](std::function<void()> done) {
        QObject::connect(&poll, &QTimer::timeout, [&, done] {
            if (ready())
                done();
        });
        poll.start(1);
    });
}

bool runSql(const QString& sql)
{
    bool ok = false;
    runUntilDone([&](std::function<void()> done) {
        DBConnection::conn().execute(
            SqlStatement(sql), &DBConnection::conn(),
            [&, done](const SqlResult&) {
                ok = true;
                done();
            },
            [done](const SqlError&) { done(); });
    });
    return ok;
}

// 2,000 pending logs of 20 children, as a morning's changes would leave them.
bool fillPending()
{
    if (!runSql(QStringLiteral("DELETE FROM attendance_log")))
        return false;
    QStringList values;
    const QString day = AttendanceDay::key(QDate::currentDate());
    for (int i = 1; i <= kLogs; ++i)
        values << QStringLiteral(
                      "(0, %1, 501, 'Grace O''Neil', 1, 'Temperature taken after the morning walk %2', '%3', '09:%4', "
                      "'remarks', 0, 'install_null_%5_%6', '2026-03-04 09:%4:00', 0, NULL, NULL)")
                      .arg(1 + i % 20)
                      .arg(i)
                      .arg(day)
                      .arg(i % 60, 2, 10, QLatin1Char('0'))
                      .arg(1700000000000LL + i)
                      .arg(QStringLiteral("0F8B2C1E-5D2A-4C4B-9E0A-%1").arg(i, 12, 10, QLatin1Char('0')));
    return runSql(
        QStringLiteral("INSERT INTO attendance_log (attlog_id, child_id, teacher_id, teacherName, session, remark, date, "
                       "time, action, status, referenceCode, datetime, authWithId, authWith, authWithImage) VALUES ") +
        values.join(QLatin1Char(',')));
}

bool markAllPending() { return runSql(QStringLiteral("UPDATE attendance_log SET status = 0, attlog_id = 0")); }

struct AppRun {
    bool ok = false;
    double totalMs = 0;
    double longestGapMs = 0;
};

AppRun sendThroughApp(AppContext& context, AttendanceSync& sync)
{
    AppRun run;
    QObject ctx;
    GapWatch gaps;
    const auto start = std::chrono::steady_clock::now();
    const bool ended = runUntilDone([&](std::function<void()> done) {
        context.bus().listen<AttendanceEvent>(AttendanceEvent::SAVE_ATTENDANCE_LOGS_DONE, &ctx,
                                              [&, done](const AttendanceEvent&) {
                                                  run.ok = true;
                                                  run.totalMs = msSince(start);
                                                  done();
                                              });
        context.bus().listen<AttendanceEvent>(AttendanceEvent::SAVE_ATTENDANCE_LOGS_FAILED, &ctx,
                                              [done](const AttendanceEvent&) { done(); });
        QTimer::singleShot(0, &ctx, [&] { sync.trigger(AttendanceSync::Trigger::Manual); });
    });
    // Until the driver has settled too (the pending count and the list's reload).
    waitFor([&] { return !sync.busy() && Command::liveCount() == 0; });
    run.longestGapMs = gaps.stopMs();
    run.ok = run.ok && ended;
    return run;
}

// The floor, on its own connection to the same file.
class RawSide {
public:
    RawSide(const QString& path, const QString& requestUrl) : url_(requestUrl)
    {
        ok_ = sqlite3_open_v2(QFile::encodeName(path).constData(), &db_, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
              sqlite3_busy_timeout(db_, 5000) == SQLITE_OK &&
              sqlite3_prepare_v2(db_, "SELECT * FROM attendance_log WHERE status = 0 AND attlog_id = 0 ORDER BY id", -1, &select_,
                                 nullptr) == SQLITE_OK &&
              sqlite3_prepare_v2(db_,
                                 "UPDATE attendance_log SET attlog_id = ?1, status = 1 WHERE referenceCode = ?2 AND action = ?3 "
                                 "AND datetime = ?4 AND child_id = ?5 AND teacher_id = ?6 AND status = 0 AND attlog_id = 0",
                                 -1, &update_, nullptr) == SQLITE_OK;
    }
    ~RawSide()
    {
        sqlite3_finalize(select_);
        sqlite3_finalize(update_);
        sqlite3_close(db_);
    }
    bool ok() const { return ok_; }
    std::string error() const { return db_ ? sqlite3_errmsg(db_) : "no database"; }

    bool send()
    {
        QJsonArray batch;
        const int columns = sqlite3_column_count(select_);
        while (sqlite3_step(select_) == SQLITE_ROW) {
            QJsonObject o;
            for (int c = 0; c < columns; ++c) {
                const QString name = QString::fromUtf8(sqlite3_column_name(select_, c));
                if (sqlite3_column_type(select_, c) == SQLITE_INTEGER)
                    o.insert(name, qint64(sqlite3_column_int64(select_, c)));
                else if (sqlite3_column_type(select_, c) == SQLITE_NULL)
                    o.insert(name, QJsonValue());
                else
                    o.insert(name, QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(select_, c))));
            }
            batch.append(o);
        }
        sqlite3_reset(select_);
        const QByteArray sent = QJsonDocument(batch).toJson(QJsonDocument::Compact);
        // The same round trip as the app's: the batch posted to the server, its reply read.
        QUrlQuery form;
        form.addQueryItem(QStringLiteral("action"), QStringLiteral("saveLogItems"));
        form.addQueryItem(QStringLiteral("logItems"), QString::fromUtf8(sent));
        QNetworkRequest request{QUrl(url_)};
        request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded"));
        QNetworkReply* answer = net_.post(request, form.toString(QUrl::FullyEncoded).toUtf8());
        QEventLoop loop;
        QObject::connect(answer, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        QTimer::singleShot(30000, &loop, &QEventLoop::quit);
        loop.exec();
        const bool arrived = answer->isFinished() && answer->error() == QNetworkReply::NoError;
        const QJsonArray reply = arrived ? QJsonDocument::fromJson(answer->readAll())
                                               .object()
                                               .value(QStringLiteral("talvenor"))
                                               .toObject()
                                               .value(QStringLiteral("items"))
                                               .toArray()
                                         : QJsonArray();
        answer->abort();
        delete answer;
        if (reply.size() != batch.size())
            return false;
        bool ok = sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
        for (const QJsonValue& v : reply) {
            const QJsonObject o = v.toObject();
            const QByteArray ref = o.value(QStringLiteral("referenceCode")).toString().toUtf8();
            const QByteArray action = o.value(QStringLiteral("action")).toString().toUtf8();
            const QByteArray when = o.value(QStringLiteral("datetime")).toString().toUtf8();
            sqlite3_bind_int64(update_, 1, o.value(QStringLiteral("logid")).toInteger());
            sqlite3_bind_text(update_, 2, ref.constData(), int(ref.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(update_, 3, action.constData(), int(action.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(update_, 4, when.constData(), int(when.size()), SQLITE_TRANSIENT);
            sqlite3_bind_int64(update_, 5, o.value(QStringLiteral("child_id")).toInteger());
            sqlite3_bind_int64(update_, 6, o.value(QStringLiteral("teacher_id")).toInteger());
            ok = ok && sqlite3_step(update_) == SQLITE_DONE;
            sqlite3_reset(update_);
        }
        return sqlite3_exec(db_, ok ? "COMMIT" : "ROLLBACK", nullptr, nullptr, nullptr) == SQLITE_OK && ok;
    }

private:
    QString url_;
    QNetworkAccessManager net_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* update_ = nullptr;
    bool ok_ = false;
};

void BM_SendPendingBatch(benchmark::State& state)
{
    // The server answers on a thread of its own, as a real one would elsewhere: its work is
    // not the UI thread's.
    QThread serverThread;
    serverThread.start();
    QObject anchor;
    anchor.moveToThread(&serverThread);
    std::unique_ptr<TestServer> server;
    QMetaObject::invokeMethod(
        &anchor,
        [&] {
            server = std::make_unique<TestServer>();
            server->start();
            server->on(QStringLiteral("saveLogItems"), [](const HttpRequest& r) {
                QJsonArray items;
                int id = 1;
                for (const QJsonValue& v : QJsonDocument::fromJson(r.field(QStringLiteral("logItems")).toUtf8()).array()) {
                    QJsonObject o = v.toObject();
                    o.insert(QStringLiteral("logid"), id++);
                    o.insert(QStringLiteral("status"), o.value(QStringLiteral("remark")));
                    items.append(o);
                }
                return TestResponse::ok({{QStringLiteral("items"), items}});
            });
            server->on(QStringLiteral("getAttendances"), TestResponse::ok({{QStringLiteral("attendanceList"), QJsonArray()}}));
        },
        Qt::BlockingQueuedConnection);
    const auto stopServer = qScopeGuard([&] {
        QMetaObject::invokeMethod(
            &anchor, [&] { server.reset(); }, Qt::BlockingQueuedConnection);
        serverThread.quit();
        serverThread.wait();
    });
    if (!server->port()) {
        state.SkipWithError("no test server");
        return;
    }
    Sandbox box;
    box.makeApplicationFolder(server->baseUrl());
    bool open = false;
    QObject ctx;
    DBConnection::eventDispatcher().listen<DatabaseEvent>(DatabaseEvent::COMPLETE, &ctx,
                                                          [&](const DatabaseEvent&) { open = true; });
    if (!AppConfig::loadNow()) {
        state.SkipWithError("no configuration");
        return;
    }
    DBConnection::connect();
    waitFor([&] { return open; });
    if (!open || !fillPending()) {
        state.SkipWithError("cannot open the cache");
        return;
    }
    AppContext context;
    context.injector().singleton<TeacherModel>();
    context.injector().singleton<ClassModel>();
    context.injector().singleton<InboxModel>();
    AttendanceWiring::map(context.commands(), context.injector());
    context.injector().get<TeacherModel>().init(QJsonObject{{QStringLiteral("id"), 501}}, {}, {});
    AttendanceSync sync(context.injector());
    RawSide raw(DBConnection::filePath(), AppConfig::requestURL());
    if (!raw.ok()) {
        state.SkipWithError(("cannot open the floor's connection: " + raw.error()).c_str());
        return;
    }

    Samples app, floor, gaps;
    std::optional<std::string> failure;
    int i = 0;
    for (auto _ : state) {
        const bool rawFirst = i++ % 2;
        const auto runRaw = [&] {
            if (!markAllPending())
                failure = "reset failed";
            const auto start = std::chrono::steady_clock::now();
            if (!raw.send())
                failure = "the floor's save failed";
            floor.add(msSince(start));
        };
        const auto runApp = [&] {
            if (!markAllPending())
                failure = "reset failed";
            const AppRun run = sendThroughApp(context, sync);
            if (!run.ok)
                failure = "the app's batch failed";
            app.add(run.totalMs);
            gaps.add(run.longestGapMs);
        };
        if (rawFirst) {
            runRaw();
            runApp();
        } else {
            runApp();
            runRaw();
        }
    }
    g_summary.push_back(compare(state, "batch of 2,000 logs", "send", "ms", "app", app, "raw", floor));
    char line[256];
    std::snprintf(line, sizeof line, "  UI thread's longest gap while sending: median %.2f ms, worst %.2f ms (limit 16 ms)",
                  gaps.median(), gaps.max());
    g_summary.push_back(line);
    state.counters["gap_ms_max"] = gaps.max();
    if (failure) {
        g_summary.push_back("  FAILED: " + *failure);
        state.SkipWithError(failure->c_str());
    }
    DBConnection::conn().close();
}

}  // namespace

int main(int argc, char** argv)
{
    Sandbox sandbox;  // the database files stay out of the real home folder
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    g_runs = intArgument(argc, argv, "runs", g_runs);
    benchmark::RegisterBenchmark("BM_SendPendingBatch", BM_SendPendingBatch)
        ->Iterations(g_runs)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("\nEach iteration above is one run of each side. Medians and mins:\n");
    for (const std::string& line : g_summary)
        std::printf("%s\n", line.c_str());
    return 0;
}
