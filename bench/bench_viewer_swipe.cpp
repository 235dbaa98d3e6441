// Swiping through an event's gallery of cached pictures in the attachment viewer: 20, 200 and
// 400 items (the 200 device copies of 1600 x 1200 photos twice over), each swipe showing the
// next one. The viewer holds one decoded picture at a time, so the peak levels off.
//
// Reported per run: the peak resident memory of the process after the run (VmHWM; the 20 run
// goes first, so its figure is the peak of 20 pictures and the 200 run's that of 200), and per
// swipe the viewer's own work apart from the decode: the swipe's handling (mediator, new
// item, load started), then, once the decoded picture has arrived, the fit and one frame drawn.
// The decode itself (a worker thread) is reported on its own line.

#include "BenchMedia.h"
#include "attachments/AttachmentModel.h"
#include "core/files/AttachmentType.h"
#include "core/files/FileManager.h"
#include "support/Sandbox.h"
#include "viewer/AttachmentView.h"
#include "viewer/AttachmentViewMediator.h"
#include "viewer/PictureView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QTest>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr int MAX_PICTURES = 200;
const QSize PHOTO(1600, 1200);

QString pictureUrl(int i) { return QStringLiteral("http://media.example.com/c/event%1_gallery_1700000000.jpg").arg(i); }

void writeCachedPictures()
{
    const QImage photo = photoLikePicture(PHOTO);
    for (int i = 0; i < MAX_PICTURES; ++i) {
        const QString path = FileManager::getLocalFilePath(pictureUrl(i));
        QDir().mkpath(QFileInfo(path).absolutePath());
        photo.save(path, "JPEG", 85);
    }
}

double percentile(std::vector<double> v, double q)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(std::llround(q * double(v.size() - 1))))];
}

void BM_SwipeCachedPictures(benchmark::State& state)
{
    const int pictures = int(state.range(0));
    QList<Attachment> list;
    for (int i = 0; i < pictures; ++i) {
        Attachment a;
        a.id = 1000 + i;  // past MAX_PICTURES the same files again, as new items
        a.type = AttachmentType::PICTURE;
        a.url = pictureUrl(i % MAX_PICTURES);
        a.isEventGallery = true;
        a.no = i + 1;
        list.append(a);
    }
    std::vector<double> handling, showing, decoding;
    for (auto _ : state) {
        QWidget window;
        window.resize(640, 960);
        window.show();
        AttachmentModel model;
        model.attachments = list;
        model.selectedAttachmentSequence = 0;
        auto* view = new AttachmentView;
        view->setAttachment(list[0]);
        view->setTotal(pictures);
        view->openOver(&window);
        new AttachmentViewMediator(view, model);
        if (!QTest::qWaitFor([&] { return view->attachmentLoaded(); }, 10000)) {
            state.SkipWithError("the first picture did not load");
            return;
        }
        QImage frame(view->size(), QImage::Format_ARGB32_Premultiplied);
        for (int i = 1; i < pictures; ++i) {
            QElapsedTimer t;
            t.start();
            view->swipe(-200);
            handling.push_back(double(t.nsecsElapsed()) / 1e6);
            t.restart();
            while (!view->attachmentLoaded())
                QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
            decoding.push_back(double(t.nsecsElapsed()) / 1e6);
            t.restart();
            view->pictureView()->fit(0, false);
            view->render(&frame);
            showing.push_back(double(t.nsecsElapsed()) / 1e6);
            // What the viewer let go of is deleted as the app's own event loop would.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        view->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    std::vector<double> total(handling.size());
    for (size_t i = 0; i < total.size(); ++i)
        total[i] = handling[i] + showing[i];
    state.counters["peak_rss_MiB"] = double(statusKb("VmHWM:")) / 1024.0;
    state.counters["rss_after_MiB"] = double(statusKb("VmRSS:")) / 1024.0;
    state.counters["swipe_ms_median"] = percentile(total, 0.5);
    state.counters["swipe_ms_p99"] = percentile(total, 0.99);
    state.counters["swipe_ms_max"] = percentile(total, 1.0);
    state.counters["decode_ms_median"] = percentile(decoding, 0.5);
    std::printf(
        "%d pictures: peak RSS %.1f MiB | swipe without decode median %.2f ms, p99 %.2f, max %.2f | decode median %.1f ms\n",
        pictures, double(statusKb("VmHWM:")) / 1024.0, percentile(total, 0.5), percentile(total, 0.99), percentile(total, 1.0),
        percentile(decoding, 0.5));
}

}  // namespace

BENCHMARK(BM_SwipeCachedPictures)
    ->Arg(20)
    ->Arg(200)
    ->Arg(MAX_PICTURES * 2)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    Sandbox sandbox;  // the copies go to a throw-away documents folder
    QApplication app(argc, argv);
    writeCachedPictures();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
