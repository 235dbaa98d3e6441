// The MVTR scores where they grow, interleaved run by run, min and median of each side:
//
//   scores  12,000 scores of a class (30 children x 200 items x 2 modes) stored as a
//           class-data reply is (MVTRDBManager, in one transaction of the app's cache
//           connection) and read back as the latest copy per item, child and mode; against
//           the same inserts (one statement prepared once) and the same grouped read with
//           the SQLite C API in one transaction (the floor), the two sides taking turns at
//           going first. Within 1.5 of it.
//   reread  the class-data read of those scores after 50 stores of the class data against
//           the read after one store: superseded copies are pruned, so both read the same.
//
//   bench_mvtr [--runs=N]    N runs of each side (default 15)

#include "BenchCache.h"
#include "BenchLoop.h"
#include "BenchRawDb.h"
#include "BenchStats.h"

#include "core/database/DBConnection.h"
#include "core/util/Paths.h"
#include "mvtr/MVTRDBManager.h"
#include "support/Sandbox.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <chrono>
#include <string>
#include <vector>

namespace {

int g_runs = 15;
std::vector<std::string> g_summary;
constexpr int kClass = 12;
constexpr int kChecklist = 61;

double msSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// 30 children x 200 items (100 words, 60 phrases, 40 rhymes) x modes 1 and 2.
QList<MVTRScore> makeScores()
{
    QList<MVTRScore> out;
    int id = 1;
    for (int child = 1; child <= 30; ++child)
        for (int item = 1; item <= 200; ++item)
            for (int mode = 1; mode <= 2; ++mode) {
                MVTRScore s;
                s.id = id++;
                (item <= 100 ? s.wordId : item <= 160 ? s.phraseId : s.rhymeId) = 1000 + item;
                s.childId = child;
                s.checklistId = kChecklist;
                s.score = 1 + (item + child) % 3;
                s.mode = mode;
                s.updatedDate = QStringLiteral("2024-05-01 10:00:00");
                out << s;
            }
    return out;
}

// One store of the class data and its read-back in one transaction; the scores read.
int storeAndRead(const QList<MVTRScore>& scores)
{
    int read = 0;
    inTransaction([&](QObject* ctx) {
        MVTRDBManager::saveScores(scores, {true, true, true}, kClass, kChecklist, ctx);
        MVTRDBManager::getClassCheckListData(kClass, kChecklist, ctx, [&read](bool ok, const MVTRDBManager::ClassData& d) {
            read = ok ? int(d.scores.size()) : 0;
        });
    });
    return read;
}

int readOnly()
{
    int read = 0;
    QObject ctx;
    runUntilDone([&](std::function<void()> done) {
        MVTRDBManager::getClassCheckListData(kClass, kChecklist, &ctx, [&read, done](bool ok, const MVTRDBManager::ClassData& d) {
            read = ok ? int(d.scores.size()) : 0;
            done();
        });
    });
    return read;
}

const QByteArray RAW_INSERT =
    "INSERT INTO mvtr_score (score_id, checklist_id, word_id, phrase_id, rhyme_id, child_id, class_id, score, mode, updated_date) "
    "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)";
const QByteArray RAW_READ =
    "SELECT MAX(id) AS id, score_id, word_id, phrase_id, rhyme_id, child_id, score, updated_date, mode, checklist_id FROM mvtr_score "
    "WHERE checklist_id = ?1 AND class_id = ?2 GROUP BY word_id, phrase_id, rhyme_id, child_id, mode";

// The insert is prepared once, as the app's batch prepares its statement once.
int rawStoreAndRead(RawDb& raw, RawDb::Prepared& insert, const QList<MVTRScore>& scores)
{
    raw.exec("BEGIN");
    raw.exec("DELETE FROM mvtr_score");
    for (const MVTRScore& s : scores)
        insert.run({s.id, kChecklist, s.wordId, s.phraseId, s.rhymeId, s.childId, kClass, s.score, s.mode, s.updatedDate});
    int rows = 0;
    raw.run(RAW_READ, {kChecklist, kClass}, &rows);
    raw.exec("COMMIT");
    return rows;
}

void BM_Scores(benchmark::State& state)
{
    const QList<MVTRScore> scores = makeScores();
    const QString rawPath = QDir(Paths::applicationStorage()).filePath(QStringLiteral("bench-mvtr-raw.sqlite"));
    QDir().mkpath(QFileInfo(rawPath).absolutePath());
    QFile::remove(rawPath);
    RawDb raw(rawPath, QStringLiteral("mvtr_score"));
    RawDb::Prepared insert(raw, RAW_INSERT);
    if (!raw.ok() || !insert.ok()) {
        state.SkipWithError("the raw database did not open");
        return;
    }
    Samples app, floor;
    const auto runApp = [&] {
        const auto t = std::chrono::steady_clock::now();
        if (storeAndRead(scores) != int(scores.size()))
            state.SkipWithError("the scores were not read back");
        app.add(msSince(t));
    };
    const auto runFloor = [&] {
        const auto t = std::chrono::steady_clock::now();
        if (rawStoreAndRead(raw, insert, scores) != int(scores.size()))
            state.SkipWithError("the raw read missed scores");
        floor.add(msSince(t));
    };
    // The two sides take turns at going first, so neither always finds the other's pages warm.
    bool appFirst = true;
    for (auto _ : state) {
        if (appFirst) {
            runApp();
            runFloor();
        } else {
            runFloor();
            runApp();
        }
        appFirst = !appFirst;
    }
    g_summary.push_back(
        compare(state, "12,000 scores stored and read vs SQLite C API", "scores", "ms", "app", app, "raw", floor));
}

void BM_Reread(benchmark::State& state)
{
    const QList<MVTRScore> scores = makeScores();
    Samples after50, after1;
    for (auto _ : state) {
        for (int i = 0; i < 50; ++i)
            storeAndRead(scores);
        auto t = std::chrono::steady_clock::now();
        if (readOnly() != int(scores.size()))
            state.SkipWithError("the read after 50 stores missed scores");
        after50.add(msSince(t));
        appSql("DELETE FROM mvtr_score");
        storeAndRead(scores);
        t = std::chrono::steady_clock::now();
        readOnly();
        after1.add(msSince(t));
        appSql("DELETE FROM mvtr_score");
    }
    g_summary.push_back(
        compare(state, "score read after 50 stores vs after 1", "reread", "ms", "after50", after50, "after1", after1));
}

}  // namespace

int main(int argc, char** argv)
{
    Sandbox sandbox;
    sandbox.makeApplicationFolder();
    QCoreApplication app(argc, argv);
    if (!openCache()) {
        std::printf("cannot open the cache\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    g_runs = intArgument(argc, argv, "runs", g_runs);
    benchmark::RegisterBenchmark("BM_Scores", BM_Scores)->Iterations(g_runs)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("BM_Reread", BM_Reread)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("\nEach iteration above is one run of each side. Medians and mins:\n");
    for (const std::string& line : g_summary)
        std::printf("%s\n", line.c_str());
    return 0;
}
