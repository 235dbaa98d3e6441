// The phonics module where it grows, interleaved run by run, min and median of each side:
//
//   tree   the month tree stored and read back as a reply is, in one transaction of the
//          app's cache connection (PhonicsDBManager): 12 months x 4 checklists x 40 items,
//          against 1 month x 1 checklist x 40 items.
//   sheet  the checklist sheet opened offscreen (tiles, pies, both grids coloured for the
//          chosen child, laid out and painted): 30 children x 200 items, each child with a
//          score on half of them, against 5 children x 20 items.
//
//   bench_phonics [--runs=N]    N runs of each side (default 15)

#include "BenchCache.h"
#include "BenchLoop.h"
#include "BenchMain.h"
#include "BenchScreens.h"
#include "BenchStats.h"

#include "classes/Child.h"
#include "core/database/DBConnection.h"
#include "core/util/ScreenManager.h"
#include "phonics/PhonicsDBManager.h"
#include "phonics/PhonicsView.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

int g_runs = 15;
std::vector<std::string> g_summary;

double msSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

QList<PhonicsMonth> makeTree(int months, int lists, int items)
{
    QList<PhonicsMonth> out;
    int id = 1;
    for (int m = 1; m <= months; ++m) {
        PhonicsMonth month;
        month.id = m;
        month.title = QStringLiteral("Month %1").arg(m);
        for (int c = 0; c < lists; ++c) {
            PhonicCheckList list;
            list.id = m * 100 + c;
            list.title = QStringLiteral("Checklist %1").arg(list.id);
            for (int i = 0; i < items; ++i) {
                Phonics p;
                p.id = id++;
                p.title = QStringLiteral("it%1").arg(p.id);
                p.type = i % 2 ? QStringLiteral("word") : QStringLiteral("sound");
                p.soundUrl = QStringLiteral("https://s.test/%1.mp3").arg(p.id);
                list.phonicsList << p;
            }
            month.checkLists << list;
        }
        out << month;
    }
    return out;
}

// One store and read-back; the read's month count (0 when it failed).
int storeTree(const QList<PhonicsMonth>& tree)
{
    int read = 0;
    inTransaction([&](QObject* ctx) {
        PhonicsDBManager::saveSummary(tree, 12, ctx);
        PhonicsDBManager::getSummary(12, ctx, [&read](bool ok, const QList<PhonicsMonth>& m) { read = ok ? int(m.size()) : 0; });
    });
    return read;
}

void BM_Tree(benchmark::State& state)
{
    const QList<PhonicsMonth> big = makeTree(12, 4, 40);
    const QList<PhonicsMonth> small = makeTree(1, 1, 40);
    Samples a, b;
    int turn = 0;
    for (auto _ : state) {
        inTurns(
            turn,
            [&] {
                const auto t = std::chrono::steady_clock::now();
                if (storeTree(big) != 12)
                    state.SkipWithError("the tree was not read back");
                a.add(msSince(t));
            },
            [&] {
                const auto t = std::chrono::steady_clock::now();
                storeTree(small);
                b.add(msSince(t));
            });
    }
    g_summary.push_back(compare(state, "tree 12x4x40 vs 1x1x40", "tree", "ms", "big", a, "small", b));
}

struct SheetData {
    PhonicsMonth month;
    ChildList children;
    QList<PhonicScore> scores;
};

SheetData makeSheet(int children, int items)
{
    SheetData d;
    d.month = makeTree(1, 1, items).first();
    d.month.selectedCheckList = d.month.checkLists.first();
    int scoreId = 1;
    for (int c = 0; c < children; ++c) {
        auto child = std::make_shared<Child>();
        child->id = 1000 + c;
        child->name = QStringLiteral("Child %1").arg(c);
        child->img = Child::defaultAvatar();
        d.children << child;
        for (int i = 0; i < items; i += 2)
            d.scores << PhonicScore{scoreId++, d.month.selectedCheckList->phonicsList.at(i).id, child->id, 1 + (i % 3),
                                    QString()};
    }
    return d;
}

double openSheet(const SheetData& d)
{
    auto* view = new PhonicsView;
    view->resize(640, 960);
    view->show();
    const auto t = std::chrono::steady_clock::now();
    view->setSelectedState(PhonicsStates::SELECTION_STATE);
    PhonicsSelection* sheet = view->phonicsSelection();
    sheet->setPhonicsMonth(d.month);
    sheet->setChildren(d.children);
    sheet->setChild(d.children.first());
    sheet->setSentList({});
    sheet->setScores(d.scores);
    sheet->setComments(QList<PhonicCheckListComment>{});
    sheet->setSentInfo(QString());
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    sheet->grab();
    const double ms = msSince(t);
    delete view;
    return ms;
}

void BM_Sheet(benchmark::State& state)
{
    const SheetData big = makeSheet(30, 200);
    const SheetData small = makeSheet(5, 20);
    Samples a, b;
    int turn = 0;
    for (auto _ : state)
        inTurns(
            turn, [&] { a.add(openSheet(big)); }, [&] { b.add(openSheet(small)); });
    g_summary.push_back(compare(state, "sheet 30x200 vs 5x20", "sheet", "ms", "big", a, "small", b));
}

}  // namespace

int main(int argc, char** argv)
{
    ScreenBenchApp app(argc, argv);
    if (!app.load(ScreenBenchApp::WithCache))
        return 1;
    return runBenchmarks(argc, argv, g_runs, g_summary, {{"BM_Tree", BM_Tree}, {"BM_Sheet", BM_Sheet}});
}
