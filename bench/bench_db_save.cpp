// Saving a 1,000-row list reply (delete the rows not in the reply, then INSERT OR REPLACE each
// row, in one transaction) through the app's asynchronous connection, against the SQLite C API
// with one prepared insert. The connection's run also reports how long the UI thread went
// without turning its event loop while the save ran.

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
#include <QTimer>

#include <algorithm>

namespace {

constexpr int kRows = 1000;

const QStringList kColumns = {"id",           "title",          "content",  "media",       "classList",
                              "ack_required", "approve",        "newsDate", "last_updated", "acknowledgementType",
                              "user_id",      "creator_name",   "cutOffDate"};

QString newsTable()
{
    for (const QString& sql : DBConnection::schema())
        if (sql.startsWith(QStringLiteral("CREATE TABLE IF NOT EXISTS news (")))
            return sql;
    return {};
}

// A class-news list reply as the table manager writes it (texts doubled, lists as JSON).
QList<QVariantMap> replyRows()
{
    QList<QVariantMap> rows;
    rows.reserve(kRows);
    const QString content = QStringLiteral("Today the children''s group painted leaves and talked about autumn. ").repeated(4);
    for (int i = 1; i <= kRows; ++i) {
        rows << QVariantMap{{"id", i},
                            {"title", QStringLiteral("Ann''s class outing #%1").arg(i)},
                            {"content", content},
                            {"media", QStringLiteral(R"([{"id":%1,"type":"Picture","url":"news/%1.jpg"}])").arg(i)},
                            {"classList", QStringLiteral(R"([{"id":12,"name":"K1 Sunflower"}])")},
                            {"ack_required", i % 3},
                            {"approve", 1},
                            {"newsDate", QStringLiteral("2024-05-%1").arg(1 + i % 28, 2, 10, QLatin1Char('0'))},
                            {"last_updated", QStringLiteral("2024-05-20 10:%1:00").arg(i % 60, 2, 10, QLatin1Char('0'))},
                            {"acknowledgementType", QStringLiteral(R"({"id":2,"cutOffDate":"2024-06-01"})")},
                            {"user_id", 500 + i % 7},
                            {"creator_name", QStringLiteral("Ms O''Neil")},
                            {"cutOffDate", QStringLiteral("2024-06-01")}};
    }
    return rows;
}

QString freshPath(const QString& name)
{
    const QString p = QDir(Paths::applicationStorage()).filePath(QStringLiteral("bench/") + name);
    QDir().mkpath(QFileInfo(p).absolutePath());
    QFile::remove(p);
    QFile::remove(p + QStringLiteral("-journal"));
    return p;
}

class ListSaver : public DbManagerBase {
public:
    using DbManagerBase::saveList;
};

void waitFor(SqlConnection& c)
{
    QEventLoop loop;
    QObject ctx;
    c.execute(SqlStatement(QStringLiteral("SELECT 1")), &ctx, [&](const SqlResult&) { loop.quit(); },
              [&](const SqlError&) { loop.quit(); });
    loop.exec();
}

void BM_SaveListThroughConnection(benchmark::State& state)
{
    SqlConnection conn(QStringLiteral("bench"));
    conn.open(freshPath(QStringLiteral("connection.sqlite")), {}, nullptr, {}, {});
    conn.execute(SqlStatement(newsTable()));
    waitFor(conn);
    if (!conn.isOpen()) {
        state.SkipWithError("cannot open the benchmark database");
        return;
    }
    const QList<QVariantMap> rows = replyRows();
    qint64 longestGapNs = 0;
    qint64 longestIssueNs = 0;
    bool failed = false;

    for (auto _ : state) {
        QEventLoop loop;
        QObject ctx;
        // A 1 ms timer on the UI thread: the longest gap between its ticks is the longest time
        // the thread could not react while the save ran (issuing included).
        QElapsedTimer clock;
        qint64 lastTick = 0;
        QTimer tick;
        tick.setTimerType(Qt::PreciseTimer);
        tick.setInterval(1);
        QObject::connect(&tick, &QTimer::timeout, [&] {
            const qint64 now = clock.nsecsElapsed();
            longestGapNs = std::max(longestGapNs, now - lastTick);
            lastTick = now;
        });
        clock.start();
        tick.start();
        conn.begin(
            &ctx,
            [&] {
                QElapsedTimer issue;
                issue.start();
                ListSaver::saveList(conn, QStringLiteral("news"), rows);
                longestIssueNs = std::max(longestIssueNs, issue.nsecsElapsed());
                conn.commit(&ctx, [&] { loop.quit(); },
                            [&](const SqlError&) {
                                failed = true;
                                loop.quit();
                            });
            },
            [&](const SqlError&) {
                failed = true;
                loop.quit();
            });
        loop.exec();
        longestGapNs = std::max(longestGapNs, clock.nsecsElapsed() - lastTick);
    }
    if (failed)
        state.SkipWithError("the save failed");
    state.SetItemsProcessed(state.iterations() * kRows);
    state.counters["ui_longest_gap_ms"] = benchmark::Counter(double(longestGapNs) / 1e6);
    // Of which: issuing the 1,001 statements of the save on the UI thread.
    state.counters["ui_issue_ms"] = benchmark::Counter(double(longestIssueNs) / 1e6);
}

void bindValue(sqlite3_stmt* s, int index, const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
        sqlite3_bind_int64(s, index, v.toLongLong());
        break;
    case QMetaType::QString: {
        const QString& t = *static_cast<const QString*>(v.constData());
        sqlite3_bind_text16(s, index, t.utf16(), int(t.size() * sizeof(QChar)), SQLITE_STATIC);
        break;
    }
    default:
        sqlite3_bind_null(s, index);
    }
}

