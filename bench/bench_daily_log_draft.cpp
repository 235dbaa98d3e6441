// A daily-log draft of 200,000 characters opened in the composer, as a teacher opens it from
// the day list: the edit event on the list, until the composer's first frame is painted.
// That is all on the UI thread, so its time is also the longest gap the UI has. The floor is
// Qt alone: a bare QPlainTextEdit of the composer's size given the same text and painted. Two
// drafts: an ordinary text of words and lines, and one long run without a space, whose floor
// is the least Qt can do for it: the bare editor breaking it anywhere (a linear layout of one
// 200,000-character paragraph). Each run opens the four interleaved, the first changing each run.
//
//   bench_daily_log_draft [--runs=N]    N runs of each (default 20; target: 100 ms to open)

#include "BenchMain.h"
#include "BenchScreens.h"
#include "BenchStats.h"

#include "dailylog/DailyLog.h"
#include "dailylog/DailyLogComposer.h"
#include "dailylog/DailyLogEvent.h"
#include "dailylog/DailyLogList.h"
#include "dailylog/DailyLogMediators.h"
#include "dailylog/DailyLogModel.h"
#include "dailylog/DailyLogView.h"
#include "framework/EventDispatcher.h"
#include "view/ui/custom/input/ContentInput.h"

#include <QImage>
#include <QPainter>
#include <QPlainTextEdit>

#include <chrono>

namespace {

int g_runs = 20;
std::vector<std::string> g_summary;
constexpr qsizetype DRAFT_CHARS = 200000;

QString ordinaryDraft()
{
    const QString paragraph = QStringLiteral(
        "Outdoor play this morning: the class built a castle in the sand pit and Mia scraped her knee.\n"
        "We cleaned it and told her parents at pick-up; she was fine after lunch and slept well.\n");
    QString text;
    while (text.size() < DRAFT_CHARS)
        text += paragraph;
    return text.left(DRAFT_CHARS);
}

double since(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

struct Screens : ModuleBenchScreens<DailyLogModel> {
    QObject ctx;
    Screens()
        : ModuleBenchScreens([](AppContext& c) {
              c.mediators().map<DailyLogView, DailyLogMediator>();
              c.mediators().map<DailyLogList, DailyLogListMediator>();
              c.mediators().map<DailyLogMessage, DailyLogMessageMediator>();
          })
    {
        // No server: a load ends at once, with an empty day.
        context.bus().listen<DailyLogEvent>(DailyLogEvent::GET_LISTS, &ctx, [this](const DailyLogEvent&) {
            context.bus().dispatch(DailyLogEvent(DailyLogEvent::GET_LISTS_DONE));
        });
    }
};

// The draft opened from the day list of a screen pushed for it: the ms from the edit event to
// the composer's painted frame. The screen is gone again after.
double composerMs(Screens& s, const QString& text, QImage& frame)
{
    auto* screen = new DailyLogView;
    s.nav->pushView(screen);
    QCoreApplication::processEvents();
    DailyLog draft;
    draft.id = 77;
    draft.type = 1;
    draft.publishOrDraft = 0;
    draft.content = text;
    DailyLogEvent edit(DailyLogEvent::EDIT_DAILY_LOG);
    edit.log = draft;
    const auto start = std::chrono::steady_clock::now();
    EventDispatcher::of(screen->dailyLogList())->dispatch(edit);
    QCoreApplication::processEvents();
    QPainter p(&frame);
    s.nav->render(&p);
    p.end();
    const double ms = since(start);
    if (!screen->composer() || screen->composer()->contentInput()->text().size() != text.size())
        std::printf("the composer did not open the draft\n");
    else if (!screen->composer()->contentInput()->editor())
        std::printf("the composer shows no editor\n");
    s.nav->popView();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return ms;
}

// Qt alone: a plain editor of the composer's size given the text and painted. It is given the
// text once it stands at its size with its scroll bar, so that it lays the text out once: the
// least Qt does for it (a paragraph is laid out again, whole, whenever the width changes).
double floorMs(const QString& text, QImage& frame, QTextOption::WrapMode wrap = QTextOption::WrapAtWordBoundaryOrAnywhere)
{
    const auto start = std::chrono::steady_clock::now();
    auto editor = std::make_unique<QPlainTextEdit>();
    editor->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    editor->setWordWrapMode(wrap);
    editor->resize(ScreenManager::px(620), ScreenManager::px(600));
    editor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    editor->show();
    editor->setPlainText(text);
    editor->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    QCoreApplication::processEvents();
    QPainter p(&frame);
    editor->render(&p);
    p.end();
    const double ms = since(start);
    editor.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return ms;
}

void BM_OpenLongDraft(benchmark::State& state)
{
    Screens s;
    s.classes().init(QJsonArray{QJsonObject{{"id", 12}, {"name", "K1"}}});
    s.classes().changeCurrentClass(12);
    const QString ordinary = ordinaryDraft();
    const QString unbroken(DRAFT_CHARS, QLatin1Char('A'));
    QImage frame(ScreenManager::px(640), ScreenManager::px(960), QImage::Format_ARGB32_Premultiplied);
    composerMs(s, QStringLiteral("a short draft"), frame);  // untimed: fonts, pictures, first widgets
    Samples ordinaryMs, unbrokenMs, floor, unbrokenFloor;
    int i = 0;
    for (auto _ : state) {
        const int first = i++ % 4;
        for (int k = 0; k < 4; ++k)
            switch ((first + k) % 4) {
            case 0:
                ordinaryMs.add(composerMs(s, ordinary, frame));
                break;
            case 1:
                unbrokenMs.add(composerMs(s, unbroken, frame));
                break;
            case 2:
                unbrokenFloor.add(floorMs(unbroken, frame, QTextOption::WrapAnywhere));
                break;
            default:
                floor.add(floorMs(ordinary, frame));
            }
    }
    g_summary.push_back(compare(state, "200,000 ordinary characters", "ordinary_ms", "ms", "composer", ordinaryMs, "qt", floor));
    g_summary.push_back(
        compare(state, "200,000 without a space", "unbroken_ms", "ms", "composer", unbrokenMs, "qt", unbrokenFloor));
}

}  // namespace

int main(int argc, char** argv)
{
    ScreenBenchApp app(argc, argv);
    if (!app.load(ScreenBenchApp::WithCache))
        return 1;
    return runBenchmarks(argc, argv, g_runs, g_summary, {{"BM_OpenLongDraft", BM_OpenLongDraft}},
                         "Opening a 200,000-character draft in the composer (target: 100 ms) against Qt's plain "
                         "editor of the same text; mins and medians:");
}
