// Saving a page of the class-news list of 1,000 items as the app does it, interleaved run by run:
//
//   app  the path the app calls: the reply's bytes unwrapped as every command does
//        (CustomCommand::unwrap, on the commands' reply readers), and on the UI thread the
//        page handed to the news table's list save on the app's cache connection (its jobs on
//        the database worker: the page parsed into news items, their summary rows, the class
//        link rows), until the connection has reported its last job back on the UI thread.
//   raw  the floor: the same reply parsed by QJsonDocument and the same rows written with the
//        SQLite C API: the same INSERT OR REPLACE of each summary row and the same update-or-add
//        of each link row, prepared once, positional binds, in one transaction.
//
// Before timing, one save of each side is compared row by row: both leave the same tables.
// While the app side runs, a 1 ms timer on the UI thread records the longest gap between its
// ticks (how long the thread could not react); an idle run of the same timer for as long, with
// nothing saving, is the control.
//
//   bench_db_save [--runs=N]    N runs of each side (default 30)

#include "BenchCache.h"
#include "BenchLoop.h"
#include "BenchStats.h"

#include "core/database/DBConnection.h"
#include "core/database/DatabaseEvent.h"
#include "core/database/DbManagerBase.h"
#include "core/database/SqlConnection.h"
#include "core/net/CustomCommand.h"
#include "core/util/Paths.h"
#include "news/NewsDBManager.h"
#include "support/Sandbox.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFutureWatcher>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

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

// --- The reply ---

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
            {"attachmentList",
             QJsonArray{QJsonObject{{"id", i}, {"type", "Picture"}, {"url", QStringLiteral("news/%1.jpg").arg(i)}}}},
            {"classList", QJsonArray{QJsonObject{{"id", 12}, {"name", "K1 Sunflower"}}}},
            {"ackRequired", QJsonObject{{"id", 2}, {"desc", "Acknowledge"}}},
        });
    }
    QJsonArray ids;
    for (int i = 1; i <= kItems; ++i)
        ids.append(i);
    const QJsonObject talvenor{{"result", 1}, {"classNewsList", items}, {"total", kItems}, {"newsIds", ids}};
    return QJsonDocument(QJsonObject{{"talvenor", talvenor}}).toJson(QJsonDocument::Compact);
}

constexpr int kClassId = 12;

QString compactJson(const QJsonValue& v)
{
    if (v.isArray())
        return v.toArray().isEmpty() ? QString() : QString::fromUtf8(QJsonDocument(v.toArray()).toJson(QJsonDocument::Compact));
    if (v.isObject())
        return QString::fromUtf8(QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact));
    return QString();
}

QString freshPath(const QString& name)
{
    const QString p = QDir(Paths::applicationStorage()).filePath(QStringLiteral("bench/") + name);
    QDir().mkpath(QFileInfo(p).absolutePath());
    QFile::remove(p);
    QFile::remove(p + QStringLiteral("-journal"));
    return p;
}

// --- The app's side ---

struct AppRun {
    std::optional<QString> failure;
    double totalMs = 0, unwrapMs = 0, longestGapMs = 0;
};

