// The gallery's cache and uploads as the app runs them.
//
//   page save  a list reply of 30 items saved against 10,000 stored rows of the class, as the
//              page request does it inside one transaction of the app's cache connection (the
//              class purge through the reply's 10,030 ids, the rotation check, the 30 rows
//              written, the page read back into the model) until the commit has reported
//              back; against the same statements with the SQLite C API in one transaction.
//   purge      20,000 stored rows of the class and a list naming 10,000: the app's purge
//              (GalleryDBManager::purgeClass) in a transaction, against the same statement
//              with the C API. The rows go back before each run (untimed).
//   queue      200 pictures picked at once and queued (checked, given ids, put in front of
//              the list, stored as one group, the job queued): the longest time the UI
//              thread's event loop did not turn, and the time to queued.
//   grid       the gallery list's grid holding 2,000 items against one holding 100, both
//              thumbnails read from their device copies: a scroll step of a quarter screen
//              and its repaint (the frame), interleaved step by step, with the cell widgets
//              and the resident memory each holds after the same steps.
//   details    stepping through 200 items in the details, each picture decoded from its
//              device copy: the resident memory after 20 and after 200 steps (only the shown
//              picture is held, so it stays flat).
//   disk busy  a grid of 10,000 items scrolled a quarter screen every 16 ms while its
//              thumbnails download from a loopback server (on its own thread) and a thread
//              beside writes and syncs 4 MiB blocks to the same disk: the longest time the UI
//              thread's event loop did not turn, against the floor of the bare event loop
//              turning for as long under the same disk load.
//   memory     the gallery grid of 10,000 items scrolled end to end, a screen at a time, each
//              screen's thumbnails decoded from their device copies, against the grid of 100
//              scrolled the same way: the resident memory of each, in a fresh process per run
//              (this program started again with --memory-child=N, its heap set up as the
//              app's), the sides in turns.
// Each comparison runs both sides interleaved, run by run.
//
//   bench_gallery [--runs=N]    N runs of each side (default 20)

#include "BenchCache.h"
#include "BenchRawDb.h"
#include "BenchLoop.h"
#include "BenchMain.h"
#include "BenchStats.h"

#include "core/database/DBConnection.h"
#include "core/files/FileManager.h"
#include "core/util/ScreenManager.h"
#include "gallery/GalleryDetails.h"
#include "gallery/GalleryItem.h"
#include "gallery/GalleryList.h"
#include "gallery/GalleryThumbnails.h"
#include "modules/ModuleScreen.h"
#include "view/ui/custom/list/GroupedGrid.h"
#include "core/database/SqlConnection.h"
#include "core/util/Paths.h"
#include "framework/AppContext.h"
#include "gallery/GalleryDBManager.h"
#include "gallery/GalleryModel.h"
#include "gallery/GalleryUploads.h"
#include "support/Sandbox.h"
#include "BenchServer.h"
#include "core/config/AppConfig.h"
#include "upload/BackgroundProcessModel.h"
#include "upload/UploadDriver.h"
#include "upload/UploadStore.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QImage>
#include <QScrollBar>
#include <QTest>
#include <QEventLoop>
#include <QTimer>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>

#include <atomic>
#include <thread>

#include <fcntl.h>
#include <unistd.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int kClassId = 12;
int g_runs = 20;
std::vector<std::string> g_summary;

double msSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

QJsonObject item(int id)
{
    return {{"GalleryId", id},
            {"teacherId", 501},
            {"TeacherName", "Grace O'Neil"},
            {"Title", QStringLiteral("IMG_%1.jpg").arg(id)},
            {"FileType", "Picture"},
            {"CreatedDate", QStringLiteral("2026-03-%1 10:00:00").arg(1 + id % 28, 2, 10, QLatin1Char('0'))},
            {"LastUpdated", "2026-03-01 10:00:00"},
            {"Description", "At the sand pit"},
            {"thumbnailUrl", QStringLiteral("https://demo.lintra.test/g/thumb_%1.jpg").arg(id)},
            {"url", QStringLiteral("https://demo.lintra.test/g/%1.jpg").arg(id)},
            {"rotation", 0},
            {"approve", 1},
            {"canRotate", 1},
            {"categoryId", 0},
            {"studentTags", QJsonArray{QJsonObject{{"studentId", QJsonObject{{"id", 3}, {"name", "Amy"}}}, {"share", 1}}}}};
}

