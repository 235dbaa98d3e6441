// The lazy-loading list with 100 and with 10,000 rows: filling it row by row as the hosts
// do, and one scroll step of the finger. Only the rows on screen are widgets, so a scroll
// step costs the same at both sizes and filling grows with the number of rows alone.
#include "core/util/ScreenManager.h"
#include "support/Sandbox.h"
#include "view/ui/custom/list/LazyLoadingList.h"

#include <QApplication>
#include <QScrollBar>

#include <benchmark/benchmark.h>

namespace {

QVariantList makeRows(int n)
{
    QVariantList rows;
    rows.reserve(n);
    for (int i = 0; i < n; ++i)
        rows.append(QVariantMap{{QStringLiteral("label"), QStringLiteral("Class news item %1").arg(i)}});
    return rows;
}

void BM_FillRowByRow(benchmark::State& state)
{
    const QVariantList rows = makeRows(int(state.range(0)));
    for (auto _ : state) {
        LazyLoadingList list;
        list.resize(ScreenManager::px(640), ScreenManager::px(960));
        list.show();
        for (const QVariant& row : rows)
            list.addItem(row);
        QCoreApplication::processEvents();  // the one layout pass after the fill
        benchmark::DoNotOptimize(list.rowWidgetCount());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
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

BENCHMARK(BM_FillRowByRow)->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScrollStep)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RemoveAtTop)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    Sandbox sandbox;
    QApplication app(argc, argv);
    ScreenManager::init(1920, 1080, 960, 640);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
