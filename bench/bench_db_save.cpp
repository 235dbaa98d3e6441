// Saving a class-news list reply of 1,000 items (about 600 bytes a row), interleaved run by run:
//
//   app  the real path: the reply's bytes handed to DbManagerBase's list save inside
//        SqlConnection::transaction; on the database worker, as one job, the JSON parse, the
//        rows, the prune of the rows not in the reply and one prepared INSERT OR REPLACE for
//        every row; until the commit has been reported back on the UI thread.
//   raw  the floor: the SQLite C API on the same rows, made beforehand as UTF-8 strings: one
//        prepared prune and one prepared insert, positional binds, one transaction.
//
// While the app side runs, a 1 ms timer on the UI thread records the longest gap between its
// ticks (how long the thread could not react); an idle run of the same timer for as long, with
// nothing saving, is the control.
//
//   bench_db_save [--runs=N]    N runs of each side (default 30)

#include "BenchLoop.h"
#include "BenchStats.h"

#include "classes/JsonFields.h"
#include "core/database/DBConnection.h"
#include "core/database/DbManagerBase.h"
#include "core/database/SqlConnection.h"
#include "core/util/Paths.h"
#include "support/Sandbox.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int kItems = 1000;

int g_runs = 30;
std::vector<std::string> g_summary;

// --- The reply and its rows ---

QByteArray newsReply()
{
    const QString content = QStringLiteral(
        "Today the children's group painted autumn leaves (秋叶) and talked about the season. "
        "Please send a rain coat tomorrow: we're walking to the park if it's dry. "
        "Thank you for the photos of the family trip, the class loved them! Café visit on Friday. "
        "Next week's theme is \"growing things\": each child may bring a seed or a small plant in a pot. ");
    QJsonArray items;
    for (int i = 1; i <= kItems; ++i) {
        const QString day = QStringLiteral("2024-05-%1").arg(1 + i % 28, 2, 10, QLatin1Char('0'));
        items.append(QJsonObject{
            {"newsId", i},
            {"title", QStringLiteral("Ann's class outing #%1 to the zoo and the bird park").arg(i)},
            {"content", content + QString::number(i)},
            {"creatorName", QStringLiteral("Ms O'Neil")},
            {"newsDate", day},
            {"lastUpdate", day + QStringLiteral(" 10:%1:00").arg(i % 60, 2, 10, QLatin1Char('0'))},
            {"ackStatus", i % 2},
            {"approve", 1},
            {"userId", 500 + i % 7},
            {"viewedDate", day},
            {"cutOffDate", QStringLiteral("2024-06-01")},
            {"attachmentList", QJsonArray{QJsonObject{{"id", i}, {"type", "Picture"}, {"url", QStringLiteral("news/%1.jpg").arg(i)}}}},
            {"classList", QJsonArray{QJsonObject{{"id", 12}, {"name", "K1 Sunflower"}}}},
            {"ackRequired", QJsonObject{{"id", 2}, {"desc", "Acknowledge"}}},
        });
    }
    return QJsonDocument(QJsonObject{{"classNewsList", items}, {"total", kItems}}).toJson(QJsonDocument::Compact);
}

QString compactJson(const QJsonValue& v)
{
    if (v.isArray())
        return v.toArray().isEmpty() ? QString() : QString::fromUtf8(QJsonDocument(v.toArray()).toJson(QJsonDocument::Compact));
    if (v.isObject())
        return QString::fromUtf8(QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact));
    return QString();
}

// The insert's columns, in the order of a row's values.
const QStringList kColumns = {"id",           "title",   "content",  "media",        "classList",
                              "ack_required", "approve", "newsDate", "last_updated", "acknowledgementType",
                              "user_id",      "creator_name", "cutOffDate"};