// The stored rows first..last of the class, as one statement.
QByteArray seedSql(int first, int last, int step = 1)
{
    QByteArray sql =
        "INSERT OR REPLACE INTO media (id, class_id, category_id, rotation, approve, created_date, title, file_path) VALUES ";
    bool comma = false;
    for (int i = first; i <= last; i += step) {
        if (comma)
            sql += ',';
        comma = true;
        sql += QStringLiteral("(%1, %2, 0, 0, 1, '2026-02-01 10:00:00', 'IMG_%1.jpg', 'https://demo.lintra.test/g/%1.jpg')")
                   .arg(i)
                   .arg(kClassId)
                   .toUtf8();
    }
    return sql;
}

QByteArray upsertSql()
{
    QStringList sets, marks;
    const QStringList& cols = GalleryDBManager::columns();
    for (int i = 0; i < cols.size(); ++i) {
        marks << QStringLiteral("?%1").arg(i + 1);
        if (cols[i] == QLatin1String("approve"))
            sets << QStringLiteral("approve = COALESCE(excluded.approve, media.approve)");
        else if (cols[i] != QLatin1String("id"))
            sets << QStringLiteral("%1 = excluded.%1").arg(cols[i]);
    }
    return QStringLiteral("INSERT INTO media (%1) VALUES (%2) ON CONFLICT(id) DO UPDATE SET %3")
        .arg(cols.join(QLatin1Char(',')), marks.join(QLatin1Char(',')), sets.join(QStringLiteral(", ")))
        .toUtf8();
}

void BM_GalleryPageSave(benchmark::State& state)
{
    constexpr int kStored = 10000;
    const QString rawPath = QDir(Paths::applicationStorage()).filePath(QStringLiteral("bench-gallery-raw.sqlite"));
    QDir().mkpath(QFileInfo(rawPath).absolutePath());
    QFile::remove(rawPath);
    RawDb raw(rawPath, QStringLiteral("media"));
    const QByteArray seed = seedSql(1, kStored);
    if (!openCache() || !raw.ok() || !appSql("DELETE FROM media") || !appSql(seed) || !raw.exec(seed.constData())) {
        state.SkipWithError("cannot open or fill the benchmark databases");
        return;
    }
    AppContext context;
    GalleryModel model(context.injector());
    model.selectedMonthYear = QDateTime(QDate(2026, 3, 10), QTime(9, 0));
    QList<qint64> keep;
    for (int i = 1; i <= kStored + 30; ++i)
        keep << i;
    const QString keepJson = GalleryDBManager::idsJson(keep);
    Samples app, floor;
    std::optional<std::string> failure;
    const QByteArray upsert = upsertSql();
    int run = 0;
    for (auto _ : state) {
        // A new page each run: the ids after the stored ones, then stored ones changed.
        QJsonArray page;
        QList<qint64> pageIds;
        for (int i = 0; i < 30; ++i) {
            const int id = (run % 2 == 0) ? kStored + 1 + i : 1 + (run * 30 + i) % kStored;
            page.append(item(id));
            pageIds << id;
        }
        const bool rawFirst = run++ % 2;
        const auto runRaw = [&] {
            const auto start = std::chrono::steady_clock::now();
            bool ok = raw.exec("BEGIN");
            ok = ok && raw.run("DELETE FROM media WHERE class_id = ?1 AND id NOT IN (SELECT value FROM json_each(?2))",
                               {kClassId, keepJson});
            const QString ids = GalleryDBManager::idsJson(pageIds);
            ok = ok && raw.run("SELECT id, rotation FROM media WHERE id IN (SELECT value FROM json_each(?1))", {ids});
            for (const Media& m : GalleryModel::parseList(page))
                ok = ok && raw.run(upsert, GalleryDBManager::row(m, kClassId, QStringLiteral("2026 03")));
            int rows = 0;
            ok = ok && raw.run(
                           "SELECT * FROM media WHERE category_id = ?1 AND id IN (SELECT value FROM json_each(?2)) "
                           "ORDER BY created_date DESC",
                           {0, ids}, &rows);
            ok = raw.exec(ok ? "COMMIT" : "ROLLBACK") && ok && rows == 30;
            if (!ok)
                failure = "the raw save failed";
            floor.add(msSince(start));
        };
        if (rawFirst)
            runRaw();
        {
            QObject ctx;
            std::optional<double> ms;
            bool merged = false;
            const auto start = std::chrono::steady_clock::now();
            runUntilDone([&](std::function<void()> done) {
                DBConnection::conn().transaction(
                    &ctx,
                    [&] {
                        model.saveList(page, {}, kClassId, model.monthText(), keep, &ctx);
                        model.getList(page, 0, &ctx, [&](bool ok) { merged = ok; });
                    },
                    [&, done] {
                        ms = msSince(start);
                        done();
                    },
                    [done](const SqlError&) { done(); });
            });
            if (ms && merged)
                app.add(*ms);
            else
                failure = "the app's save failed";
        }
        if (!rawFirst)
            runRaw();
    }
    char line[256];
    std::snprintf(line, sizeof line, "%d stored rows, a page of 30 with the class's %d ids; %d runs of each:", kStored,
                  kStored + 30, g_runs);
    g_summary.push_back(line);
    g_summary.push_back(compare(state, "  page save to committed", "save_ms", "ms", "app", app, "raw", floor));
    if (failure) {
        g_summary.push_back("  FAILED: " + *failure);
        state.SkipWithError("a save failed");
    }
}

