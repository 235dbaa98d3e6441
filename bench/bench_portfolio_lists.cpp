// The portfolio's long lists opened, interleaved run by run, with 100 and with 500 items: the
// e-learning grid (tiles with their pictures held) and the e-portfolio rows, each until its
// first layout is done. Both make widgets only for what is on screen, so 500 items should open
// within 1.2 of 100.
//
//   bench_portfolio_lists [--runs=N]    N runs of each side (default 30)

#include "BenchStats.h"

#include "core/config/AppConfig.h"
#include "core/graphics/UIAtlas.h"
#include "core/util/ScreenManager.h"
#include "portfolio/ELearningView.h"
#include "portfolio/EPortfolioView.h"
#include "portfolio/PortfolioRows.h"
#include "portfolio/ThumbnailGrid.h"
#include "support/Sandbox.h"
#include "view/ui/custom/list/GroupedGrid.h"
#include "view/ui/custom/list/LazyLoadingList.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <chrono>
#include <memory>
#include <vector>

namespace {

int g_runs = 30;
std::vector<std::string> g_summary;

// Item 30, for example, gets id 31, the date "3 May 2025" (30 % 28 + 1) and the new mark; the
// remainder keeps days within 1 to 28.
QList<ELearningPtr> documents(int n)
{
    QList<ELearningPtr> out;
    const QImage picture(160, 120, QImage::Format_ARGB32_Premultiplied);
    for (int i = 0; i < n; ++i) {
        auto e = std::make_shared<ELearning>();
        e->id = i + 1;
        e->createdDate = QStringLiteral("%1 May 2025").arg(i % 28 + 1);
        e->img = QStringLiteral("http://127.0.0.1:9/l%1.png").arg(i);
        e->setPhoto(picture);
        e->isNew = i % 3 == 0;
        out << e;
    }
    return out;
}

// Odd indexes carry a pdf name and even ones a null string, so both kinds of row are mixed evenly
// through the list.
QList<EPortfolioPtr> items(int n)
{
    QList<EPortfolioPtr> out;
    for (int i = 0; i < n; ++i) {
        auto e = std::make_shared<EPortfolio>();
        e->id = i + 1;
        e->title = QStringLiteral("Garden visit #%1").arg(i + 1);
        e->createdDate = QStringLiteral("%1 June 2025").arg(i % 28 + 1);
        e->pdf = i % 2 ? QStringLiteral("x.pdf") : QString();
        out << e;
    }
    return out;
}

// One shown view that every run of a benchmark reuses. Its size goes through ScreenManager::px, so
// ScreenManager::init must have run before one is made.
template <class View>
struct Screen {
    std::unique_ptr<View> view = std::make_unique<View>();
    Screen()
    {
        view->resize(ScreenManager::px(640), ScreenManager::px(960));
        view->setSelectedState(0);
        view->show();
        // Handles the events of the first show here, so that they do not fall into the first timed
        // open.
        QCoreApplication::processEvents();
    }
};

// Replaces whatever list the view held. The time includes handing over the list, one pass of the
// event loop and fetching the first cell; DoNotOptimize keeps the compiler from dropping that last
// call.
double openGrid(Screen<ELearningView>& s, const QList<ELearningPtr>& list)
{
    const auto start = std::chrono::steady_clock::now();
    s.view->eLearningList()->setELearningList(list);
    QCoreApplication::processEvents();
    benchmark::DoNotOptimize(s.view->eLearningList()->gELearningList->grid()->cellAt(0));
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double openRows(Screen<EPortfolioView>& s, const QList<EPortfolioPtr>& list)
{
    const auto start = std::chrono::steady_clock::now();
    s.view->ePortfolioList()->setEPortfolios(list);
    QCoreApplication::processEvents();
    benchmark::DoNotOptimize(s.view->ePortfolioList()->rows->rowAt(0));
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Times both sizes on the same screen and swaps their order each iteration, so that neither side
// always runs first. After the warm-up the opens go 100, 500, then 500, 100, then 100, 500, so
// from the second iteration on the first open replaces a list of its own size.
template <class S, class L, class F>
void interleave(benchmark::State& state, const char* what, const char* key, S& screen, const L& few, const L& many, F open)
{
    open(screen, few);  // untimed: fonts and the first widgets made once
    open(screen, many);
    Samples a, b;
    int i = 0;
    for (auto _ : state) {
        if (i++ % 2) {
            b.add(open(screen, many));
            a.add(open(screen, few));
        } else {
            a.add(open(screen, few));
            b.add(open(screen, many));
        }
    }
    // The 500 side is passed first and 100 second, though a holds the 100 samples and b the 500.
    g_summary.push_back(compare(state, what, key, "ms", "500", b, "100", a));
}

void BM_ELearningGrid(benchmark::State& state)
{
    Screen<ELearningView> s;
    // Both lists are built as arguments, before any timing, and live until interleave returns.
    interleave(state, "e-learning grid", "grid_ms", s, documents(100), documents(500), openGrid);
}

void BM_EPortfolioRows(benchmark::State& state)
{
    Screen<EPortfolioView> s;
    interleave(state, "e-portfolio rows", "rows_ms", s, items(100), items(500), openRows);
}

}  // namespace

int main(int argc, char** argv)
{
    // Has to be set before QApplication is constructed, which is when the platform plugin is
    // chosen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    Sandbox sandbox;
    sandbox.makeApplicationFolder();
    QApplication app(argc, argv);
    ScreenManager::init(960, 640, 960, 640);
    // The sheet is not tried when the configuration fails to load; either failure ends the program
    // with 1 before a benchmark is registered.
    if (!AppConfig::loadNow() || !UIAtlas::assetBase().loadSheetNow(UIAtlas::SHEET_NAME)) {
        std::printf("cannot load the configuration or the graphics sheet\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    // Read before the registrations below, because Iterations() takes the value of g_runs at that
    // moment; a later change would not reach them.
    g_runs = intArgument(argc, argv, "runs", g_runs);
    benchmark::RegisterBenchmark("BM_ELearningGrid", BM_ELearningGrid)
        ->Iterations(g_runs)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    // Real time makes the reported figure wall-clock, like the steady_clock samples; each
    // iteration includes one open of each size.
    benchmark::RegisterBenchmark("BM_EPortfolioRows", BM_EPortfolioRows)
        ->Iterations(g_runs)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("\nEach iteration above is one run of each side. Medians and mins:\n");
    // The lines were gathered while the benchmarks ran and are printed last, so they stay together
    // below the library's own table.
    for (const std::string& line : g_summary)
        std::printf("%s\n", line.c_str());
    return 0;
}