// A news object as its `news` row: texts in the stored form, lists and the option as JSON text.
QVariantList newsRow(const QJsonObject& o)
{
    const QJsonValue ack = o.value(QLatin1String("ackRequired"));
    return {
        JsonFields::integer(o, QStringLiteral("newsId")),
        DbManagerBase::addSlashes(JsonFields::text(o, QStringLiteral("title"))),
        DbManagerBase::addSlashes(JsonFields::text(o, QStringLiteral("content"))),
        compactJson(o.value(QLatin1String("attachmentList"))),
        compactJson(o.value(QLatin1String("classList"))),
        JsonFields::integer(ack.toObject(), QStringLiteral("id")),
        JsonFields::integer(o, QStringLiteral("approve")),
        JsonFields::text(o, QStringLiteral("newsDate")),
        JsonFields::text(o, QStringLiteral("lastUpdate")),
        compactJson(ack),
        JsonFields::integer(o, QStringLiteral("userId")),
        DbManagerBase::addSlashes(JsonFields::text(o, QStringLiteral("creatorName"))),
        JsonFields::text(o, QStringLiteral("cutOffDate")),
    };
}

// Where the worker's time went in one save.
struct MakeTimes {
    double parseMs = 0, rowsMs = 0;
};

// The reply's bytes as rows, as the list save's row maker runs it on the worker. Freeing the
// parsed reply counts as part of making the rows.
SqlRows newsRows(const QByteArray& reply, MakeTimes* times = nullptr)
{
    QElapsedTimer clock;
    clock.start();
    SqlRows rows;
    double parsed = 0;
    {
        QJsonParseError error{};
        const QJsonDocument doc = QJsonDocument::fromJson(reply, &error);
        parsed = double(clock.nsecsElapsed()) / 1e6;
        const QJsonValue list = doc.object().value(QLatin1String("classNewsList"));
        if (error.error != QJsonParseError::NoError || !list.isArray()) {
            rows.failure = QStringLiteral("the reply is not a news list");
            return rows;
        }
        const QJsonArray items = list.toArray();
        rows.values.reserve(items.size());
        for (const QJsonValue& item : items)
            rows.values.append(newsRow(item.toObject()));
    }
    if (times) {
        times->parseMs = parsed;
        times->rowsMs = double(clock.nsecsElapsed()) / 1e6 - parsed;
    }
    return rows;
}

// The same rows for the C API: texts as UTF-8.
struct CValue {
    bool isText = false;
    sqlite3_int64 number = 0;
    std::string text;
};
using CRow = std::vector<CValue>;

std::vector<CRow> cRows(const SqlRows& rows)
{
    std::vector<CRow> out;
    out.reserve(size_t(rows.values.size()));
    for (const QVariantList& row : rows.values) {
        CRow c;
        for (const QVariant& v : row) {
            if (v.typeId() == QMetaType::QString)
                c.push_back({true, 0, v.toString().toStdString()});
            else
                c.push_back({false, v.toLongLong(), {}});
        }
        out.push_back(std::move(c));
    }
    return out;
}

double meanRowBytes(const std::vector<CRow>& rows)
{
    double bytes = 0;
    for (const CRow& row : rows)
        for (const CValue& v : row)
            bytes += v.isText ? double(v.text.size()) : 8;
    return rows.empty() ? 0 : bytes / double(rows.size());
}

QString newsTable()
{
    for (const QString& sql : DBConnection::schema())
        if (sql.startsWith(QStringLiteral("CREATE TABLE IF NOT EXISTS news (")))
            return sql;
    return {};
}

QString freshPath(const QString& name)
{
    const QString p = QDir(Paths::applicationStorage()).filePath(QStringLiteral("bench/") + name);
    QDir().mkpath(QFileInfo(p).absolutePath());
    QFile::remove(p);
    QFile::remove(p + QStringLiteral("-journal"));
    return p;
}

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

// --- The two sides ---

class ListSaver : public DbManagerBase {
public:
    using DbManagerBase::saveList;
};

struct AppRun {
    std::optional<QString> failure;
    double totalMs = 0, parseMs = 0, rowsMs = 0, issueMs = 0, longestGapMs = 0;
};

