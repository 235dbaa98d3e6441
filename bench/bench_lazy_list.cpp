// The lazy-loading list with 100 and with 10,000 rows. Opening a list (made, the rows given in
// one insert, shown, its first layout done) is measured at both sizes interleaved, run by run,
// with the same made row by row beside it; then one scroll step of the finger and a removal.
// Only the rows on screen are widgets, so opening and a scroll step cost about the same at
// both sizes.
//
//   bench_lazy_list [--runs=N] [benchmark options]    N runs of each size (default 30)
#include "BenchStats.h"

#include "core/util/ScreenManager.h"
#include "support/Sandbox.h"
#include "view/ui/custom/list/LazyLoadingList.h"

#include <QApplication>
#include <QScrollBar>

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

int g_runs = 30;
std::vector<std::string> g_summary;

QVariantList makeRows(int n)
{
    QVariantList rows;
    rows.reserve(n);
    for (int i = 0; i < n; ++i)
        rows.append(QVariantMap{{QStringLiteral("label"), QStringLiteral("Class news item %1").arg(i)}});
    return rows;
}

// Opens a list of `rows` and returns the milliseconds until its first layout is done; the list
// is freed outside the time.
double openMs(const QVariantList& rows, bool rowByRow)
{
    const auto start = std::chrono::steady_clock::now();
    auto list = std::make_unique<LazyLoadingList>();
    list->resize(ScreenManager::px(640), ScreenManager::px(960));
    if (rowByRow) {
        for (const QVariant& row : rows)
            list->addItem(row);
    } else {
        list->addItems(rows);
    }
    list->show();
    QCoreApplication::processEvents();  // the one layout pass after the fill
    benchmark::DoNotOptimize(list->rowWidgetCount());
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    list.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return ms;
}

void BM_OpenList(benchmark::State& state)
{
    const QVariantList few = makeRows(100);
    const QVariantList many = makeRows(10000);
    openMs(few, false);  // the first list made loads the style and the fonts
    Samples openFew, openMany, fillFew, fillMany;
    int i = 0;
    for (auto _ : state) {
        const bool manyFirst = i++ % 2;
        if (manyFirst)
            openMany.add(openMs(many, false));
        openFew.add(openMs(few, false));
        if (!manyFirst)
            openMany.add(openMs(many, false));
        if (manyFirst)
            fillMany.add(openMs(many, true));
        fillFew.add(openMs(few, true));
        if (!manyFirst)
            fillMany.add(openMs(many, true));
    }
    char line[128];
    std::snprintf(line, sizeof line, "%d runs of each:", g_runs);
    g_summary.push_back(line);
    g_summary.push_back(compare(state, "  open, one insert", "open_ms", "ms", "10000", openMany, "100", openFew));
    g_summary.push_back(compare(state, "  open, row by row", "fill_ms", "ms", "10000", fillMany, "100", fillFew));
}

void BM_ScrollStep(benchmark::State& state)
{
    LazyLoadingList list;
    list.resize(ScreenManager::px(640), ScreenManager::px(960));
    list.addItems(makeRows(int(state.range(0))));
    list.show();
    QCoreApplication::processEvents();
    QScrollBar* bar = list.verticalScrollBar();
    const int step = ScreenManager::px(37);  // a finger's step, not a multiple of the row height
    int value = 0;
    for (auto _ : state) {
        value += step;
        if (value > bar->maximum())
            value = 0;
        bar->setValue(value);
        benchmark::DoNotOptimize(list.rowWidgetAt(value / list.rowHeight()));
    }
    state.counters["rowWidgets"] = list.rowWidgetCount();
}

void BM_RemoveAtTop(benchmark::State& state)
{
    LazyLoadingList list;
    list.resize(ScreenManager::px(640), ScreenManager::px(960));
    const QVariantList rows = makeRows(int(state.range(0)));
    list.addItems(rows);
    list.show();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        list.addItemAt(list.removeItemAt(0), list.count());
        QCoreApplication::processEvents();
    }
}

}  // namespace

BENCHMARK(BM_ScrollStep)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RemoveAtTop)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    Sandbox sandbox;
    QApplication app(argc, argv);
    ScreenManager::init(1920, 1080, 960, 640);
    benchmark::Initialize(&argc, argv);
    g_runs = intArgument(argc, argv, "runs", g_runs);
    benchmark::RegisterBenchmark("BM_OpenList", BM_OpenList)->Iterations(g_runs)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (!g_summary.empty()) {
        std::printf("\nOpening a list, 10,000 rows against 100; medians and mins:\n");
        for (const std::string& line : g_summary)
            std::printf("%s\n", line.c_str());
    }
    return 0;
}
