// The events calendar opened on the held list, interleaved run by run, for a year of 100 and
// of 2,000 events: the held events (a fresh copy of the cached list each run, made untimed)
// sorted into time order and filtered (all months), the header's months in school-year order
// and its categories, and the calendar list filled with its month headings until its first
// layout is done. Both sides do the same work per event; the cost per event should be about
// the same at both sizes (2,000's time over 20 times 100's within 1.2). The sorting, filtering
// and header choices are also measured alone (2,000 events once against 100 twenty times),
// where no fixed cost of the screen hides a cost that grows per event. The whole open of
// 2,000 is one stretch of the UI thread and is reported as it is too (goal: under 16 ms).
//
//   bench_events [--runs=N]    N runs of each side (default 30)

#include "BenchMain.h"
#include "BenchScreens.h"
#include "BenchStats.h"

#include "core/util/ScreenManager.h"
#include "events/ScheduleFilters.h"
#include "events/ScheduleList.h"
#include "events/ScheduleStates.h"
#include "events/SchedulesView.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>
#include <memory>

namespace {

int g_runs = 30;
std::vector<std::string> g_summary;

QList<Schedule> year(int n)
{
    QList<Schedule> out;
    out.reserve(n);
    for (int i = 0; i < n; ++i) {
        // Spread over the school year, out of order as the cache reads them.
        const int month = (i * 7) % 12 + 1;
        const int yearOf = month >= 8 ? 2024 : 2025;
        const QString at = QStringLiteral("%1-%2-%3 %4:00:00")
                               .arg(yearOf)
                               .arg(month, 2, 10, QLatin1Char('0'))
                               .arg((i * 13) % 28 + 1, 2, 10, QLatin1Char('0'))
                               .arg((i * 5) % 24, 2, 10, QLatin1Char('0'));
        // Made as the cache's read makes the held events.
        out << Schedule::fromRow({{QStringLiteral("id"), i + 1},
                                  {QStringLiteral("category_id"), i % 4 + 1},
                                  {QStringLiteral("title"), QStringLiteral("Outing to the farm #%1").arg(i + 1)},
                                  {QStringLiteral("date_time"), at},
                                  {QStringLiteral("last_updated"), at}});
    }
    return out;
}

// The calendar screen on its list, without the loads: the list is filled from `held`.
struct Calendar {
    std::unique_ptr<SchedulesView> screen = std::make_unique<SchedulesView>();
    QList<Schedule> held;
    Calendar()
    {
        screen->resize(ScreenManager::px(640), ScreenManager::px(960));
        screen->setSelectedState(ScheduleStates::LIST);
        screen->show();
        list()->setHeldList([this] { return &held; });
        QCoreApplication::processEvents();
    }
    ScheduleList* list() const { return screen->scheduleList(); }
};

double openMs(Calendar& c, const QList<Schedule>& cached)
{
    c.list()->clearRows();
    c.held = cached;
    c.held.detach();  // the model's own list, as in the app
    const auto start = std::chrono::steady_clock::now();
    const QList<Schedule> shown = ScheduleFilters::filterSchedules(c.held, ScheduleFilterType::MONTHLY, Schedule::allLabel());
    c.list()->initHeaderSelection(ScheduleFilters::availableMonths(c.held, 8), ScheduleFilters::availableCategories(c.held));
    c.list()->setFilterType(ScheduleFilterType::MONTHLY);
    c.list()->setFilter(Schedule::allLabel());
    c.list()->show(false, int(c.held.size()), int(c.held.size()));
    QCoreApplication::processEvents();
    benchmark::DoNotOptimize(c.list()->rowList()->rowWidgetAt(1));
    benchmark::DoNotOptimize(shown.size());
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The held events sorted and filtered and the header's choices alone (no list), repeated
// `times` over so that a run of 100 is long enough for the clock.
double filterMs(const QList<Schedule>& cached, int times)
{
    std::vector<QList<Schedule>> copies(size_t(times), cached);
    for (QList<Schedule>& c : copies)
        c.detach();
    const auto start = std::chrono::steady_clock::now();
    for (QList<Schedule>& held : copies) {
        benchmark::DoNotOptimize(ScheduleFilters::filterSchedules(held, ScheduleFilterType::MONTHLY, Schedule::allLabel()));
        benchmark::DoNotOptimize(ScheduleFilters::availableMonths(held, 8));
        benchmark::DoNotOptimize(ScheduleFilters::availableCategories(held));
    }
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void BM_FilterYear(benchmark::State& state)
{
    const QList<Schedule> few = year(100);
    const QList<Schedule> many = year(2000);
    filterMs(few, 20);  // untimed warm-up
    filterMs(many, 1);
    Samples filterFew, filterMany;
    int i = 0;
    for (auto _ : state) {
        inTurns(
            i, [&] { filterFew.add(filterMs(few, 20)); }, [&] { filterMany.add(filterMs(many, 1)); });
    }
    g_summary.push_back(compare(state, "sort, filter, headers", "filter_ms", "ms", "2000", filterMany, "100x20", filterFew));
}

void BM_OpenYear(benchmark::State& state)
{
    Calendar calendar;
    const QList<Schedule> few = year(100);
    const QList<Schedule> many = year(2000);
    // Untimed: fonts, pictures and the first row widgets made once, both sizes read once.
    openMs(calendar, few);
    openMs(calendar, many);
    Samples openFew, openMany, wholeFew, wholeMany;
    int i = 0;
    for (auto _ : state) {
        inTurns(
            i,
            [&] {
                wholeFew.add(openMs(calendar, few));
                openFew.add(wholeFew.last());
            },
            [&] {
                wholeMany.add(openMs(calendar, many));
                openMany.add(wholeMany.last() / 20);
            });
    }
    g_summary.push_back(compare(state, "open a year (per 100)", "open_ms", "ms", "2000", openMany, "100", openFew));
    // The open is one stretch of the UI thread: at 2,000 it must stay under a frame (16 ms).
    g_summary.push_back(compare(state, "open a year (whole, <16 ms)", "open_whole_ms", "ms", "2000", wholeMany, "100", wholeFew));
}

}  // namespace

int main(int argc, char** argv)
{
    ScreenBenchApp app(argc, argv);
    if (!app.load(ScreenBenchApp::WithoutCache))
        return 1;
    return runBenchmarks(argc, argv, g_runs, g_summary, {{"BM_FilterYear", BM_FilterYear}, {"BM_OpenYear", BM_OpenYear}},
                         "Each iteration above is one run of each side (the open: 2000's time over 20). Medians and mins:");
}