bool execRaw(sqlite3* db, const QByteArray& sql) { return sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr) == SQLITE_OK; }

void BM_SaveListRawSqlite(benchmark::State& state)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(freshPath(QStringLiteral("raw.sqlite"))).constData(), &db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr)
            != SQLITE_OK
        || !execRaw(db, newsTable().toUtf8())) {
        state.SkipWithError("cannot open the benchmark database");
        sqlite3_close(db);
        return;
    }
    const QList<QVariantMap> rows = replyRows();
    QStringList params;
    for (int i = 1; i <= kColumns.size(); ++i)
        params << QStringLiteral("?%1").arg(i);
    const QByteArray insert = QStringLiteral("INSERT OR REPLACE INTO news (%1) VALUES (%2)")
                                  .arg(kColumns.join(QStringLiteral(", ")), params.join(QStringLiteral(", ")))
                                  .toUtf8();
    QStringList ids;
    for (const QVariantMap& r : rows)
        ids << r.value("id").toString();
    const QByteArray prune = QStringLiteral("DELETE FROM news WHERE id NOT IN (%1)").arg(ids.join(QLatin1Char(','))).toUtf8();
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, insert.constData(), -1, &stmt, nullptr);
    bool failed = !stmt;

    for (auto _ : state) {
        failed |= !execRaw(db, "BEGIN DEFERRED TRANSACTION");
        failed |= !execRaw(db, prune);
        for (const QVariantMap& row : rows) {
            for (int c = 0; c < kColumns.size(); ++c)
                bindValue(stmt, c + 1, row.value(kColumns.at(c)));
            failed |= sqlite3_step(stmt) != SQLITE_DONE;
            sqlite3_reset(stmt);
        }
        failed |= !execRaw(db, "COMMIT");
    }
    if (failed)
        state.SkipWithError("the save failed");
    state.SetItemsProcessed(state.iterations() * kRows);
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}

}  // namespace

BENCHMARK(BM_SaveListThroughConnection)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SaveListRawSqlite)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv)
{
    Sandbox sandbox;  // the database files stay out of the real home folder
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