void BM_GalleryPurge(benchmark::State& state)
{
    constexpr int kStored = 20000;
    const QString rawPath = QDir(Paths::applicationStorage()).filePath(QStringLiteral("bench-gallery-purge.sqlite"));
    QDir().mkpath(QFileInfo(rawPath).absolutePath());
    QFile::remove(rawPath);
    RawDb raw(rawPath, QStringLiteral("media"));
    const QByteArray all = seedSql(1, kStored), odd = seedSql(1, kStored, 2);
    if (!openCache() || !raw.ok() || !appSql("DELETE FROM media") || !appSql(all) || !raw.exec(all.constData())) {
        state.SkipWithError("cannot open or fill the benchmark databases");
        return;
    }
    QList<qint64> keep;
    for (int i = 2; i <= kStored; i += 2)
        keep << i;
    Samples app, floor;
    std::optional<std::string> failure;
    int run = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (!appSql(odd) || !raw.exec(odd.constData()))
            failure = "the rows could not be put back";
        state.ResumeTiming();
        const bool rawFirst = run++ % 2;
        const auto runRaw = [&] {
            const auto start = std::chrono::steady_clock::now();
            // The ids bound as the app binds them: one JSON text.
            const QString ids = GalleryDBManager::idsJson(keep);
            bool ok =
                raw.exec("BEGIN") &&
                raw.run("DELETE FROM media WHERE class_id = ?1 AND id NOT IN (SELECT value FROM json_each(?2))", {kClassId, ids});
            if (!raw.exec(ok ? "COMMIT" : "ROLLBACK") || !ok)
                failure = "the raw purge failed";
            floor.add(msSince(start));
        };
        if (rawFirst)
            runRaw();
        {
            QObject ctx;
            std::optional<double> ms;
            const auto start = std::chrono::steady_clock::now();
            runUntilDone([&](std::function<void()> done) {
                DBConnection::conn().transaction(
                    &ctx, [&] { GalleryDBManager::purgeClass(kClassId, keep); },
                    [&, done] {
                        ms = msSince(start);
                        done();
                    },
                    [done](const SqlError&) { done(); });
            });
            if (ms)
                app.add(*ms);
            else
                failure = "the app's purge failed";
        }
        if (!rawFirst)
            runRaw();
    }
    char line[256];
    std::snprintf(line, sizeof line, "%d stored rows, a list naming %d; %d runs of each:", kStored, kStored / 2, g_runs);
    g_summary.push_back(line);
    g_summary.push_back(compare(state, "  purge to committed", "purge_ms", "ms", "app", app, "raw", floor));
    if (failure) {
        g_summary.push_back("  FAILED: " + *failure);
        state.SkipWithError("a purge failed");
    }
}

