// The attendance day list with 500 children against 20, interleaved run by run:
//
//   open    the attendance screen made, the list state selected, the day's records handed
//           over, shown and laid out once (what a teacher waits for after the reply);
//   scroll  one finger step of the rows (37 design px) down the list and back to the top.
//
// Only the rows on screen are widgets, so both should cost about the same at both sizes;
// the summary gives min and median of each size and their ratio.
//
//   bench_attendance_list [--runs=N]    N runs of each size (default 30)
#include "BenchStats.h"

#include "attendance/screens/AttendanceList.h"
#include "attendance/screens/AttendanceView.h"
#include "core/config/AppConfig.h"
#include "core/config/AppType.h"
#include "core/graphics/UIAtlas.h"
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

std::optional<QList<AttendancePtr>> makeDay(int n)
{
    QList<AttendancePtr> day;
    for (int i = 0; i < n; ++i) {
        auto a = std::make_shared<Attendance>();
        a->childId = i + 1;
        a->childName = QStringLiteral("Child %1").arg(i + 1, 4, 10, QLatin1Char('0'));
        a->mode = i % 4 == 3 ? AttendanceModeType::NOT_MARK : AttendanceModeType::PRESENT;
        a->tempCheck = i % 3 == 0 ? QStringLiteral("37.%1").arg(i % 10) : QStringLiteral("0");
        a->remarks = i % 5 == 0 ? QStringLiteral("Slept well") : QString();
        day.append(a);
    }
    return day;
}

double msSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Opens the list on `day`; the milliseconds until its first layout is done. The screen is
// kept for the scroll and freed by the caller.
double openMs(std::optional<QList<AttendancePtr>>& day, std::unique_ptr<AttendanceView>& screen)
{
    const auto start = std::chrono::steady_clock::now();
    screen = std::make_unique<AttendanceView>();
    screen->resize(ScreenManager::width(), ScreenManager::height());
    screen->setSelectedState(AttendanceStates::LIST_STATE);
    AttendanceList* list = screen->attendanceList();
    list->setCurrentSelectedDate(QDate::currentDate());
    list->setAttendances(&day);
    screen->show();
    QCoreApplication::processEvents();
    benchmark::DoNotOptimize(list->rowList()->rowWidgetCount());
    return msSince(start);
}

// Steps through the first 40 finger steps (or to the end) and back to the top; ms per step.
double scrollMs(AttendanceView& screen)
{
    QScrollBar* bar = screen.attendanceList()->rowList()->verticalScrollBar();
    const int step = ScreenManager::px(37);
    const int steps = 40;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 1; i <= steps; ++i) {
        bar->setValue(qMin(bar->maximum(), i * step));
        QCoreApplication::processEvents();
    }
    bar->setValue(0);
    QCoreApplication::processEvents();
    return msSince(start) / (steps + 1);
}

void free(std::unique_ptr<AttendanceView>& screen)
{
    screen.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void BM_AttendanceList(benchmark::State& state)
{
    auto few = makeDay(20);
    auto many = makeDay(500);
    std::unique_ptr<AttendanceView> screen;
    openMs(few, screen);  // the first screen made loads the style, the fonts and the pictures
    free(screen);
    Samples openFew, openMany, scrollFew, scrollMany;
    int i = 0;
    const auto side = [&](std::optional<QList<AttendancePtr>>& day, Samples& open, Samples& scroll) {
        open.add(openMs(day, screen));
        scroll.add(scrollMs(*screen));
        free(screen);
    };
    for (auto _ : state) {
        const bool manyFirst = i++ % 2;
        if (manyFirst)
            side(many, openMany, scrollMany);
        side(few, openFew, scrollFew);
        if (!manyFirst)
            side(many, openMany, scrollMany);
    }
    char line[128];
    std::snprintf(line, sizeof line, "%d runs of each:", g_runs);
    g_summary.push_back(line);
    g_summary.push_back(compare(state, "  open", "open_ms", "ms", "500", openMany, "20", openFew));
    g_summary.push_back(compare(state, "  scroll step", "scroll_ms", "ms", "500", scrollMany, "20", scrollFew));
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    Sandbox sandbox;
    sandbox.makeApplicationFolder(QStringLiteral("http://127.0.0.1:9"));
    QApplication app(argc, argv);
    ScreenManager::init(960, 640, 960, 640);
    if (!AppConfig::loadNow() || !UIAtlas::assetBase().loadSheetNow(UIAtlas::SHEET_NAME)) {
        std::fprintf(stderr, "configuration or pictures not found\n");
        return 1;
    }
    AppConfig::setAppType(AppType::TEACHER);
    benchmark::Initialize(&argc, argv);
    g_runs = intArgument(argc, argv, "runs", g_runs);
    benchmark::RegisterBenchmark("BM_AttendanceList", BM_AttendanceList)
        ->Iterations(g_runs)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (!g_summary.empty()) {
        std::printf("\nThe attendance day list, 500 children against 20; mins and medians:\n");
        for (const std::string& line : g_summary)
            std::printf("%s\n", line.c_str());
    }
    return 0;
}
