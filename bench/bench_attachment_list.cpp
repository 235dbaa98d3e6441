// The composer's attachment list opened with 50 stored pictures against 5, their thumbnails
// taken from cached files (2000 x 1500 JPEGs in the device folders). As in the composers, the
// list sits in a scroll area of the screen's size, shown and empty; opening is the rows given,
// laid out and painted, and every thumbnail decoded and drawn. Measured: the time that takes
// (per attachment, runs of both sizes interleaved) and the longest time the UI thread did not
// turn meanwhile (a 1 ms timer; giving the rows counts, as the composer does it in one go).
// Memory: the peak resident growth of an opening of 50, and the bytes the rows keep of their
// thumbnails, which are decoded at the size they are drawn, not whole.
//
//   bench_attachment_list [--runs=N] [benchmark options]    N runs of each size (default 20)
#include "BenchLoop.h"
#include "BenchStats.h"

#include "attachments/rows/AttachmentContainer.h"
#include "attachments/rows/AttachmentItem.h"
#include "core/graphics/UIAtlas.h"
#include "core/files/FileManager.h"
#include "core/util/ScreenManager.h"
#include "support/Sandbox.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QScrollArea>

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

int g_runs = 20;
std::vector<std::string> g_summary;

// n stored pictures whose device copies are already cached.
QList<Attachment> cachedPictures(int n)
{
    QImage big(2000, 1500, QImage::Format_RGB32);
    QList<Attachment> out;
    for (int i = 0; i < n; ++i) {
        const QString url = QStringLiteral("http://127.0.0.1:9/media/D1/photo%1.jpg").arg(i);
        const QString path = FileManager::getLocalFilePath(url);
        if (!QFileInfo::exists(path)) {
            big.fill(QColor::fromHsv((i * 37) % 360, 160, 220));
            QPainter(&big).drawText(100, 100, QString::number(i));
            QDir().mkpath(QFileInfo(path).path());
            big.save(path, "JPEG", 85);
        }
        out << Attachment::fromServer(
            {{"id", 100 + i}, {"url", url}, {"fileType", "Picture"}, {"fileTitle", QStringLiteral("Photo %1.jpg").arg(i)}});
    }
    return out;
}

struct Opening {
    double ms = 0;
    double longestStretchMs = 0;
    qint64 thumbnailBytes = 0;
};

// Gives a shown, empty list these attachments and waits until every thumbnail is drawn; the
// list is made before the time and freed after it.
Opening open(const QList<Attachment>& list)
{
    Opening out;
    auto area = std::make_unique<QScrollArea>();
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->resize(ScreenManager::px(640), ScreenManager::px(960));
    auto* container = new AttachmentContainer;
    area->setWidget(container);
    area->show();
    QCoreApplication::processEvents();
    const auto drawn = [&] {
        for (const AttachmentItem* row : container->rows())
            if (row->thumbnail().isNull())
                return false;
        return true;
    };
    GapWatch gaps;
    const auto start = std::chrono::steady_clock::now();
    container->addExistingAttachments(list, true);
    while (!drawn())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    QCoreApplication::processEvents();  // the last thumbnail's painting
    out.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    out.longestStretchMs = gaps.stopMs();
    for (const AttachmentItem* row : container->rows())
        out.thumbnailBytes += row->attachment().thumbPhoto.sizeInBytes() + row->thumbnail().toImage().sizeInBytes();
    area.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return out;
}

void BM_OpenAttachmentList(benchmark::State& state)
{
    const QList<Attachment> few = cachedPictures(5);
    const QList<Attachment> many = cachedPictures(50);
    open(few);  // the first list loads the fonts and the decoders
    Samples perItemFew, perItemMany, totalFew, totalMany, stretchFew, stretchMany;
    qint64 bytesMany = 0;
    int i = 0;
    for (auto _ : state) {
        const bool manyFirst = i++ % 2;
        if (manyFirst) {
            const Opening o = open(many);
            totalMany.add(o.ms);
            stretchMany.add(o.longestStretchMs);
            perItemMany.add(o.ms / 50);
            bytesMany = o.thumbnailBytes;
        }
        const Opening f = open(few);
        totalFew.add(f.ms);
        stretchFew.add(f.longestStretchMs);
        perItemFew.add(f.ms / 5);
        if (!manyFirst) {
            const Opening o = open(many);
            totalMany.add(o.ms);
            stretchMany.add(o.longestStretchMs);
            perItemMany.add(o.ms / 50);
            bytesMany = o.thumbnailBytes;
        }
    }
    const qint64 before = statusKb("VmRSS:");
    resetPeak();
    open(many);
    const qint64 peakKb = statusKb("VmHWM:") - before;
    // One whole 2000 x 1500 picture is 11,719 kB; fifty of them would be 586 MB.
    state.counters["peak_growth_kB_50"] = double(peakKb);
    state.counters["thumbnail_kB_per_item"] = double(bytesMany) / 50 / 1024;
    char line[200];
    std::snprintf(line, sizeof line, "%d runs of each:", g_runs);
    g_summary.push_back(line);
    g_summary.push_back(compare(state, "  open, per attachment", "per_item_ms", "ms", "50", perItemMany, "5", perItemFew));
    g_summary.push_back(compare(state, "  open, whole list", "open_ms", "ms", "50", totalMany, "5", totalFew));
    g_summary.push_back(compare(state, "  longest UI stretch", "stretch_ms", "ms", "50", stretchMany, "5", stretchFew));
    std::snprintf(line, sizeof line,
                  "  memory: peak growth of an opening of 50: %lld kB; thumbnails kept: %.1f kB per attachment",
                  static_cast<long long>(peakKb), double(bytesMany) / 50 / 1024);
    g_summary.push_back(line);
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    Sandbox sandbox;
    QApplication app(argc, argv);
    ScreenManager::init(1920, 1080, 960, 640);
    // The app has its graphics sheet before any composer opens: the rows draw their real
    // delete buttons.
    if (!UIAtlas::assetBase().loadSheetNow(UIAtlas::SHEET_NAME)) {
        std::fprintf(stderr, "the graphics sheet was not found\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    g_runs = intArgument(argc, argv, "runs", g_runs);
    benchmark::RegisterBenchmark("BM_OpenAttachmentList", BM_OpenAttachmentList)
        ->Iterations(g_runs)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (!g_summary.empty()) {
        std::printf("\nOpening the composer's attachment list, 50 pictures against 5; medians and mins:\n");
        for (const std::string& line : g_summary)
            std::printf("%s\n", line.c_str());
    }
    return 0;
}