void BM_GalleryQueue200(benchmark::State& state)
{
    if (!openCache()) {
        state.SkipWithError("cannot open the cache");
        return;
    }
    const QString folder = QDir(Paths::applicationStorage()).filePath(QStringLiteral("camera"));
    QDir().mkpath(folder);
    QStringList files;
    for (int i = 0; i < 200; ++i) {
        const QString path = QDir(folder).filePath(QStringLiteral("IMG_%1.jpg").arg(i));
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(QByteArray(20000, char('a' + i % 26))) != 20000) {
            state.SkipWithError("cannot write the pictures");
            return;
        }
        files << path;
    }
    Samples stall, total;
    std::optional<std::string> failure;
    for (auto _ : state) {
        state.PauseTiming();
        appSql("DELETE FROM uploads");
        appSql("DELETE FROM upload_group");
        AppContext context;
        BackgroundProcessModel queues;
        UploadStore store;
        auto driver = std::make_unique<UploadDriver>(context.bus(), queues, store);
        GalleryModel model(context.injector());
        for (int i = 0; i < 300; ++i) {  // the list already shows ten pages
            Media m;
            m.id = i + 1;
            m.url = QStringLiteral("https://demo.lintra.test/g/%1.jpg").arg(i);
            model.galleryList.append(m);
        }
        GalleryUploads uploads(context.bus(), queues, store, *driver, model);
        state.ResumeTiming();
        GapWatch gaps;
        const auto start = std::chrono::steady_clock::now();
        std::optional<GalleryUploads::Picked> picked;
        runUntilDone([&](std::function<void()> done) {
            uploads.addFiles(files, {kClassId, 1, QDateTime::currentDateTime(), QStringLiteral("D1"), 501},
                             [&, done](const GalleryUploads::Picked& p) {
                                 picked = p;
                                 done();
                             });
        });
        total.add(msSince(start));
        stall.add(gaps.stopMs());
        if (!picked || !picked->queued || picked->added.size() != 200)
            failure = "the pictures were not queued";
        state.PauseTiming();
        driver.reset();  // the job stops; nothing is sent
        state.ResumeTiming();
    }
    char line[256];
    std::snprintf(line, sizeof line, "200 pictures queued at once over a list of 300; %d runs:", g_runs);
    g_summary.push_back(line);
    char figures[256];
    std::snprintf(figures, sizeof figures,
                  "  longest UI stall min %.2f median %.2f max %.2f ms | to queued min %.2f median %.2f ms", stall.min(),
                  stall.median(), stall.max(), total.min(), total.median());
    g_summary.push_back(figures);
    state.counters["stall_ms_max"] = stall.max();
    state.counters["stall_ms_median"] = stall.median();
    if (failure) {
        g_summary.push_back("  FAILED: " + *failure);
        state.SkipWithError("a queueing failed");
    }
}

// A server item whose picture and thumbnail already have their device copies.
Media shownItem(int id, int picture)
{
    Media m;
    m.id = id;
    m.teacherId = 501;
    m.fileType = QStringLiteral("Picture");
    m.url = QStringLiteral("https://demo.lintra.test/gallery/bench_%1.jpg").arg(picture);
    m.thumbnailUrl = m.url;
    m.createdDate = QStringLiteral("2026-03-01 10:00:00");
    m.no = id;
    return m;
}

bool writePictures(int count, int width, int height)
{
    for (int i = 0; i < count; ++i) {
        QImage picture(width, height, QImage::Format_RGB32);
        picture.fill(QColor::fromHsv(i * 37 % 360, 150, 220));
        const QString path = FileManager::getLocalFilePath(shownItem(0, i).url);
        QDir().mkpath(QFileInfo(path).absolutePath());
        if (!picture.save(path, "JPG"))
            return false;
    }
    return true;
}

struct GridSide {
    std::unique_ptr<ModuleScreen> screen;
    GalleryList* list = nullptr;
    explicit GridSide(int items)
    {
        screen = std::make_unique<ModuleScreen>(QStringLiteral("gallery"));
        list = new GalleryList(screen.get(), screen->mainGroup(), 0);
        screen->resize(640, 960);
        screen->show();
        QList<Media> all;
        for (int i = 0; i < items; ++i)
            all << shownItem(i + 1, i % 40);
        list->showMedia(all, items);
        QCoreApplication::processEvents();
    }
    // One step down and the repaint, in ms.
    double step(QImage& frame)
    {
        QElapsedTimer t;
        t.start();
        QScrollBar* bar = list->grid()->verticalScrollBar();
        bar->setValue(bar->value() + list->grid()->viewport()->height() / 4);
        list->grid()->viewport()->render(&frame);
        return double(t.nsecsElapsed()) / 1e6;
    }
};

