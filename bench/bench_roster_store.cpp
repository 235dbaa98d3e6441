// Storing a class roster of N children (10,000 unless told) in the cache's child table, as the
// roster load does it, interleaved run by run with its parse:
//
//   parse   the roster reply's bytes parsed with QJsonDocument (the floor the roster load is
//           measured against, bench_class_roster);
//   again   the rows stored by the child table's write on the app's cache connection, the
//           table holding the same roster (a teacher who opens the class again), until the
//           connection has answered a statement issued after it;
//   other   the same, the table holding another class's roster of as many children (every
//           row deleted and every row added).
//
// The goal: storing a roster again within 3 times its parse.
//
//   bench_roster_store [--runs=N] [--items=N]    N runs of each side (default 20), children

#include "BenchCache.h"
#include "BenchLoop.h"
#include "BenchMain.h"
#include "BenchStats.h"

#include "classes/ChildDbManager.h"
#include "classes/ClassModel.h"
#include "classes/ClassTestSupport.h"
#include "support/Sandbox.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <string>
#include <vector>

namespace {

int g_runs = 20;
int g_items = 10000;
std::vector<std::string> g_summary;

QByteArray rosterReply(int first, int children)
{
    QJsonArray list;
    for (int i = first; i < first + children; ++i)
        list.append(classtest::child(i, QStringLiteral("Child's name %1").arg(i),
                                     i % 2 ? QStringLiteral("") : QStringLiteral("http://127.0.0.1/p%1.png").arg(i)));
    const QJsonObject talvenor{{"result", 1}, {"childList", list}};
    return QJsonDocument(QJsonObject{{"talvenor", talvenor}}).toJson(QJsonDocument::Compact);
}

ClassModel::RosterRead parse(const QByteArray& reply)
{
    const QJsonObject talvenor = QJsonDocument::fromJson(reply).object().value(QStringLiteral("talvenor")).toObject();
    return ClassModel::readRoster(talvenor.value(QStringLiteral("childList")).toArray(), true);
}

double parseMs(const QByteArray& reply)
{
    QElapsedTimer clock;
    clock.start();
    const QJsonDocument doc = QJsonDocument::fromJson(reply);
    benchmark::DoNotOptimize(doc.object().size());
    return double(clock.nsecsElapsed()) / 1e6;
}

// The rows stored; false when the write or the statement after it failed or did not end.
bool store(ChildDbManager& table, QList<QVariantMap> rows, double& ms)
{
    QElapsedTimer clock;
    bool ok = false;
    QObject ctx;
    const bool ended = runUntilDone([&](std::function<void()> done) {
        clock.start();
        table.saveRows(std::move(rows));
        DBConnection::conn().execute(
            SqlStatement(QStringLiteral("SELECT COUNT(*) AS n FROM child")), &ctx,
            [&, done](const SqlResult& r) {
                ms = double(clock.nsecsElapsed()) / 1e6;
                ok = r.first().value(QStringLiteral("n")).toInt() == g_items;
                done();
            },
            [done](const SqlError&) { done(); });
    });
    return ended && ok;
}

void BM_StoreRoster(benchmark::State& state)
{
    if (!openCache()) {
        state.SkipWithError("cannot open the cache");
        return;
    }
    ChildDbManager table;
    const QByteArray mine = rosterReply(1, g_items);
    const QList<QVariantMap> mineRows = parse(mine).rows;
    const QList<QVariantMap> otherRows = parse(rosterReply(g_items + 1, g_items)).rows;
    double ms = 0;
    // Untimed: the table made to hold this class's roster, the statements prepared.
    if (!store(table, otherRows, ms) || !store(table, mineRows, ms)) {
        state.SkipWithError("the roster could not be stored");
        return;
    }
    Samples parsed, again, other;
    int turn = 0;
    for (auto _ : state) {
        const auto sides = [&](int which) {
            double t = 0;
            switch (which) {
            case 0:
                parsed.add(parseMs(mine));
                break;
            case 1:
                // The table holds this class's roster (the last side left it so).
                if (!store(table, mineRows, t))
                    state.SkipWithError("the roster could not be stored");
                again.add(t);
                break;
            case 2:
                // Another class's roster over this one, then this one back (untimed).
                if (!store(table, otherRows, t) || !store(table, mineRows, ms))
                    state.SkipWithError("the roster could not be stored");
                other.add(t);
                break;
            }
        };
        for (int i = 0; i < 3; ++i)
            sides((turn + i) % 3);
        ++turn;
    }
    const std::string n = std::to_string(g_items);
    g_summary.push_back(compare(state, n + " stored again", "again_ms", "ms", "store", again, "parse", parsed));
    g_summary.push_back(compare(state, n + " over another class", "other_ms", "ms", "store", other, "parse", parsed));
}

}  // namespace

int main(int argc, char** argv)
{
    Sandbox sandbox;  // the database files stay out of the real home folder
    QCoreApplication app(argc, argv);
    g_items = intArgument(argc, argv, "items", g_items);
    return runBenchmarks(argc, argv, g_runs, g_summary, {{"BM_StoreRoster", BM_StoreRoster}},
                         "A roster stored against its parse; each iteration above is one run of each side. Mins and medians:");
}
