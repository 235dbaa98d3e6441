// Doodle thumbnails as a work list makes them: each work's page 0 rendered in thumbnail mode
// through the shared loading queue (20 loads at once) from a loopback server, then drawn into a
// 226 x 160 picture. "FirstFifteen" times the first screenful (15 works of 4 pictures each,
// every file fetched over loopback); "KeptThumbnails" holds 300 such pictures and reports their
// bytes and the process's memory.

#include "BenchStats.h"

#include "core/config/AppConfig.h"
#include "doodle/ScribbetContent.h"
#include "support/Sandbox.h"
#include "BenchServer.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPainter>
#include <QScopeGuard>
#include <QThread>
#include <QTimer>

#include <benchmark/benchmark.h>

using namespace orvuDoodlePlay;

namespace {

constexpr int kVisible = 15;
// Filled in batches of kVisible, 300 / 15 = 20 of them. A number that is not a multiple of 15
// would be overshot: 310 would hold 315.
constexpr int kKept = 300;
const QSize kThumb(226, 160);

QByteArray picture(int i)
{
    QImage image(320, 240, QImage::Format_RGB32);
    // 37 and 71 share no factor with 360, so the 240 pictures served all differ in both hues;
    // picture 10 gets the ground hue 370 % 360 = 10.
    image.fill(QColor::fromHsv((i * 37) % 360, 120, 230));
    QPainter p(&image);
    p.setBrush(QColor::fromHsv((i * 71) % 360, 200, 180));
    p.drawEllipse(QRectF(40, 40, 200, 150));
    p.end();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

QByteArray work(const QString& base, int n)
{
    QString page =
        QStringLiteral("<background><graphic><fileName>%1pic%2_0.png</fileName></graphic></background>").arg(base).arg(n);
    // Each arg call fills the lowest marker left, so the order base, n, k, x matters. k lands in
    // both the file name and the depth, and x runs 290, 430, 570.
    for (int k = 1; k < 4; ++k)
        page += QStringLiteral(
                    "<graphic><fileName>%1pic%2_%3.png</fileName><x>%4</x><y>120</y><width>150</width><height>110</height>"
                    "<depth>%3</depth></graphic>")
                    .arg(base)
                    .arg(n)
                    .arg(k)
                    .arg(150 + 140 * k);
    page += QStringLiteral("<text><name>Work %1</name><x>200</x><y>30</y><width>300</width><size>30</size></text>").arg(n);
    return (QStringLiteral("<work><content><page>") + page +
            QStringLiteral("</page><page><text>2</text></page></content></work>"))
        .toUtf8();
}

// Renders page 0 of the works [from, from + count) and hands back their pictures.
std::vector<QImage> thumbnails(const QString& base, int from, int count)
{
    // Sized up front so that each work fills its own slot whatever the order of arrival. The slot
    // of a work that never reports stays a null image.
    std::vector<QImage> out(count);
    std::vector<std::unique_ptr<ScribbetContent>> contents;
    int done = 0;
    QEventLoop loop;
    for (int i = 0; i < count; ++i) {
        // Numbers wrap at the 60 works served, so index 75 asks for work15.xml again.
        auto c = std::make_unique<ScribbetContent>(nullptr, base + QStringLiteral("work%1.xml").arg((from + i) % 60), base,
                                                   "eblog", true, kThumb.width(), kThumb.height());
        ScribbetContent* raw = c.get();
        // A failure counts towards done as well, so one failed work does not hold the loop until
        // the time limit. raw outlives the move below, which hands over the pointer and leaves the
        // object in place.
        for (const QString& t : {ScribbetContentEvent::COMPLETE, ScribbetContentEvent::FAILED})
            raw->listen<ScribbetContentEvent>(t, &loop, [&, raw, i](const ScribbetContentEvent& e) {
                out[i] = ScribbetContent::renderPicture(e.contents, QSizeF(raw->width(), raw->height()));
                if (++done == count)
                    loop.quit();
            });
        contents.push_back(std::move(c));
    }
    // Started only after every content has its listeners, so no report can be missed.
    for (auto& c : contents)
        c->init();
    // Ends the wait after 30 seconds if some work never reports. With the loop as its context, the
    // timer is dropped when the loop is destroyed.
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    loop.exec();
    for (auto& c : contents) {
        ScribbetLoader::cleanByName(c->loaderName());
        c->clean();
    }
    return out;
}

struct Server {
    // The XML holds absolute picture addresses, so this base, the served paths and base() below
    // must agree. n * 4 + k gives each picture its own number: work 2, picture 3 is 11.
    ThreadedServer threaded{[](TestServer& server) {
        const QString base = server.baseUrl() + QStringLiteral("works/");
        for (int n = 0; n < 60; ++n) {
            server.serveFile(QStringLiteral("works/work%1.xml").arg(n), work(base, n), 200, "text/xml");
            for (int k = 0; k < 4; ++k)
                server.serveFile(QStringLiteral("works/pic%1_%2.png").arg(n).arg(k), picture(n * 4 + k), 200, "image/png");
        }
    }};
    QString base() const { return threaded.baseUrl() + QStringLiteral("works/"); }
};

// Points at the Server on main's stack, and must be set before the benchmarks run.
Server* gServer = nullptr;

void BM_FirstFifteen(benchmark::State& state)
{
    for (auto _ : state) {
        const std::vector<QImage> pictures = thumbnails(gServer->base(), 0, kVisible);
        for (const QImage& p : pictures)
            if (p.isNull())
                state.SkipWithError("a thumbnail did not arrive");
    }
}

void BM_KeptThumbnails(benchmark::State& state)
{
    for (auto _ : state) {
        resetPeak();
        const long long before = statusKb("VmRSS:");
        std::vector<QImage> kept;
        for (int from = 0; from < kKept; from += kVisible)
            for (QImage& p : thumbnails(gServer->base(), from, kVisible))
                kept.push_back(std::move(p));
        // Summed while kept still holds every picture, as the memory readings below need. At 4
        // bytes a pixel, 300 pictures of 226 x 160 come to about 41.4 MiB.
        qint64 bytes = 0;
        for (const QImage& p : kept)
            bytes += p.sizeInBytes();
        state.counters["thumbnails"] = double(kept.size());
        state.counters["picture_MiB"] = double(bytes) / (1024.0 * 1024.0);
        state.counters["rss_growth_MiB"] = double(statusKb("VmRSS:") - before) / 1024.0;
        state.counters["peak_rss_MiB"] = double(statusKb("VmHWM:")) / 1024.0;
    }
}

}  // namespace

// Wall time is used because much of the work is waiting for the server and loader, which the main
// thread's CPU time would leave out.
BENCHMARK(BM_FirstFifteen)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_KeptThumbnails)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    Sandbox sandbox;
    QApplication app(argc, argv);
    Server server;
    gServer = &server;
    // The folder is made with the server's address, so the server comes first and the
    // configuration is loaded last.
    sandbox.makeApplicationFolder(server.threaded.baseUrl());
    AppConfig::loadNow();
    ScribbetLoader::init(ScribbetLoader::DEFAULT_CONNECTIONS);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    ScribbetLoader::clean();
    return 0;
}
