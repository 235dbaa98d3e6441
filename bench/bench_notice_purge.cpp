// The notice board's purge of a whole list as the app runs it, against raw SQLite, interleaved
// run by run: 20,000 stored notices, a list naming 10,000 of them, so 10,000 rows go together
// with the device copy of each one's PDF (none exists here: the check is what is timed).
//
//   app  the notice table's prune (RecordTable::pruneRows, by id text) inside a transaction of
//        the app's cache connection: the addresses of the rows not named read, the rows
//        deleted, and once committed each address's copy let go (NoticeboardDBManager::
//        releasePdf), until the commit has reported back on the UI thread.
//   raw  the floor: the same two statements with the SQLite C API in one transaction, then the
//        same release of each address.
//
// Before each timed run both databases get the pruned rows back (untimed); after the first run
// both must hold the same rows.
//
//   bench_notice_purge [--runs=N]    N runs of each side (default 20)

#include "BenchCache.h"
#include "BenchLoop.h"
#include "BenchMain.h"
#include "BenchStats.h"

#include "core/database/DBConnection.h"
#include "core/database/DatabaseEvent.h"
#include "core/database/DbManagerBase.h"
#include "core/database/SqlConnection.h"
#include "core/util/Paths.h"
#include "noticeboard/NoticeboardDBManager.h"
#include "support/Sandbox.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int kStored = 20000;
constexpr int kNamed = 10000;
constexpr int kClassId = 12;

int g_runs = 20;
std::vector<std::string> g_summary;

QString url(int id) { return QStringLiteral("https://demo.lintra.test/notices/notice-%1.pdf").arg(id); }

// The ids the list names: every even id.
QList<qint64> namedIds()
{
    QList<qint64> ids;
    for (int i = 2; i <= kStored; i += 2)
        ids << i;
    return ids;
}

// The statement that puts the stored rows back (the odd ones after a purge).
QByteArray seedSql(bool oddOnly)
{
    QByteArray sql = "INSERT OR REPLACE INTO noticeboard (id, category_id, title, url, created_date, last_updated) VALUES ";
    bool first = true;
    for (int i = 1; i <= kStored; ++i) {
        if (oddOnly && i % 2 == 0)
            continue;
        if (!first)
            sql += ',';
        first = false;
        sql += QStringLiteral("(%1, %2, 'Notice %1', '%3', '2024-05-01 08:00:00', '2024-05-01 08:00:00')")
                   .arg(i)
                   .arg(1 + i % 5)
                   .arg(url(i))
                   .toUtf8();
    }
    return sql;
}

double msSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The app's purge; its time in ms, or nothing when it failed.
std::optional<double> purgeAsTheApp(const QList<qint64>& ids)
{
    QObject context;
    std::optional<double> ms;
    const auto start = std::chrono::steady_clock::now();
    runUntilDone([&](std::function<void()> done) {
        auto later = std::make_shared<std::vector<std::function<void()>>>();
        DBConnection::conn().transaction(
            &context,
            [&, later] {
                NoticeboardDBManager::table().pruneRows(PrunePolicy::ByIdText, ids, kClassId, &context,
                                                        [later](std::function<void()> a) { later->push_back(std::move(a)); });
            },
            [&, later, done] {
                for (const auto& a : *later)
                    a();
                ms = msSince(start);
                done();
            },
            [done](const SqlError&) { done(); });
    });
    return ms;
}

