// The daily log, interleaved run by run: a day of 300 logs with 5 updates each against a day
// of 30, both in the cache. "open" pushes the screen and runs until the day read back from the
// cache is laid out in the list; "search" is one keystroke in the search bar, until the
// matching rows are laid out. Only the rows on screen are widgets, so the larger day should
// cost little more, and a keystroke stay well within 50 ms.
//
// BM_TypedSearch types a keyword key by key and deletes it again (the list narrowing from
// every log to one and widening back), each key timed until its rows are laid out; per run it
// keeps the longest key and the longest stretch the event loop did not turn while the day
// opened. Its floor, interleaved with it run by run: a plain QListView of the same texts, filtered by a QSortFilterProxyModel at each key, and opened on them. A frame
// is 16 ms: no key, and no stretch of the opening, should take longer at 300 logs.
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
#include <QListView>
#include <QSortFilterProxyModel>
#include <QStringListModel>

#include <chrono>

namespace {

int g_runs = 30;
std::vector<std::string> g_summary;

QJsonArray dayOf(int n, int firstId, int classId)
{
    QJsonArray out;
    for (int i = 0; i < n; ++i) {
        const QString posted = QStringLiteral("2024-05-03 %1:%2:%3")
                                   .arg(6 + i / 3600, 2, 10, QLatin1Char('0'))
                                   .arg(i / 60 % 60, 2, 10, QLatin1Char('0'))
                                   .arg(i % 60, 2, 10, QLatin1Char('0'));
        QJsonArray updates;
        for (int u = 0; u < 5; ++u)
            updates.append(
                QJsonObject{{"DailyLogUpdateId", (firstId + i) * 10 + u},
                            {"Content", QStringLiteral("Follow-up %1: parents were told and it's all fine now").arg(u)},
                            {"TeacherId", 502},
                            {"TeacherName", "Mei Chen"},
                            {"UpdatedDateTime", posted},
                            {"UpdatedDateTimeFormatted", posted},
                            {"IsPublished", "1"}});
        out.append(QJsonObject{
            {"DailyLogId", firstId + i},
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
        s.context.bus().listen<DailyLogEvent>(DailyLogEvent::GET_LOCAL_LISTS_DONE, &ctx,
                                              [done](const DailyLogEvent&) { done(); });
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
        inTurns(
            i, [&] { side(7, openFew, searchFew); }, [&] { side(12, openMany, searchMany); });
    }
    g_summary.push_back(compare(state, "open the day", "open_ms", "ms", "300", openMany, "30", openFew));
    g_summary.push_back(compare(state, "one search keystroke", "search_ms", "ms", "300", searchMany, "30", searchFew));
}

// The keyword typed and deleted again, one text per key.
QStringList typedKeys()
{
    const QString word = QStringLiteral("log 12 of");
    QStringList keys;
    for (int n = 1; n <= word.size(); ++n)
        keys << word.left(n);
    for (int n = int(word.size()) - 1; n >= 0; --n)
        keys << word.left(n);
    return keys;
}

// Opens the class's day with the longest stretch of the event loop measured; then types the
// keys, each one's ms added to `keys` and the longest to `longest`.
void typedSide(Screens& s, int classId, Samples& stretch, Samples& longest, Samples& keys, std::vector<Samples>* byKey = nullptr)
{
    DailyLogView* screen = nullptr;
    GapWatch gaps;
    openMs(s, classId, &screen);
    stretch.add(gaps.stopMs());
    screen->onSearchClick();
    QCoreApplication::processEvents();
    QLineEdit* field = screen->searchBar()->txtKeyword;
    double worst = 0;
    const QStringList typed = typedKeys();
    if (byKey)
        byKey->resize(typed.size());
    for (int k = 0; k < typed.size(); ++k) {
        const auto start = std::chrono::steady_clock::now();
        field->setText(typed.at(k));
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(screen->dailyLogList()->rowList()->rowWidgetAt(0));
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        keys.add(ms);
        if (byKey)
            (*byKey)[k].add(ms);
        worst = std::max(worst, ms);
    }
    longest.add(worst);
    close(s);
}

// The floor: the same texts in a plain list view sized like the screen (one line a row),
// opened and filtered.
void floorSide(const QStringList& texts, Samples& open, Samples& longest, Samples& keys)
{
    const auto opened = std::chrono::steady_clock::now();
    QStringListModel model(texts);
    QSortFilterProxyModel filter;
    filter.setSourceModel(&model);
    filter.setFilterCaseSensitivity(Qt::CaseInsensitive);
    QListView view;
    view.setUniformItemSizes(true);
    view.setModel(&filter);
    view.resize(ScreenManager::px(640), ScreenManager::px(960));
    view.show();
    QCoreApplication::processEvents();
    benchmark::DoNotOptimize(view.visualRect(filter.index(0, 0)));
    open.add(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - opened).count());
    double worst = 0;
    for (const QString& key : typedKeys()) {
        const auto start = std::chrono::steady_clock::now();
        filter.setFilterFixedString(key);
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(view.visualRect(filter.index(0, 0)));
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        keys.add(ms);
        worst = std::max(worst, ms);
    }
    longest.add(worst);
}

// What the day list searches in: a log's text and its updates' texts.
QStringList searchedTexts(const QJsonArray& logs)
{
    QStringList out;
    for (const QJsonValue& l : logs) {
        QString text = l[QStringLiteral("Content")].toString();
        for (const QJsonValue& u : l[QStringLiteral("Updates")].toArray())
            text += QLatin1Char('\n') + u[QStringLiteral("Content")].toString();
        out << text;
    }
    return out;
}

void BM_TypedSearch(benchmark::State& state)
{
    Screens s;
    s.classes().init(QJsonArray{QJsonObject{{"id", 12}, {"name", "K1"}}, QJsonObject{{"id", 7}, {"name", "K2"}}});
    s.model().currentSelectedDate = QDate(2024, 5, 3);
    const QJsonArray many = dayOf(300, 1000, 12);
    const QJsonArray few = dayOf(30, 5000, 7);
    store(s.model(), many);
    store(s.model(), few);
    const QStringList manyTexts = searchedTexts(many), fewTexts = searchedTexts(few);
    Samples warm[3];
    typedSide(s, 7, warm[0], warm[1], warm[2]);  // untimed: fonts, pictures, first widgets
    Samples appOpen[2], appLongest[2], appKeys[2], floorOpen[2], floorLongest[2], floorKeys[2];
    std::vector<Samples> manyByKey;
    int turn = 0, sizeTurn = 0;
    for (auto _ : state) {
        inTurns(
            sizeTurn,
            [&] {
                inTurns(
                    turn, [&] { typedSide(s, 12, appOpen[0], appLongest[0], appKeys[0], &manyByKey); },
                    [&] { floorSide(manyTexts, floorOpen[0], floorLongest[0], floorKeys[0]); });
            },
            [&] {
                inTurns(
                    turn, [&] { typedSide(s, 7, appOpen[1], appLongest[1], appKeys[1]); },
                    [&] { floorSide(fewTexts, floorOpen[1], floorLongest[1], floorKeys[1]); });
            });
    }
    char line[256];
    std::snprintf(line, sizeof line,
                  "typing \"%s\" and deleting it, %d keys a run, %d runs of each side:", qPrintable(typedKeys().at(8)),
                  int(typedKeys().size()), appLongest[0].count());
    g_summary.push_back(line);
    const char* sizes[] = {"300", "30"};
    for (int k = 0; k < 2; ++k) {
        const std::string n = sizes[k];
        g_summary.push_back(compare(state, "  " + n + " logs, longest key", "longest_key_" + n, "ms", "app", appLongest[k],
                                    "floor", floorLongest[k]));
        g_summary.push_back(
            compare(state, "  " + n + " logs, any key", "key_" + n, "ms", "app", appKeys[k], "floor", floorKeys[k]));
        g_summary.push_back(compare(state, "  " + n + " logs, open: stretch", "open_stretch_" + n, "ms", "app", appOpen[k],
                                    "floor", floorOpen[k]));
        std::snprintf(line, sizeof line, "  %s logs: longest key of any run %.2f ms, longest opening stretch %.2f ms", n.c_str(),
                      appLongest[k].max(), appOpen[k].max());
        g_summary.push_back(line);
    }
    std::string medians = "  300 logs, median of each key:";
    for (int k = 0; k < int(manyByKey.size()); ++k) {
        std::snprintf(line, sizeof line, " \"%s\" %.1f", qPrintable(typedKeys().at(k)), manyByKey[k].median());
        medians += line;
    }
    g_summary.push_back(medians + " ms");
}

}  // namespace

int main(int argc, char** argv)
{
    ScreenBenchApp app(argc, argv);
    if (!app.load(ScreenBenchApp::WithCache))
        return 1;
    return runBenchmarks(argc, argv, g_runs, g_summary,
                         {{"BM_OpenAndSearch", BM_OpenAndSearch}, {"BM_TypedSearch", BM_TypedSearch}});
}
