// The daily log, interleaved run by run: a day of 300 logs with 5 updates each against a day
// of 30, both in the cache. "open" pushes the screen and runs until the day read back from the
// cache is laid out in the list; "search" is one keystroke in the search bar, until the
// matching rows are laid out. Only the rows on screen are widgets, so the larger day should
// cost little more, and a keystroke stay well within 50 ms.
//
//   bench_daily_log [--runs=N]    N runs of each side (default 30)

#include "BenchCache.h"
#include "BenchLoop.h"
#include "BenchMain.h"
#include "BenchScreens.h"
#include "BenchStats.h"

#include "classes/ClassModel.h"
#include "classes/TeacherModel.h"
#include "core/database/DBConnection.h"
#include "core/util/ScreenManager.h"
#include "dailylog/DailyLogEvent.h"
#include "dailylog/DailyLogList.h"
#include "dailylog/DailyLogMediators.h"
#include "dailylog/DailyLogModel.h"
#include "dailylog/DailyLogView.h"
#include "framework/AppContext.h"
#include "inbox/InboxModel.h"
#include "view/ui/custom/base/SearchBar.h"
#include "view/ui/custom/base/ViewNavigator.h"

#include <benchmark/benchmark.h>

#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>

#include <chrono>

namespace {

int g_runs = 30;
std::vector<std::string> g_summary;

QJsonArray dayOf(int n, int firstId, int classId)
{
    QJsonArray out;
    for (int i = 0; i < n; ++i) {
        const QString posted = QStringLiteral("2024-05-03 %1:%2:%3").arg(6 + i / 3600, 2, 10, QLatin1Char('0')).arg(i / 60 % 60, 2, 10, QLatin1Char('0')).arg(i % 60, 2, 10, QLatin1Char('0'));
        QJsonArray updates;
        for (int u = 0; u < 5; ++u)
            updates.append(QJsonObject{{"DailyLogUpdateId", (firstId + i) * 10 + u},
                                       {"Content", QStringLiteral("Follow-up %1: parents were told and it's all fine now").arg(u)},
                                       {"TeacherId", 502},
                                       {"TeacherName", "Mei Chen"},
                                       {"UpdatedDateTime", posted},
                                       {"UpdatedDateTimeFormatted", posted},
                                       {"IsPublished", "1"}});
        out.append(QJsonObject{{"DailyLogId", firstId + i},
                               {"Content", QStringLiteral("Log %1 of the day: outdoor play, a scraped knee, a fever after lunch").arg(i)},
                               {"Type", i % 13},
                               {"TypeName", "Type"},
                               {"TeacherId", 501},
                               {"TeacherName", "Grace O'Neil"},
                               {"TeacherImg", ""},
                               {"IsPublished", "1"},
                               {"PostedDateTime", posted},
                               {"PostedDateTimeFormatted", posted},
                               {"LastUpdate", posted},
                               {"Classes", QJsonArray{QJsonObject{{"id", QString::number(classId)}, {"name", "K1"}}}},
                               {"Tagged", QJsonArray{QJsonObject{{"id", 501}, {"name", "Grace O'Neil"}, {"role", 2}}}},
                               {"Updates", updates},
                               {"Attachments", QJsonValue::Null}});
    }
    return out;
}

struct Screens : ModuleBenchScreens<DailyLogModel> {
    QObject ctx;
    Screens()
        : ModuleBenchScreens([](AppContext& c) {
              c.mediators().map<DailyLogView, DailyLogMediator>();
              c.mediators().map<DailyLogList, DailyLogListMediator>();
          })
    {
        // No server: a load ends at once, and the screen reads its day from the cache.
        context.bus().listen<DailyLogEvent>(DailyLogEvent::GET_LISTS, &ctx, [this](const DailyLogEvent&) {
            context.bus().dispatch(DailyLogEvent(DailyLogEvent::GET_LISTS_DONE));
        });
    }
};

void store(DailyLogModel& model, const QJsonArray& logs)
{
    QList<qint64> ids;
    for (const QJsonValue& l : logs)
        ids << l[QStringLiteral("DailyLogId")].toInt();
    QObject ctx;
    runUntilDone([&](std::function<void()> done) {
        DBConnection::conn().transaction(
            &ctx, [&] { model.writePage(logs, ids, 0, false, &ctx); }, [done] { done(); }, [done](const SqlError&) { done(); });
    });
}

// Pushes the screen on the class's day; the ms until its rows are laid out.
double openMs(Screens& s, int classId, DailyLogView** shown)
{
    s.classes().changeCurrentClass(classId);
    s.model().clean();
    const auto start = std::chrono::steady_clock::now();
    auto* screen = new DailyLogView;
    QObject ctx;
    runUntilDone([&](std::function<void()> done) {
        s.context.bus().listen<DailyLogEvent>(DailyLogEvent::GET_LOCAL_LISTS_DONE, &ctx, [done](const DailyLogEvent&) { done(); });
        s.nav->pushView(screen);
    });
    QCoreApplication::processEvents();
    benchmark::DoNotOptimize(screen->dailyLogList()->rowList()->rowWidgetAt(0));
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    *shown = screen;
    return ms;
}

// One keystroke on the open screen's search bar; the ms until the matching rows are laid out.
double searchMs(DailyLogView* screen)
{
    if (!screen->searchBar())
        screen->onSearchClick();
    QLineEdit* field = screen->searchBar()->txtKeyword;
    field->setText(QString());
    QCoreApplication::processEvents();
    const auto start = std::chrono::steady_clock::now();
    field->setText(QStringLiteral("follow-up 3"));
    QCoreApplication::processEvents();
    benchmark::DoNotOptimize(screen->dailyLogList()->rowList()->rowWidgetAt(0));
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void close(Screens& s)
{
    s.nav->popView();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void BM_OpenAndSearch(benchmark::State& state)
{
    Screens s;
    s.classes().init(QJsonArray{QJsonObject{{"id", 12}, {"name", "K1"}}, QJsonObject{{"id", 7}, {"name", "K2"}}});
    s.model().currentSelectedDate = QDate(2024, 5, 3);
    store(s.model(), dayOf(300, 1000, 12));
    QJsonArray small = dayOf(30, 5000, 7);
    store(s.model(), small);
    DailyLogView* screen = nullptr;
    openMs(s, 7, &screen);  // untimed: fonts, atlas pictures and the first widgets made once
    close(s);
    Samples openFew, openMany, searchFew, searchMany;
    int i = 0;
    const auto side = [&](int classId, Samples& open, Samples& search) {
        open.add(openMs(s, classId, &screen));
        search.add(searchMs(screen));
        close(s);
    };
    for (auto _ : state) {
        inTurns(i, [&] { side(7, openFew, searchFew); }, [&] { side(12, openMany, searchMany); });
    }
    g_summary.push_back(compare(state, "open the day", "open_ms", "ms", "300", openMany, "30", openFew));
    g_summary.push_back(compare(state, "one search keystroke", "search_ms", "ms", "300", searchMany, "30", searchFew));
}

}  // namespace

int main(int argc, char** argv)
{
    ScreenBenchApp app(argc, argv);
    if (!app.load(ScreenBenchApp::WithCache))
        return 1;
    return runBenchmarks(argc, argv, g_runs, g_summary, {{"BM_OpenAndSearch", BM_OpenAndSearch}});
}