AppRun saveAsTheApp(const QByteArray& reply)
{
    AppRun run;
    QObject context;
    GapWatch gaps;
    QElapsedTimer clock;
    const bool ended = runUntilDone([&](std::function<void()> done) {
        // Queued, as a reply's handler runs: the watch is ticking before the work starts.
        QTimer::singleShot(0, &context, [&, done] {
            clock.start();
            auto* unwrapping = new QFutureWatcher<CustomCommand::Unwrapped>(&context);
            QObject::connect(unwrapping, &QFutureWatcherBase::finished, &context, [&, done, unwrapping] {
                const CustomCommand::Unwrapped unwrapped = unwrapping->result();
                unwrapping->deleteLater();
                const QJsonArray page =
                    unwrapped.talvenor ? unwrapped.talvenor->value(QStringLiteral("classNewsList")).toArray() : QJsonArray();
                NewsDBManager::table().saveList([page] { return NewsDBManager::pageItems(page); }, kClassId);
                // The connection runs its jobs in order: this one answers once the save's have.
                DBConnection::conn().execute(
                    SqlStatement(QStringLiteral("SELECT 1")), &context,
                    [&, done](const SqlResult&) {
                        run.totalMs = double(clock.nsecsElapsed()) / 1e6;
                        done();
                    },
                    [&, done](const SqlError& e) {
                        run.failure = e.text;
                        done();
                    });
            });
            unwrapping->setFuture(QtConcurrent::run(&CustomCommand::replyReaders(), [&run, &reply] {
                QElapsedTimer worker;
                worker.start();
                CustomCommand::Unwrapped unwrapped = CustomCommand::unwrap(reply);
                run.unwrapMs = double(worker.nsecsElapsed()) / 1e6;
                return unwrapped;
            }));
        });
    });
    run.longestGapMs = gaps.stopMs();
    // A run that timed out may still be unwrapping, into `run` and from `reply`.
    CustomCommand::replyReaders().waitForDone();
    if (!ended)
        run.failure = QStringLiteral("the save did not end within the time limit");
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

// --- The floor ---

QString tableSql(const QString& table)
{
    const QString start = QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (").arg(table);
    for (const QString& sql : DBConnection::schema())
        if (sql.startsWith(start))
            return sql;
    return {};
}

class RawDb {
public:
    explicit RawDb(const QString& path)
    {
        QStringList marks;
        for (qsizetype i = 1; i <= NewsDBManager::table().names(ColumnUse::ListRow).size(); ++i)
            marks << QStringLiteral("?%1").arg(i);
        const QByteArray insert =
            QStringLiteral("INSERT OR REPLACE INTO news (%1) VALUES (%2)")
                .arg(NewsDBManager::table().names(ColumnUse::ListRow).join(QLatin1Char(',')), marks.join(QLatin1Char(',')))
                .toUtf8();
        ok_ = sqlite3_open_v2(QFile::encodeName(path).constData(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) ==
                  SQLITE_OK &&
              exec(tableSql(QStringLiteral("news")).toUtf8().constData()) &&
              exec(tableSql(QStringLiteral("news_class")).toUtf8().constData()) && prepare(insert, &insert_) &&
              prepare("UPDATE news_class SET ack_status = ?3, viewedDate = ?4 WHERE news_id = ?1 AND class_id = ?2",
                      &updateLink_) &&
              prepare("INSERT INTO news_class (news_id, class_id, ack_status, viewedDate) VALUES (?1, ?2, ?3, ?4)", &addLink_);
    }
    ~RawDb()
    {
        for (sqlite3_stmt* s : {insert_, updateLink_, addLink_})
            sqlite3_finalize(s);
        sqlite3_close(db_);
    }
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;
    bool ok() const { return ok_; }
    sqlite3* db() const { return db_; }

    // The reply parsed and its rows written; false when it is not a news page or a statement
    // failed.
    bool save(const QByteArray& reply)
    {
        const QJsonArray page = QJsonDocument::fromJson(reply)
                                    .object()
                                    .value(QLatin1String("talvenor"))
                                    .toObject()
                                    .value(QLatin1String("classNewsList"))
                                    .toArray();
        if (page.isEmpty() || !exec("BEGIN"))
            return false;
        bool ok = true;
        for (const QJsonValue& v : page) {
            if (!ok)
                break;
            const QJsonObject o = v.toObject();
            const qint64 id = o.value(QLatin1String("newsId")).toInteger();
            const QJsonValue ack = o.value(QLatin1String("ackRequired"));
            // In the order of the news table's list-row columns.
            bindInt(insert_, 1, id);
            bindText(insert_, 2, DbManagerBase::addSlashes(o.value(QLatin1String("title")).toString()));
            bindText(insert_, 3, o.value(QLatin1String("newsDate")).toString());
            bindInt(insert_, 4, o.value(QLatin1String("approve")).toInteger());
            bindText(insert_, 5, o.value(QLatin1String("cutOffDate")).toString());
            bindText(insert_, 6, compactJson(o.value(QLatin1String("classList"))));
            bindText(insert_, 7, compactJson(ack));
            bindInt(insert_, 8, ack.toObject().value(QLatin1String("id")).toInteger());
            bindText(insert_, 9, o.value(QLatin1String("creatorName")).toString());
            bindInt(insert_, 10, o.value(QLatin1String("userId")).toInteger());
            bindText(insert_, 11, o.value(QLatin1String("lastUpdate")).toString());
            ok = step(insert_);
            for (sqlite3_stmt* link : {updateLink_, addLink_}) {
                bindInt(link, 1, id);
                bindInt(link, 2, kClassId);
                bindInt(link, 3, o.value(QLatin1String("ackStatus")).toInteger());
                bindText(link, 4, o.value(QLatin1String("viewedDate")).toString());
                ok = ok && step(link);
                if (sqlite3_changes(db_) > 0)
                    break;  // updated: nothing to add
            }
        }
        return exec(ok ? "COMMIT" : "ROLLBACK") && ok;
    }

private:
    bool exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }
    bool prepare(const QByteArray& sql, sqlite3_stmt** s)
    {
        return sqlite3_prepare_v2(db_, sql.constData(), -1, s, nullptr) == SQLITE_OK;
    }
    static void bindInt(sqlite3_stmt* s, int index, qint64 value) { sqlite3_bind_int64(s, index, value); }
    static void bindText(sqlite3_stmt* s, int index, const QString& text)
    {
        const QByteArray utf8 = text.toUtf8();
        sqlite3_bind_text(s, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    }
    static bool step(sqlite3_stmt* s)
    {
        const bool done = sqlite3_step(s) == SQLITE_DONE;
        sqlite3_reset(s);
        return done;
    }

    sqlite3* db_ = nullptr;
    sqlite3_stmt* insert_ = nullptr;
    sqlite3_stmt* updateLink_ = nullptr;
    sqlite3_stmt* addLink_ = nullptr;
    bool ok_ = false;
};

// Every row of the two tables as text, in a fixed order, for comparing the sides.
std::string tablesText(sqlite3* db)
{
    std::string out;
    for (const char* sql : {"SELECT * FROM news ORDER BY id",
                            "SELECT news_id, class_id, ack_status, viewedDate FROM news_class ORDER BY news_id, class_id"}) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK)
            return "cannot read";
        while (sqlite3_step(s) == SQLITE_ROW) {
            for (int c = 0; c < sqlite3_column_count(s); ++c) {
                const auto* text = sqlite3_column_text(s, c);
                out += text ? reinterpret_cast<const char*>(text) : "NULL";
                out += '\x1f';
            }
            out += '\n';
        }
        sqlite3_finalize(s);
    }
    return out;
}

double msSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void BM_SaveNewsPage(benchmark::State& state)
{
    const QByteArray reply = newsReply();
    RawDb raw(freshPath(QStringLiteral("raw.sqlite")));
    if (!openCache() || !raw.ok()) {
        state.SkipWithError("cannot open the benchmark databases");
        return;
    }
    // One untimed save of each, so that every timed save replaces 1,000 stored rows; then both
    // must hold the same rows.
    const AppRun first = saveAsTheApp(reply);
    if (first.failure || !raw.save(reply)) {
        state.SkipWithError("the first save failed");
        return;
    }
    sqlite3* appDb = nullptr;
    const bool opened = sqlite3_open_v2(QFile::encodeName(DBConnection::filePath()).constData(), &appDb, SQLITE_OPEN_READONLY,
                                        nullptr) == SQLITE_OK;
    const std::string appTables = opened ? tablesText(appDb) : std::string();
    sqlite3_close(appDb);
    if (!opened || appTables != tablesText(raw.db()) || appTables.size() < size_t(kItems) * 100) {
        state.SkipWithError("the two sides do not leave the same rows");
        return;
    }

    Samples app, floor, unwrap, gapSaving, gapIdle;
    std::optional<QString> failure;
    int i = 0;
    for (auto _ : state) {
        const bool rawFirst = i++ % 2;
        const auto runRaw = [&] {
            const auto start = std::chrono::steady_clock::now();
            if (!raw.save(reply))
                failure = QStringLiteral("the raw save failed");
            floor.add(msSince(start));
        };
        if (rawFirst)
            runRaw();
        const AppRun run = saveAsTheApp(reply);
        if (run.failure) {
            failure = *run.failure;
        } else {
            app.add(run.totalMs);
            unwrap.add(run.unwrapMs);
            gapSaving.add(run.longestGapMs);
            gapIdle.add(idleGapMs(run.totalMs));
        }
        if (!rawFirst)
            runRaw();
    }

    state.counters["reply_KiB"] = double(reply.size()) / 1024;
    state.counters["app_unwrap_ms_median"] = unwrap.median();
    char line[256];
    std::snprintf(line, sizeof line, "a news page of %d items, reply %.0f KiB; %d runs of each:", kItems,
                  double(reply.size()) / 1024, g_runs);
    g_summary.push_back(line);
    g_summary.push_back(compare(state, "  reply to stored", "save_ms", "ms", "app", app, "raw", floor));
    std::snprintf(line, sizeof line, "  of the app's time, unwrapping the reply on a worker: median %.2f ms", unwrap.median());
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
    benchmark::RegisterBenchmark("BM_SaveNewsPage", BM_SaveNewsPage)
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
