// Class news, interleaved run by run:
//
//   open     the news screen pushed with 100 and with 10,000 items held (the cached list as
//            the model holds it), until the list's first layout is done; then one scroll step
//            of a screen's height at each size. Only the rows on screen are widgets, so both
//            should cost about the same at either size (ratio 10,000 against 100).
//   merge    a page of 50 items from a reply: the app's path (the page's rows and link rows
//            written through SqlConnection inside one transaction, the page read back with the
//            unread flags and merged into the held list, the class's unread count) until the
//            commit has been reported, against the SQLite C API doing the same statements,
//            prepared, in one transaction, for the same rows made beforehand.
//
//   bench_news [--runs=N]    N runs of each side (default 30)

#include "BenchLoop.h"
#include "BenchMain.h"
#include "BenchScreens.h"
#include "BenchStats.h"

#include "core/database/DBConnection.h"
#include "core/database/DatabaseEvent.h"
#include "core/util/Paths.h"
#include "core/util/ScreenManager.h"
#include "framework/AppContext.h"
#include "inbox/InboxModel.h"
#include "inbox/InboxType.h"
#include "modules/ModuleInbox.h"
#include "news/NewsDBManager.h"
#include "news/NewsDetails.h"
#include "news/NewsList.h"
#include "news/NewsMediators.h"
#include "news/NewsModel.h"
#include "news/NewsView.h"
#include "classes/ClassModel.h"
#include "classes/TeacherModel.h"
#include "view/ui/custom/base/ViewNavigator.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QScrollBar>
#include <QTimer>

#include <chrono>
#include <functional>
#include <optional>