AppRun saveThroughConnection(SqlConnection& conn, const QByteArray& reply)
{
    AppRun run;
    QObject context;
    MakeTimes times;  // written on the worker before the commit's report
    GapWatch gaps;
    QElapsedTimer clock;
    const bool ended = runUntilDone([&](std::function<void()> done) {
        // Queued, as a reply's handler runs: the watch is ticking before the work starts.
        QTimer::singleShot(0, &context, [&, done] {
            clock.start();
            conn.transaction(
                &context,
                [&] {
                    QElapsedTimer issue;
                    issue.start();
                    ListSaver::saveList(conn, QStringLiteral("news"), kColumns,
                                        [reply, &times] { return newsRows(reply, &times); });
                    run.issueMs = double(issue.nsecsElapsed()) / 1e6;
                },
                [&, done] {
                    run.totalMs = double(clock.nsecsElapsed()) / 1e6;
                    done();
                },
                [&, done](const SqlError& e) {
                    run.failure = e.text;
                    done();
                });
        });
    });
    run.longestGapMs = gaps.stopMs();
    run.parseMs = times.parseMs;
    run.rowsMs = times.rowsMs;
    if (!ended)
        run.failure = QStringLiteral("no commit within the time limit");
    return run;
}

// The same timer with nothing to do, for `ms`.
double idleGapMs(double ms)
{
    GapWatch gaps;
    QEventLoop loop;
    QTimer::singleShot(std::max(1, int(std::ceil(ms))), &loop, &QEventLoop::quit);
    loop.exec();
    return gaps.stopMs();
}

class RawDb {
public:
    RawDb(const QString& path, const std::vector<CRow>& rows)
    {
        QStringList params;
        for (int i = 1; i <= kColumns.size(); ++i)
            params << QStringLiteral("?%1").arg(i);
        const QByteArray insert = QStringLiteral("INSERT OR REPLACE INTO news (%1) VALUES (%2)")
                                      .arg(kColumns.join(QStringLiteral(", ")), params.join(QStringLiteral(", ")))
                                      .toUtf8();
        // The prune the list save issues: the rows whose ids the reply does not list.
        QStringList ids;
        for (const CRow& row : rows)
            ids << QString::number(row.front().number);
        const QByteArray prune = QStringLiteral("DELETE FROM news WHERE id NOT IN (%1)").arg(ids.join(QLatin1Char(','))).toUtf8();
        ok_ = sqlite3_open_v2(QFile::encodeName(path).constData(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                              nullptr)
                  == SQLITE_OK
              && exec(newsTable().toUtf8().constData())
              && sqlite3_prepare_v2(db_, insert.constData(), -1, &insert_, nullptr) == SQLITE_OK
              && sqlite3_prepare_v2(db_, prune.constData(), -1, &prune_, nullptr) == SQLITE_OK;
    }
    ~RawDb()
    {
        sqlite3_finalize(insert_);
        sqlite3_finalize(prune_);
        sqlite3_close(db_);
    }
    bool ok() const { return ok_; }

    // One save of the rows; false when a statement failed.
    bool save(const std::vector<CRow>& rows)
    {
        bool ok = exec("BEGIN DEFERRED TRANSACTION") && step(prune_);
        for (const CRow& row : rows) {
            if (!ok)
                break;
            for (size_t c = 0; c < row.size(); ++c) {
                const int index = int(c) + 1;
                if (row[c].isText)
                    sqlite3_bind_text(insert_, index, row[c].text.data(), int(row[c].text.size()), SQLITE_STATIC);
                else
                    sqlite3_bind_int64(insert_, index, row[c].number);
            }
            ok = step(insert_);
        }
        return exec(ok ? "COMMIT" : "ROLLBACK") && ok;
    }

private:
    bool exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }
    static bool step(sqlite3_stmt* s)
    {
        const bool done = sqlite3_step(s) == SQLITE_DONE;
        sqlite3_reset(s);
        return done;
    }
    sqlite3* db_ = nullptr;
    sqlite3_stmt* insert_ = nullptr;
    sqlite3_stmt* prune_ = nullptr;
    bool ok_ = false;
};

double msSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void BM_SaveNewsReply(benchmark::State& state)
{
    const QByteArray reply = newsReply();
    const std::vector<CRow> rows = cRows(newsRows(reply));

    SqlConnection conn(QStringLiteral("bench"));
    std::optional<QString> openFailure;
    runUntilDone([&](std::function<void()> done) {
        conn.open(freshPath(QStringLiteral("connection.sqlite")), {}, nullptr, {}, {});
        conn.execute(SqlStatement(newsTable()), &conn, [done](const SqlResult&) { done(); },
                     [&, done](const SqlError& e) {
                         openFailure = e.text;
                         done();
                     });
    });
    RawDb raw(freshPath(QStringLiteral("raw.sqlite")), rows);
    if (!conn.isOpen() || openFailure || !raw.ok()) {
        state.SkipWithError("cannot open the benchmark databases");
        return;
    }
    // One untimed save of each, so that every timed save replaces 1,000 stored rows.
    saveThroughConnection(conn, reply);
    raw.save(rows);

    Samples app, appSave, floor, parse, makeRows, issue, gapSaving, gapIdle;
    std::optional<QString> failure;
    int i = 0;
    for (auto _ : state) {
        const bool rawFirst = i++ % 2;
        const auto runRaw = [&] {
            const auto start = std::chrono::steady_clock::now();
            if (!raw.save(rows))
                failure = QStringLiteral("the raw save failed");
            floor.add(msSince(start));
        };
        if (rawFirst)
            runRaw();
        const AppRun run = saveThroughConnection(conn, reply);
        if (run.failure) {
            failure = *run.failure;
        } else {
            app.add(run.totalMs);
            appSave.add(run.totalMs - run.parseMs - run.rowsMs);
            parse.add(run.parseMs);
            makeRows.add(run.rowsMs);
            issue.add(run.issueMs);
            gapSaving.add(run.longestGapMs);
            gapIdle.add(idleGapMs(run.totalMs));
        }
        if (!rawFirst)
            runRaw();
    }

    state.counters["row_bytes"] = meanRowBytes(rows);
    state.counters["reply_KiB"] = double(reply.size()) / 1024;
    state.counters["app_parse_ms_median"] = parse.median();
    state.counters["app_rows_ms_median"] = makeRows.median();
    state.counters["app_issue_ms_median"] = issue.median();
    char line[256];
    std::snprintf(line, sizeof line, "%d items, reply %.0f KiB, rows %.0f bytes (UTF-8) on average; %d runs of each:",
                  kItems, double(reply.size()) / 1024, meanRowBytes(rows), g_runs);
    g_summary.push_back(line);
    g_summary.push_back(compare(state, "  reply to commit", "save_ms", "ms", "app", app, "raw", floor));
    g_summary.push_back(compare(state, "  of which rows to commit", "store_ms", "ms", "app", appSave, "raw", floor));
    std::snprintf(line, sizeof line,
                  "  of the app's time, on the worker: parse median %.2f ms, rows median %.2f ms; on the UI thread, "
                  "issuing the save median %.2f ms",
                  parse.median(), makeRows.median(), issue.median());
    g_summary.push_back(line);
    g_summary.push_back(compare(state, "  UI thread's longest gap", "gap_ms", "ms", "saving", gapSaving, "idle", gapIdle));
    state.counters["gap_ms_saving_max"] = gapSaving.max();
    state.counters["gap_ms_idle_max"] = gapIdle.max();
    std::snprintf(line, sizeof line, "  UI thread's longest gap, worst run: saving %.2f ms, idle %.2f ms", gapSaving.max(),
                  gapIdle.max());
    g_summary.push_back(line);
    if (failure) {
        g_summary.push_back("  FAILED: " + failure->toStdString());
        state.SkipWithError("a save failed");
    }
}

}  // namespace

int main(int argc, char** argv)
{
    Sandbox sandbox;  // the database files stay out of the real home folder
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    g_runs = intArgument(argc, argv, "runs", g_runs);
    benchmark::RegisterBenchmark("BM_SaveNewsReply", BM_SaveNewsReply)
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