void BM_GalleryGridScroll(benchmark::State& state)
{
    if (!writePictures(40, 320, 240)) {
        state.SkipWithError("cannot write the pictures");
        return;
    }
    Samples big, small;
    int bigCells = 0, smallCells = 0;
    long long bigKb = 0, smallKb = 0;
    for (auto _ : state) {
        GalleryThumbnails::clear();
        const long long before = statusKb("VmRSS:");
        GridSide a(2000);
        GridSide b(100);
        QImage frame(a.list->grid()->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
        for (int i = 0; i < 24; ++i) {
            big.add(a.step(frame));
            small.add(b.step(frame));
            // Thumbnails decoded meanwhile arrive as the app's loop would take them.
            QTest::qWait(2);
        }
        bigCells = a.list->grid()->cellWidgetCount();
        smallCells = b.list->grid()->cellWidgetCount();
        bigKb = smallKb = statusKb("VmRSS:") - before;
    }
    g_summary.push_back(compare(state, "grid scroll step + repaint", "frame", "ms", "2000", big, "100", small));
    char line[256];
    std::snprintf(line, sizeof line,
                  "  cell widgets 2000: %d, 100: %d | resident growth of both grids %lld kB | thumbnails cached %lld kB",
                  bigCells, smallCells, bigKb, GalleryThumbnails::cachedBytes() / 1024);
    g_summary.push_back(line);
    state.counters["cells_2000"] = bigCells;
    state.counters["cells_100"] = smallCells;
    (void)smallKb;
}

void BM_GalleryDetailsStep200(benchmark::State& state)
{
    if (!writePictures(200, 1280, 960)) {
        state.SkipWithError("cannot write the pictures");
        return;
    }
    Samples at20, at200;
    for (auto _ : state) {
        ModuleScreen screen(QStringLiteral("gallery"));
        auto* details = new GalleryDetails(&screen, screen.mainGroup(), 1);
        screen.resize(640, 960);
        screen.show();
        details->setTotal(200);
        for (int i = 0; i < 200; ++i) {
            details->setMedia(shownItem(i + 1, i));
            if (!QTest::qWaitFor([&] { return details->pictureLoaded() || details->loadFailed(); }, 10000) ||
                details->loadFailed()) {
                state.SkipWithError("a picture did not load");
                return;
            }
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            if (i == 19)
                at20.add(double(statusKb("VmRSS:")) / 1024.0);
        }
        at200.add(double(statusKb("VmRSS:")) / 1024.0);
    }
    g_summary.push_back(compare(state, "details resident memory", "rss", "MiB", "after200", at200, "after20", at20));
}

// ---- the disk busy beside the scroll

ThreadedServer* g_server = nullptr;
constexpr int kRemoteItems = 10000;

// Writes and syncs 4 MiB blocks to a file of its own until destroyed, so the disk the app
// writes to stays busy with writeback.
class DiskLoad {
public:
    explicit DiskLoad(const QString& path) : path_(QFile::encodeName(path))
    {
        thread_ = std::thread([this] { run(); });
    }
    ~DiskLoad()
    {
        stop_ = true;
        thread_.join();
        ::unlink(path_.constData());
    }
    long long syncs() const { return syncs_; }

private:
    void run()
    {
        const int fd = ::open(path_.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd < 0)
            return;
        const std::vector<char> block(4 << 20, 'd');
        long long at = 0;
        while (!stop_) {
            if (::pwrite(fd, block.data(), block.size(), at) < 0)
                break;
            ::fsync(fd);
            ++syncs_;
            at = (at + qint64(block.size())) % (64LL << 20);
        }
        ::close(fd);
    }
    QByteArray path_;
    std::atomic<bool> stop_{false};
    std::atomic<long long> syncs_{0};
    std::thread thread_;
};

// Runs the event loop for `ms`, turning all the while (QTest::qWait sleeps between turns,
// which would count as gaps).
void turnFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

bool turnUntil(const std::function<bool()>& done, int limitMs)
{
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > limitMs)
            return false;
        turnFor(5);
    }
    return true;
}

