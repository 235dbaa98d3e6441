// The players' two timings: the first page of a three-page theme book (work, theme and page
// descriptions, a 1280 x 800 picture and a sound, answered at once by the fake downloads, so
// what is measured is the player's own reading, decoding and building), and the lateness of
// the music scheduler's items against their 20 ms units on the system's timers.
#include "BenchStats.h"

#include "players/MusicScheduler.h"
#include "players/OrvuBookPlayView.h"
#include "players/PageTemplate.h"
#include "support/fakes/FakePlayerServices.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

// The trailing slash matters, because serve() appends file names straight to this, as in kBase +
// "farm.xml", and the benchmark passes the same string as themeBase.
const QString kBase = QStringLiteral("http://works.test/theme/");

// The drawing depends on the seed alone, so every run of the program decodes the same three
// pictures.
QByteArray picture(int seed)
{
    QImage image(1280, 800, QImage::Format_RGB32);
    // The remainder keeps the hue inside the 0 to 359 that fromHsv accepts: seed 3 gives 210, and
    // a seed of 6 would wrap from 420 to 60.
    image.fill(QColor::fromHsv(seed * 70 % 360, 120, 230));
    QPainter p(&image);
    for (int i = 0; i < 60; ++i) {
        p.setBrush(QColor::fromHsv((seed * 70 + i * 13) % 360, 200, 200));
        p.drawEllipse(QPointF((i * 97) % 1280, (i * 53) % 800), 40 + i % 30, 30 + i % 20);
    }
    // The painter has to let go of the image before it is saved, or drawing could still be pending
    // on it.
    p.end();
    QByteArray bytes;
    QBuffer b(&bytes);
    b.open(QIODevice::WriteOnly);
    // A buffer has no file suffix to tell the format by, so it is named here.
    image.save(&b, "PNG");
    return bytes;
}

// Bodies are keyed by full URL, so these keys have to agree with workUrl and themeBase in
// BM_BookFirstPage, and the code "farm" with the name farm.xml.
void serve(FakeContentFetcher& f)
{
    f.bodies[QStringLiteral("http://works.test/work.xml")] =
        "<work><info><code>farm</code></info><content><page><number>1</number><recording><file>r1.mp3</file>"
        "</recording></page></content></work>";
    QByteArray theme = "<theme><id>1</id><code>farm</code><content>";
    for (int i = 1; i <= 3; ++i)
        theme += QStringLiteral("<page number=\"%1\"><template>1</template><xmlFile>p%1.xml</xmlFile></page>").arg(i).toUtf8();
    f.bodies[kBase + "farm.xml"] = theme + "</content></theme>";
    for (int i = 1; i <= 3; ++i) {
        f.bodies[kBase + QStringLiteral("p%1.xml").arg(i)] =
            QStringLiteral("<page><background>bg%1.png</background><audio>n%1.mp3</audio></page>").arg(i).toUtf8();
        f.bodies[kBase + QStringLiteral("bg%1.png").arg(i)] = picture(i);
    }
}

void BM_BookFirstPage(benchmark::State& state)
{
    // Filled once, outside the loop, so drawing and encoding the pictures stays out of the
    // samples; it also outlives each player that uses its services.
    FakePlayerWorld world;
    serve(world.fetcher);
    Samples ms;
    for (auto _ : state) {
        QGraphicsScene scene;
        orvu::OrvuBookPlayView::Options o;
        o.workUrl = QStringLiteral("http://works.test/work.xml");
        o.themeBase = kBase;
        o.recordingBase = QStringLiteral("http://works.test/rec/");
        o.width = 1280;
        o.height = 800;
        auto* player = new orvu::OrvuBookPlayView(o, world.services());
        // Started after the player is constructed: the samples cover the time from addItem until
        // pageTemplate() is non-null.
        QElapsedTimer t;
        t.start();
        scene.addItem(player);
        // AllEvents returns when nothing is pending instead of waiting, so the count of 10,000
        // turns bounds this loop even if no page comes.
        for (int i = 0; i < 10000 && !player->pageTemplate(); ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        const double elapsed = t.nsecsElapsed() / 1e6;
        if (!player->pageTemplate()) {
            state.SkipWithError("the first page did not show");
            delete player;
            return;
        }
        ms.add(elapsed);
        // Deleting the item takes it out of the scene, so the scene's own destructor does not
        // delete it again.
        delete player;
    }
    state.counters["first_page_ms_min"] = ms.min();
    state.counters["first_page_ms_median"] = ms.median();
    char line[160];
    std::snprintf(line, sizeof line, "3-page book, first page: min %.2f median %.2f max %.2f ms (%d)", ms.min(), ms.median(),
                  ms.max(), ms.count());
    state.SetLabel(line);
}
BENCHMARK(BM_BookFirstPage)->Unit(benchmark::kMillisecond)->Iterations(20);

// 60 items one 20 ms unit apart, as a melody of sixteenths would be; each item notes how late
// it ran against its moment from the start.
void BM_MusicSchedulerJitter(benchmark::State& state)
{
    orvu::PlayerClock* clock = orvu::PlayerServices::standard().clock;
    constexpr int kItems = 60;
    Samples lateMs;
    for (auto _ : state) {
        orvu::music::MusicScheduler scheduler(clock);
        QElapsedTimer since;
        QEventLoop loop;
        int ran = 0;
        std::vector<std::pair<qint64, std::function<void()>>> items;
        // Item 59 is due at 59 x 20 = 1180 ms, so one iteration lasts about 1.2 s. The index is
        // captured by value; the rest are references into this frame, which loop.exec() keeps
        // alive.
        for (int i = 0; i < kItems; ++i)
            items.emplace_back(qint64(i) * 20, [&, i] {
                // Item 10 is due at 200 ms, so running at 203.4 ms adds a sample of 3.4; an early
                // item would add a negative one.
                lateMs.add(since.nsecsElapsed() / 1e6 - i * 20.0);
                if (++ran == kItems)
                    loop.quit();
            });
        // Started just before the scheduler, so any delay inside start() counts as lateness too.
        since.start();
        scheduler.start(std::move(items));
        loop.exec();
    }
    state.counters["late_ms_median"] = lateMs.median();
    state.counters["late_ms_max"] = lateMs.max();
    char line[160];
    std::snprintf(line, sizeof line, "items against 20 ms units: late min %.2f median %.2f max %.2f ms (%d)", lateMs.min(),
                  lateMs.median(), lateMs.max(), lateMs.count());
    state.SetLabel(line);
}
// Five iterations of 60 items give 300 samples.
BENCHMARK(BM_MusicSchedulerJitter)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv)
{
    // Qt picks its platform plugin while QApplication is constructed, so this has to come first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
