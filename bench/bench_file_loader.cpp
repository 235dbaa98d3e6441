// Loading a screenful of cached pictures: 200 device copies of 1600 x 1200 photos, each
// through its own FileLoader as the rows of a list do, until every one has reported.
// "Display" decodes straight to a 240 x 240 box (QImageReader::setScaledSize); "FullSize"
// decodes them whole, for comparison.

#include "BenchMedia.h"
#include "core/files/FileEvent.h"
#include "core/files/FileLoader.h"
#include "core/files/FileManager.h"
#include "support/Sandbox.h"

#include <QApplication>
#include <QEventLoop>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int PICTURES = 200;
const QSize PHOTO(1600, 1200);
const QSize DISPLAY_BOX(240, 240);

// Used both to place the device copy and to ask for it, so each load finds the file written for
// it.
QString pictureUrl(int i) { return QStringLiteral("http://media.example.com/c/photo%1_message_1700000000.jpg").arg(i); }

void writeCachedPictures()
{
    const QImage photo = photoLikePicture(PHOTO);
    for (int i = 0; i < PICTURES; ++i) {
        const QString path = FileManager::getLocalFilePath(pictureUrl(i));
        // QImage::save does not create missing folders.
        QDir().mkpath(QFileInfo(path).absolutePath());
        photo.save(path, "JPEG", 85);
    }
}

void loadAll(benchmark::State& state, const QSize& box)
{
    // Summed over all iterations, in 64 bits: 200 whole photos are 384,000,000 pixels, so a 32-bit
    // int would overflow in the sixth iteration.
    qint64 pixels = 0;
    for (auto _ : state) {
        // Holds the loaders until all have reported. Making and destroying them is part of the
        // time measured.
        std::vector<std::unique_ptr<FileLoader>> loaders;
        int reported = 0;
        QEventLoop loop;
        for (int i = 0; i < PICTURES; ++i) {
            auto loader = std::make_unique<FileLoader>();
            loader->setDecodeSize(box);
            loader->listen<FileEvent>(FileEvent::FILE_LOAD_COMPLETE, &loop, [&](const FileEvent& e) {
                const QImage img = e.picture();
                pixels += qint64(img.width()) * img.height();
                if (++reported == PICTURES)
                    loop.quit();
            });
            // An error counts as a report too; otherwise the loop would wait forever for the
            // missing one.
            loader->listen<FileEvent>(FileEvent::FILE_LOAD_ERROR, &loop, [&](const FileEvent&) {
                state.SkipWithError("a cached picture failed to load");
                if (++reported == PICTURES)
                    loop.quit();
            });
            loader->load(pictureUrl(i));
            loaders.push_back(std::move(loader));
        }
        // Loaders may report during load itself. If all have done so, quit was called before the
        // loop ran and would have no effect on a later exec, so the wait is skipped.
        if (reported < PICTURES)
            loop.exec();
    }
    state.counters["pictures/s"] = benchmark::Counter(double(PICTURES) * state.iterations(), benchmark::Counter::kIsRate);
    // The mean decoded size, which shows whether the box took effect: whole photos give 1600 x
    // 1200 = 1,920,000. The max keeps the divisor above zero when no iteration ran.
    state.counters["px/picture"] =
        double(pixels) / (double(PICTURES) * std::max<benchmark::IterationCount>(1, state.iterations()));
}

void BM_Load200CachedPictures_Display(benchmark::State& state) { loadAll(state, DISPLAY_BOX); }
// A default QSize is invalid, which here stands for no box.
void BM_Load200CachedPictures_FullSize(benchmark::State& state) { loadAll(state, QSize()); }

}

BENCHMARK(BM_Load200CachedPictures_Display)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Load200CachedPictures_FullSize)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv)
{
    // Qt reads the platform when QApplication is constructed, so this has to come before it.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    Sandbox sandbox;  // the copies go to a throw-away documents folder
    QApplication app(argc, argv);
    // Written once, after the sandbox is in place and outside the timed loops.
    writeCachedPictures();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