Media remoteItem(int id)
{
    Media m;
    m.id = id;
    m.teacherId = 501;
    m.fileType = QStringLiteral("Picture");
    m.url = g_server->baseUrl() + QStringLiteral("g/p_gallery_%1.jpg").arg(id);
    m.thumbnailUrl = g_server->baseUrl() + QStringLiteral("g/thumb_gallery_%1.jpg").arg(id);
    m.createdDate = QStringLiteral("2026-03-01 10:00:00");
    m.no = id;
    return m;
}

void dropDownloadedCopies()
{
    for (const char* folder : {".thumbdrive", ".viewed"})
        QDir(FileManager::folder({QString::fromLatin1(folder)})).removeRecursively();
    GalleryThumbnails::clear();
}

void BM_GalleryScrollDiskBusy(benchmark::State& state)
{
    constexpr int kSteps = 40;
    Samples gallery, floor;
    long long syncs = 0;
    int shown = 0;
    int turn = 0;
    for (auto _ : state) {
        state.PauseTiming();
        dropDownloadedCopies();
        state.ResumeTiming();
        // Beside the product folder, which may not exist yet: a path through it would not open,
        // and the run would have no load beside it.
        DiskLoad load(QDir::cleanPath(FileManager::productFolder() + QStringLiteral("/../bench-disk-load.bin")));
        inTurns(
            turn,
            [&] {
                ModuleScreen screen(QStringLiteral("gallery"));
                auto* list = new GalleryList(&screen, screen.mainGroup(), 0);
                screen.resize(640, 960);
                screen.show();
                QList<Media> all;
                for (int i = 0; i < kRemoteItems; ++i)
                    all << remoteItem(i + 1);
                list->showMedia(all, kRemoteItems);
                QCoreApplication::processEvents();
                GapWatch gaps;
                QScrollBar* bar = list->grid()->verticalScrollBar();
                for (int i = 0; i < kSteps; ++i) {
                    bar->setValue(bar->value() + list->grid()->viewport()->height() / 4);
                    turnFor(16);
                }
                // The last screen's downloads land while the loop keeps turning.
                turnUntil(
                    [&] {
                        for (int i = 0; i < kRemoteItems; ++i)
                            if (auto* cell = qobject_cast<GalleryItem*>(list->grid()->cellAt(i)); cell && !cell->thumbnailShown())
                                return false;
                        return true;
                    },
                    5000);
                gallery.add(gaps.stopMs());
                shown = 0;
                for (int i = 0; i < kRemoteItems; ++i)
                    if (auto* cell = qobject_cast<GalleryItem*>(list->grid()->cellAt(i)); cell && cell->thumbnailShown())
                        ++shown;
            },
            [&] {
                GapWatch gaps;
                for (int i = 0; i < kSteps; ++i)
                    turnFor(16);
                floor.add(gaps.stopMs());
            });
        syncs += load.syncs();
    }
    g_summary.push_back(compare(state, "longest UI gap, disk busy", "gap", "ms", "gallery", gallery, "loop", floor));
    char line[256];
    std::snprintf(line, sizeof line,
                  "  %d thumbnails shown on the last screen | %lld syncs of 4 MiB beside | gallery max %.2f ms", shown, syncs,
                  gallery.max());
    g_summary.push_back(line);
    state.counters["gap_gallery_max"] = gallery.max();
}

// ---- resident memory scrolled end to end

constexpr int kMemoryItems = 10000;

QString localPictureUrl(int id) { return QStringLiteral("https://demo.lintra.test/gallery/thumb_gallery_m%1.jpg").arg(id); }

bool writeDistinctPictures(int count)
{
    for (int i = 0; i < count; ++i) {
        const QString path = FileManager::getLocalFilePath(localPictureUrl(i));
        if (QFileInfo::exists(path))
            continue;
        QImage picture(200, 150, QImage::Format_RGB32);
        picture.fill(QColor::fromHsv(i * 37 % 360, 150, 220));
        QDir().mkpath(QFileInfo(path).absolutePath());
        if (!picture.save(path, "JPG", 60))
            return false;
    }
    return true;
}