class RawDb {
public:
    explicit RawDb(const QString& path)
    {
        ok_ = sqlite3_open_v2(QFile::encodeName(path).constData(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) ==
                  SQLITE_OK &&
              exec(
                  "CREATE TABLE IF NOT EXISTS noticeboard (id INTEGER PRIMARY KEY NOT NULL UNIQUE, category_id INTEGER, "
                  "title VARCHAR, url VARCHAR, created_date VARCHAR, last_updated VARCHAR)");
    }
    ~RawDb() { sqlite3_close(db_); }
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;
    bool ok() const { return ok_; }
    sqlite3* db() const { return db_; }
    bool exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

    bool purge(const QList<qint64>& ids)
    {
        const QByteArray scope = " WHERE id NOT IN (" + DbManagerBase::joinIds(ids).toUtf8() + ")";
        if (!exec("BEGIN"))
            return false;
        QStringList urls;
        sqlite3_stmt* s = nullptr;
        bool ok = sqlite3_prepare_v2(db_, ("SELECT url FROM noticeboard" + scope).constData(), -1, &s, nullptr) == SQLITE_OK;
        while (ok && sqlite3_step(s) == SQLITE_ROW)
            urls << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
        sqlite3_finalize(s);
        ok = ok && exec(("DELETE FROM noticeboard" + scope).constData());
        if (!exec(ok ? "COMMIT" : "ROLLBACK") || !ok)
            return false;
        for (const QString& u : urls)
            NoticeboardDBManager::releasePdf(DbManagerBase::stripSlashes(u));
        return true;
    }

private:
    sqlite3* db_ = nullptr;
    bool ok_ = false;
};

std::string rowsText(sqlite3* db)
{
    std::string out;
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT id, url FROM noticeboard ORDER BY id", -1, &s, nullptr) != SQLITE_OK)
        return "cannot read";
    while (sqlite3_step(s) == SQLITE_ROW) {
        out += reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
        out += '\n';
    }
    sqlite3_finalize(s);
    return out;
}

void BM_NoticePurge(benchmark::State& state)
{
    const QList<qint64> ids = namedIds();
    const QString rawPath = QDir(Paths::applicationStorage()).filePath(QStringLiteral("bench-raw.sqlite"));
    QDir().mkpath(QFileInfo(rawPath).absolutePath());
    QFile::remove(rawPath);
    RawDb raw(rawPath);
    const QByteArray all = seedSql(false), odd = seedSql(true);
    if (!openCache() || !raw.ok() || !appSql(all) || !raw.exec(all.constData())) {
        state.SkipWithError("cannot open or fill the benchmark databases");
        return;
    }
    Samples app, floor;
    std::optional<std::string> failure;
    int i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (!appSql(odd) || !raw.exec(odd.constData()))
            failure = "the rows could not be put back";
        state.ResumeTiming();
        const bool rawFirst = i++ % 2;
        const auto runRaw = [&] {
            const auto start = std::chrono::steady_clock::now();
            if (!raw.purge(ids))
                failure = "the raw purge failed";
            floor.add(msSince(start));
        };
        if (rawFirst)
            runRaw();
        if (const auto ms = purgeAsTheApp(ids))
            app.add(*ms);
        else
            failure = "the app's purge failed";
        if (!rawFirst)
            runRaw();
        if (i == 1) {
            sqlite3* appDb = nullptr;
            const bool opened = sqlite3_open_v2(QFile::encodeName(DBConnection::filePath()).constData(), &appDb,
                                                SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK;
            const std::string appRows = opened ? rowsText(appDb) : std::string();
            sqlite3_close(appDb);
            if (!opened || appRows != rowsText(raw.db()) || std::count(appRows.begin(), appRows.end(), '\n') != kNamed)
                failure = "the two sides do not leave the same rows";
        }
    }
    char line[256];
    std::snprintf(line, sizeof line, "%d stored notices, a whole list naming %d; %d runs of each:", kStored, kNamed, g_runs);
    g_summary.push_back(line);
    g_summary.push_back(compare(state, "  purge to committed", "purge_ms", "ms", "app", app, "raw", floor));
    if (failure) {
        g_summary.push_back("  FAILED: " + *failure);
        state.SkipWithError("a purge failed");
    }
}

}  // namespace

int main(int argc, char** argv)
{
    Sandbox sandbox;  // the database files stay out of the real home folder
    QCoreApplication app(argc, argv);
    return runBenchmarks(argc, argv, g_runs, g_summary, {{"BM_NoticePurge", BM_NoticePurge}});
}
