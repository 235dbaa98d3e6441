// Announcements, interleaved run by run: the announcements screen pushed with 100 and with
// 10,000 announcements held (the cached list as the model holds it), until the list's first
// layout is done. Only the rows on screen are widgets, so both should cost about the same
// (ratio 10,000 against 100 within 1.2). "large texts": 50 announcements whose every text
// (title, content, the option's name) is 1 MB without a space, against 50 ordinary ones: the
// rows measure only what they show, so the open stays within 100 ms.
//
//   bench_announcements [--runs=N]    N runs of each side (default 30)

#include "BenchLoop.h"
#include "BenchMain.h"
#include "BenchScreens.h"
#include "BenchStats.h"

#include "announcements/AnnouncementList.h"
#include "announcements/AnnouncementMediators.h"
#include "announcements/AnnouncementModel.h"
#include "announcements/AnnouncementView.h"
#include "classes/ClassModel.h"
#include "classes/TeacherModel.h"
#include "core/util/ScreenManager.h"
#include "framework/AppContext.h"
#include "inbox/InboxModel.h"
#include "view/ui/custom/base/ViewNavigator.h"

#include <benchmark/benchmark.h>

#include <QJsonObject>

#include <chrono>

namespace {

int g_runs = 30;
std::vector<std::string> g_summary;

// Newest first, as the cache's page reads give them.
// `textChars` > 0: every text that many characters long, one run without a space.
QList<Announcement> heldList(int n, qsizetype textChars = 0)
{
    QList<Announcement> out;
    out.reserve(n);
    for (int id = 1; id <= n; ++id) {
        const QString day =
            QStringLiteral("2024-%1-%2").arg(1 + id / 28 % 12, 2, 10, QLatin1Char('0')).arg(1 + id % 28, 2, 10, QLatin1Char('0'));
        const QString large = textChars > 0 ? QString::number(id) + QString(textChars, QLatin1Char('W')) : QString();
        const QJsonObject o{
            {"id", id},
            {"title", textChars > 0 ? large : QStringLiteral("Centre's notice #%1 about the term's outings").arg(id)},
            {"content", large},
            {"postedDate", day + QStringLiteral(" 09:00:00")},
            {"lastUpdated",
             day + QStringLiteral(" 10:%1:%2").arg(id / 60 % 60, 2, 10, QLatin1Char('0')).arg(id % 60, 2, 10, QLatin1Char('0'))},
            {"cutOffDate", "2024-06-01"},
            {"ackRequired", QJsonObject{{"id", 1 + id % 2}, {"desc", textChars > 0 ? large : QStringLiteral("Acknowledge")}}}};
        out.append(*Announcement::fromJSON(o, false));
    }
    std::stable_sort(out.begin(), out.end(),
                     [](const Announcement& a, const Announcement& b) { return a.lastUpdated > b.lastUpdated; });
    return out;
}

struct Screens : ModuleBenchScreens<AnnouncementModel> {
    Screens()
        : ModuleBenchScreens([](AppContext& c) {
              c.mediators().map<AnnouncementView, AnnouncementsMediator>();
              c.mediators().map<AnnouncementList, AnnouncementListMediator>();
          })
    {
    }
};

// Pushes the screen holding `held` and returns the ms until its list's first layout.
double openMs(Screens& s, const QList<Announcement>& held)
{
    return s.openListMs<AnnouncementView>(held, std::function<QWidget*(AnnouncementView*)>([](AnnouncementView* screen) {
                                              return screen->announcementList()->rowList()->rowWidgetAt(0);
                                          }));
}

void BM_Open(benchmark::State& state)
{
    Screens s;
    const QList<Announcement> few = heldList(100);
    const QList<Announcement> many = heldList(10000);
    openMs(s, few);  // untimed: fonts, atlas pictures and the first widgets made once
    Samples openFew, openMany;
    int i = 0;
    for (auto _ : state) {
        inTurns(
            i, [&] { openFew.add(openMs(s, few)); }, [&] { openMany.add(openMs(s, many)); });
    }
    g_summary.push_back(compare(state, "open the list", "open_ms", "ms", "10000", openMany, "100", openFew));
}

void BM_OpenLargeTexts(benchmark::State& state)
{
    Screens s;
    const QList<Announcement> ordinary = heldList(50);
    const QList<Announcement> large = heldList(50, 1024 * 1024);
    openMs(s, ordinary);  // untimed: fonts, atlas pictures and the first widgets made once
    Samples openOrdinary, openLarge;
    int i = 0;
    for (auto _ : state) {
        inTurns(
            i, [&] { openOrdinary.add(openMs(s, ordinary)); }, [&] { openLarge.add(openMs(s, large)); });
    }
    g_summary.push_back(compare(state, "open, every text 1 MB", "large_ms", "ms", "1MB", openLarge, "ordinary", openOrdinary));
}

}  // namespace

int main(int argc, char** argv)
{
    ScreenBenchApp app(argc, argv);
    if (!app.load(ScreenBenchApp::WithoutCache))
        return 1;
    return runBenchmarks(argc, argv, g_runs, g_summary, {{"BM_Open", BM_Open}, {"BM_OpenLargeTexts", BM_OpenLargeTexts}});
}