// The child's run: the grid of `items` scrolled end to end; prints its resident memory.
int memoryChild(int items)
{
    ModuleScreen screen(QStringLiteral("gallery"));
    auto* list = new GalleryList(&screen, screen.mainGroup(), 0);
    screen.resize(640, 960);
    screen.show();
    QList<Media> all;
    for (int i = 0; i < items; ++i) {
        Media m = shownItem(i + 1, 0);
        m.url = m.thumbnailUrl = localPictureUrl(i);
        all << m;
    }
    list->showMedia(all, items);
    QCoreApplication::processEvents();
    QScrollBar* bar = list->grid()->verticalScrollBar();
    const auto screenShown = [&] {
        for (int i = 0; i < items; ++i)
            if (auto* cell = qobject_cast<GalleryItem*>(list->grid()->cellAt(i)); cell && !cell->thumbnailShown())
                return false;
        return true;
    };
    for (;;) {
        if (!QTest::qWaitFor(screenShown, 10000))
            return 2;
        if (bar->value() >= bar->maximum())
            break;
        bar->setValue(bar->value() + list->grid()->viewport()->height());
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    std::printf("rss_kb=%lld hwm_kb=%lld cached_kb=%lld\n", statusKb("VmRSS:"), statusKb("VmHWM:"),
                GalleryThumbnails::cachedBytes() / 1024);
    return 0;
}

std::optional<double> childRssMiB(int items)
{
    QProcess child;
    child.setProgram(QCoreApplication::applicationFilePath());
    child.setArguments({QStringLiteral("--memory-child=%1").arg(items)});
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start();
    if (!child.waitForFinished(120000) || child.exitCode() != 0)
        return std::nullopt;
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("rss_kb=(\\d+)")).match(QString::fromUtf8(child.readAllStandardOutput()));
    if (!m.hasMatch())
        return std::nullopt;
    return m.captured(1).toDouble() / 1024.0;
}

void BM_GalleryMemoryEndToEnd(benchmark::State& state)
{
    if (!writeDistinctPictures(kMemoryItems)) {
        state.SkipWithError("cannot write the pictures");
        return;
    }
    Samples big, small;
    int turn = 0;
    for (auto _ : state) {
        bool ok = true;
        inTurns(
            turn,
            [&] {
                const auto mib = childRssMiB(kMemoryItems);
                ok = ok && mib;
                big.add(mib.value_or(0));
            },
            [&] {
                const auto mib = childRssMiB(100);
                ok = ok && mib;
                small.add(mib.value_or(0));
            });
        if (!ok) {
            state.SkipWithError("a child run failed");
            return;
        }
    }
    g_summary.push_back(compare(state, "resident memory end to end", "rss", "MiB", "10000", big, "100", small));
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const int child = intArgument(argc, argv, "memory-child", 0);
#ifdef __GLIBC__
    // A memory child's heap is set up as the app's main sets up its own (two heaps in all),
    // before any thread starts.
    if (child)
        mallopt(M_ARENA_MAX, 2);
#endif
    // A memory child works in its parent's sandbox, on the pictures it wrote.
    std::optional<Sandbox> sandbox;  // the database files stay out of the real home folder
    if (!child)
        sandbox.emplace();
    QApplication app(argc, argv);
    ScreenManager::init(960, 640, 960, 640);
    if (child)
        return memoryChild(child);
    ThreadedServer server([](TestServer& s) {
        const QByteArray jpeg = [] {
            QImage picture(200, 150, QImage::Format_RGB32);
            picture.fill(QColor(120, 180, 90));
            QByteArray bytes;
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            picture.save(&buffer, "JPG", 80);
            return bytes;
        }();
        for (int i = 1; i <= kRemoteItems; ++i)
            s.serveFile(QStringLiteral("g/thumb_gallery_%1.jpg").arg(i), jpeg, 200, "image/jpeg");
    });
    g_server = &server;
    sandbox->makeApplicationFolder(server.baseUrl());
    AppConfig::loadNow();
    return runBenchmarks(argc, argv, g_runs, g_summary,
                         {{"BM_GalleryPageSave", BM_GalleryPageSave},
                          {"BM_GalleryPurge", BM_GalleryPurge},
                          {"BM_GalleryQueue200", BM_GalleryQueue200},
                          {"BM_GalleryGridScroll", BM_GalleryGridScroll},
                          {"BM_GalleryDetailsStep200", BM_GalleryDetailsStep200},
                          {"BM_GalleryScrollDiskBusy", BM_GalleryScrollDiskBusy},
                          {"BM_GalleryMemoryEndToEnd", BM_GalleryMemoryEndToEnd}});
}