namespace {

int g_runs = 30;
std::vector<std::string> g_summary;
// The raw SQL in RawDb and pageRead spells this class out as a literal 12, so a change here has to
// be made there too, or the two sides read different rows.
constexpr int kClass = 12;

double msSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Everything follows from the id, so the same id gives the same item on every call. Id 100 is
// dated 2024-04-17 (100 / 28 % 12 = 3, 100 % 28 = 16, each plus 1) and was updated at 10:01:40.
// Days stop at 28, which every month has.
QJsonObject newsObject(int id)
{
    const QString day =
        QStringLiteral("2024-%1-%2").arg(1 + id / 28 % 12, 2, 10, QLatin1Char('0')).arg(1 + id % 28, 2, 10, QLatin1Char('0'));
    return {{"newsId", id},
            {"title", QStringLiteral("Ann's class outing #%1 to the zoo and the bird park").arg(id)},
            {"creatorName", QStringLiteral("Ms O'Neil")},
            {"newsDate", day + QStringLiteral(" 09:00:00")},
            {"lastUpdate",
             day + QStringLiteral(" 10:%1:%2").arg(id / 60 % 60, 2, 10, QLatin1Char('0')).arg(id % 60, 2, 10, QLatin1Char('0'))},
            {"ackStatus", id % 2},
            {"approve", 1},
            {"userId", 500 + id % 7},
            {"viewedDate", day},
            {"cutOffDate", QStringLiteral("2024-06-01")},
            {"classList", QJsonArray{QJsonObject{{"id", kClass}, {"name", "K1 Sunflower"}}}},
            {"ackRequired", QJsonObject{{"id", 2}, {"desc", "Acknowledge"}}}};
}

// Newest first, as the cache's page reads give them.
QList<News> heldList(int n)
{
    QList<News> out;
    out.reserve(n);
    for (int i = 1; i <= n; ++i)
        out.append(*News::fromJSON(newsObject(i), false));
    // Ids do not run in date order, because the months wrap after 336 of them: id 335 falls on
    // 2024-12-28 and id 336 on 2024-01-01. Hence the sort.
    std::stable_sort(out.begin(), out.end(), [](const News& a, const News& b) { return a.lastUpdated > b.lastUpdated; });
    return out;
}

// --- open and scroll

struct Screens : ModuleBenchScreens<NewsModel> {
    // The base supplies the navigator, the model and the open timing; only the news views and
    // their mediators are added here.
    Screens()
        : ModuleBenchScreens([](AppContext& c) {
              c.mediators().map<NewsView, NewsMediator>();
              c.mediators().map<NewsList, NewsListMediator>();
              c.mediators().map<NewsDetails, NewsDetailsMediator>();
          })
    {
    }
};

// Pushes the screen holding `held` and returns the ms until its list's first layout.
double openMs(Screens& s, const QList<News>& held)
{
    return s.openListMs<NewsView>(
        held, std::function<QWidget*(NewsView*)>([](NewsView* screen) { return screen->newsList()->rowList()->rowWidgetAt(0); }));
}

// One scroll step of a screen's height, to its layout; the screen stays open.
double scrollMs(NewsList* list, int& value)
{
    QScrollBar* bar = list->rowList()->verticalScrollBar();
    const int step = list->rowList()->viewport()->height();
    // The caller keeps the position between calls, so successive calls walk down the list. With a
    // step of 600 and a maximum of 9400, the values run 600, 1200 up to 8400; the next, 9000, is
    // past 8800 and goes back to 0. The maximum must be at least two steps, or the position stays
    // at 0.
    value += step;
    if (value > bar->maximum() - step)  // never the end: that would ask for a page
        value = 0;
    const auto start = std::chrono::steady_clock::now();
    bar->setValue(value);
    // The division gives the row at the top of the viewport: at value 1200 with rows 80 high, row
    // 15. The lookup is part of the timed step.
    benchmark::DoNotOptimize(list->rowList()->rowWidgetAt(value / list->rowList()->rowHeight()));
    return msSince(start);
}

void BM_OpenAndScroll(benchmark::State& state)
{
    Screens s;
    // Both lists are built once, ahead of the loop, so making the items is in no sample.
    const QList<News> few = heldList(100);
    const QList<News> many = heldList(10000);
    openMs(s, few);  // untimed: fonts, atlas pictures and the first widgets made once
    Samples openFew, openMany, scrollFew, scrollMany;
    int i = 0;
    for (auto _ : state) {
        inTurns(
            i, [&] { openFew.add(openMs(s, few)); }, [&] { openMany.add(openMs(s, many)); });
    }
    // The elements of an initializer list are copies, so the pairs carry pointers; that way the
    // times land in scrollFew and scrollMany themselves. Unlike the opens, the two sizes are
    // scrolled one after the other, outside the benchmark loop.
    for (const auto& [held, samples] : {std::pair{&few, &scrollFew}, std::pair{&many, &scrollMany}}) {
        // The model is filled before the screen is pushed, so the screen starts with the whole
        // list held.
        s.model().list.items = *held;
        s.model().list.total = int(held->size());
        auto* screen = new NewsView;
        s.nav->pushView(screen);
        // Lets the pushed screen handle its pending events first, so that work does not fall into
        // the first scroll step.
        QCoreApplication::processEvents();
        int value = 0;
        // Four steps for each run: 120 at each size with the default of 30.
        for (int n = 0; n < g_runs * 4; ++n)
            samples->add(scrollMs(screen->newsList(), value));
        s.nav->popView();
        // processEvents() leaves deferred deletions alone, so they are delivered by hand here;
        // otherwise a screen let go through deleteLater would still exist while the next size is
        // timed.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    g_summary.push_back(compare(state, "open the list", "open_ms", "ms", "10000", openMany, "100", openFew));
    g_summary.push_back(compare(state, "one scroll step", "scroll_ms", "ms", "10000", scrollMany, "100", scrollFew));
}

// --- merge a page

QJsonArray page50(int run)
{
    QJsonArray page;
    // Run 0 takes ids 1 to 50, run 1 takes 51 to 100, and run 40 starts again at 1. The 30 default
    // runs stop at id 1500, so no id comes twice; from run 40 on, pages hit rows that are already
    // stored. 2000 is a multiple of 50, so the ids within a page are distinct.
    for (int i = 0; i < 50; ++i)
        page.append(newsObject(1 + (run * 50 + i) % 2000));
    return page;
}

// Blocks in runUntilDone while the callbacks work on this frame's locals by reference. The time
// runs until both reads have answered and the commit is reported. On a transaction error done is
// called with ms still 0.
double appMergeMs(NewsModel& model, const QJsonArray& page, bool* ok)
{
    QObject context;
    double ms = 0;
    *ok = runUntilDone([&](std::function<void()> done) {
        // The clock starts inside the timer's callback, so getting the event loop going is not
        // counted. done is captured by value because the function that received it has returned by
        // then.
        QTimer::singleShot(0, &context, [&, done] {
            const auto start = std::chrono::steady_clock::now();
            // Shared, because the callbacks that count down run after this lambda may have
            // returned. The two steps are the page read and the unread count.
            auto steps = std::make_shared<int>(2);
            auto committed = std::make_shared<bool>(false);
            // Called after each of the three events, in whatever order they come; only the last
            // finds the count at 0 and the commit reported, so the run ends once.
            auto maybeEnd = [&, steps, committed, done, start] {
                if (*steps == 0 && *committed) {
                    ms = msSince(start);
                    done();
                }
            };
            DBConnection::conn().transaction(
                &context,
                [&, steps, maybeEnd] {
                    // The write is queued ahead of the read, so the read back finds this page's
                    // rows.
                    model.writePage(page, {}, kClass, false, &context);
                    model.readPage(DbManagerBase::filterIDs(NewsDBManager::pageItems(page)), kClass, &context,
                                   [steps, maybeEnd](bool) {
                                       // The read's result flag is not looked at: the step counts
                                       // either way, and the caller checks that 50 items arrived.
                                       --*steps;
                                       maybeEnd();
                                   });
                    ModuleInbox::countUnread(InboxType::NEWS, kClass, &context, [steps, maybeEnd](std::optional<int>) {
                        --*steps;
                        maybeEnd();
                    });
                },
                [committed, maybeEnd] {
                    *committed = true;
                    maybeEnd();
                },
                [done](const SqlError&) { done(); });
        });
    });
    return ms;
}

// The floor's own connection to its own file, with its write and count statements prepared once
// and reused by every save. The first failure in the constructor skips what follows and leaves
// ok() false.
class RawDb {
public:
    explicit RawDb(const QString& path)
    {
        ok_ = sqlite3_open_v2(QFile::encodeName(path).constData(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) ==
              SQLITE_OK;
        for (const QString& sql : DBConnection::schema())
            if (sql.startsWith(QLatin1String("CREATE")))  // a fresh file has every column already
                ok_ = ok_ && exec(sql.toUtf8().constData());
        QStringList marks;
        // The column names come from the app's table, and the rows bound later come from the same
        // table with the same ColumnUse, so value i belongs to placeholder ?i.
        const QStringList listed = NewsDBManager::table().names(ColumnUse::ListRow);
        for (int i = 1; i <= listed.size(); ++i)
            marks << QStringLiteral("?%1").arg(i);
        ok_ =
            ok_ && prepare(&insert_,
                           QStringLiteral("INSERT OR REPLACE INTO news (%1) VALUES (%2)").arg(listed.join(','), marks.join(',')));
        // This and the next statement number their parameters alike (news, class, acknowledgement,
        // viewed date), so one link row feeds both.
        ok_ = ok_ &&
              prepare(&update_, "UPDATE news_class SET ack_status = ?3, viewedDate = ?4 WHERE news_id = ?1 AND class_id = ?2");
        ok_ = ok_ && prepare(&link_,
                             "INSERT INTO news_class (news_id, class_id, ack_status, viewedDate) SELECT ?1, ?2, ?3, ?4 "
                             "WHERE NOT EXISTS (SELECT 1 FROM news_class WHERE news_id = ?1 AND class_id = ?2)");
        ok_ = ok_ &&
              prepare(&count_, "SELECT COUNT(*) AS total FROM inbox WHERE src = 'classNews' AND class_id = 12 AND is_new = 1");
    }
    ~RawDb()
    {
        // Statements go before the connection, since sqlite3_close refuses to close while any are
        // left. Finalizing a null pointer does nothing, so a half-finished constructor is covered.
        for (sqlite3_stmt* s : {insert_, update_, link_, count_})
            sqlite3_finalize(s);
        sqlite3_close(db_);
    }
    bool ok() const { return ok_; }

    // The same statements as the app's page store, for rows made beforehand; the page read is
    // prepared for the page's ids as the app's is.
    bool save(const QList<QVariantList>& rows, const QList<QVariantList>& links, const QByteArray& read)
    {
        bool ok = exec("BEGIN DEFERRED TRANSACTION");
        for (const QVariantList& row : rows)
            ok = ok && bindStep(insert_, row);
        // Updates run first, then the inserts. A link already stored is changed by the update and
        // skipped by the insert; a new one is missed by the update and added by the insert.
        for (const QVariantList& link : links)
            ok = ok && bindStep(update_, link);
        for (const QVariantList& link : links)
            ok = ok && bindStep(link_, link);
        sqlite3_stmt* select = nullptr;
        ok = ok && sqlite3_prepare_v2(db_, read.constData(), -1, &select, nullptr) == SQLITE_OK;
        int n = 0;
        // Asking for the size of each column makes SQLite produce every value, as a real reader
        // would; the sum only gives the optimizer something it must keep.
        while (ok && sqlite3_step(select) == SQLITE_ROW)
            for (int c = 0; c < sqlite3_column_count(select); ++c)
                n += sqlite3_column_bytes(select, c);
        sqlite3_finalize(select);
        // A COUNT without GROUP BY yields one row even when nothing matches, so anything but
        // SQLITE_ROW is a failure. The reset then ends this read before the commit.
        ok = ok && sqlite3_step(count_) == SQLITE_ROW;
        sqlite3_reset(count_);
        benchmark::DoNotOptimize(n);
        // After any failure the transaction is rolled back, and the result is false even if the
        // rollback itself succeeds.
        return exec(ok ? "COMMIT" : "ROLLBACK") && ok;
    }

private:
    bool exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }
    bool prepare(sqlite3_stmt** s, const QString& sql)
    {
        return sqlite3_prepare_v2(db_, sql.toUtf8().constData(), -1, s, nullptr) == SQLITE_OK;
    }
    static bool bindStep(sqlite3_stmt* s, const QVariantList& values)
    {
        // The texts are bound as SQLITE_STATIC, which means SQLite keeps only the pointer; they
        // have to live here until the step is done.
        std::vector<QByteArray> texts(size_t(values.size()));
        for (int i = 0; i < values.size(); ++i) {
            const QVariant& v = values.at(i);
            if (v.typeId() == QMetaType::QString) {
                texts[size_t(i)] = v.toString().toUtf8();
                sqlite3_bind_text(s, i + 1, texts[size_t(i)].constData(), int(texts[size_t(i)].size()), SQLITE_STATIC);
            } else {
                sqlite3_bind_int64(s, i + 1, v.toLongLong());
            }
        }
        const bool done = sqlite3_step(s) == SQLITE_DONE;
        // Makes the statement ready for the next row but does not clear its bindings, which still
        // point into texts. Each call must therefore supply a value for every parameter.
        sqlite3_reset(s);
        return done;
    }
    sqlite3* db_ = nullptr;
    sqlite3_stmt* insert_ = nullptr;
    sqlite3_stmt* update_ = nullptr;
    sqlite3_stmt* link_ = nullptr;
    sqlite3_stmt* count_ = nullptr;
    bool ok_ = false;
};

// The ids are written into the SQL as numbers, so ids 1, 2 and 3 give IN (1,2,3) and the text
// differs from page to page. The inner join drops items without a link to the class; the left join
// keeps those without an inbox row, with is_new null.
QByteArray pageRead(const QJsonArray& page)
{
    QStringList ids;
    for (const QJsonValue& v : page)
        ids << QString::number(v[QStringLiteral("newsId")].toInt());
    return QStringLiteral(
               "SELECT n.id, n.title, n.newsDate, n.approve, n.cutOffDate, n.ack_required, n.acknowledgementType, "
               "c.ack_status, c.viewedDate, i.is_new, n.creator_name, n.user_id, n.last_updated FROM news n INNER "
               "JOIN news_class c ON c.news_id = n.id AND c.class_id = 12 LEFT JOIN inbox i ON i.src = "
               "'classNews' AND i.src_id = n.id AND i.class_id = 12 WHERE n.id IN (%1) GROUP BY n.id ORDER BY "
               "n.last_updated DESC")
        .arg(ids.join(','))
        .toUtf8();
}

void BM_MergePage(benchmark::State& state)
{
    Screens s;  // the models
    NewsModel& model = s.model();
    const QString rawPath = QDir(Paths::applicationStorage()).filePath(QStringLiteral("bench_raw.sqlite"));
    // A file left by an earlier run would bring its old rows along; the floor starts from an empty
    // database.
    QFile::remove(rawPath);
    RawDb raw(rawPath);
    if (!raw.ok()) {
        state.SkipWithError("cannot open the raw database");
        return;
    }
    Samples app, floor;
    bool failed = false;
    int run = 0;
    for (auto _ : state) {
        const QJsonArray page = page50(run);
        // The floor's rows, links and SQL are made outside both timings, while the app's side is
        // handed the JSON page and converts it within its own.
        QList<QVariantList> rows, links;
        for (const QJsonValue& v : page) {
            const News n = *News::fromJSON(v.toObject(), false);
            rows.append(NewsDBManager::table().row(n, ColumnUse::ListRow));
            links.append({n.id, kClass, n.ackStatus, n.viewedDate});
        }
        const QByteArray read = pageRead(page);
        const auto runRaw = [&] {
            const auto start = std::chrono::steady_clock::now();
            // The save stands first in the expression, so it still runs, and is timed, after an
            // earlier failure.
            failed = !raw.save(rows, links, read) || failed;
            floor.add(msSince(start));
        };
        // Odd runs start with the raw side and even runs with the app, so neither always goes
        // first.
        if (run % 2)
            runRaw();
        bool ok = false;
        // Emptied before the merge, so the 50 items checked for afterwards are this page's and not
        // left from the run before.
        model.list.clean();
        app.add(appMergeMs(model, page, &ok));
        failed = failed || !ok || model.list.items.size() != 50;
        if (!(run % 2))
            runRaw();
        ++run;
    }
    g_summary.push_back(compare(state, "merge a page of 50", "merge_ms", "ms", "app", app, "raw", floor));
    if (failed)
        state.SkipWithError("a merge failed");
}

}  // namespace

int main(int argc, char** argv)
{
    ScreenBenchApp app(argc, argv);
    // The merge goes through DBConnection, so the cache is loaded with the app; if that fails, the
    // program exits with 1 before any benchmark runs.
    if (!app.load(ScreenBenchApp::WithCache))
        return 1;
    return runBenchmarks(argc, argv, g_runs, g_summary, {{"BM_OpenAndScroll", BM_OpenAndScroll}, {"BM_MergePage", BM_MergePage}});
}
