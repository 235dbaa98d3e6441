// The events calendar's opening work on the held list: the events sorted into time order and
// filtered (all months), with the header's months in school-year order and its categories,
// for a year of 100 and of 2,000 events. The cost per event should be about the same at both
// sizes (the time of 2,000 over 20 times that of 100 within 1.2).

#include "events/ScheduleFilters.h"

#include <benchmark/benchmark.h>

namespace {

QList<Schedule> year(int n)
{
    QList<Schedule> out;
    out.reserve(n);
    for (int i = 0; i < n; ++i) {
        Schedule s;
        s.id = i + 1;
        // Spread over the school year, out of order as the cache reads them.
        const int month = (i * 7) % 12 + 1;
        const int yearOf = month >= 8 ? 2024 : 2025;
        s.dateTime = QStringLiteral("%1-%2-%3 %4:00:00")
                         .arg(yearOf)
                         .arg(month, 2, 10, QLatin1Char('0'))
                         .arg((i * 13) % 28 + 1, 2, 10, QLatin1Char('0'))
                         .arg((i * 5) % 24, 2, 10, QLatin1Char('0'));
        s.categoryId = i % 4 + 1;
        out << s;
    }
    return out;
}

void BM_OpenYear(benchmark::State& state)
{
    const QList<Schedule> held = year(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        QList<Schedule> list = held;
        state.ResumeTiming();
        benchmark::DoNotOptimize(ScheduleFilters::filterSchedules(list, ScheduleFilterType::CATEGORY, QStringLiteral("0")));
        benchmark::DoNotOptimize(ScheduleFilters::availableMonths(list, 8));
        benchmark::DoNotOptimize(ScheduleFilters::availableCategories(list));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_OpenYear)->Arg(100)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
