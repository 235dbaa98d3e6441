// A 1 MB post in the rich text display, opened (text set, laid out at the phone's width, first
// frame painted) in one call on the UI thread, so its time is also the longest gap the UI
// has: an ordinary post, and one long run without a space (a hostile server's text). The floor
// is Qt alone: a bare QTextDocument laying out and painting the display's first part as plain
// text, which is the least the display can do for it. Each run opens the three interleaved,
// the first of them changing each run.
//
//   bench_text_display [--runs=N] [benchmark options]    N runs of each (default 20)
#include "BenchStats.h"

#include "core/config/AppConfig.h"
#include "core/util/ScreenManager.h"
#include "support/Sandbox.h"
#include "view/ui/custom/text/TextDisplay.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTextBrowser>
#include <QTextDocument>

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

int g_runs = 20;
std::vector<std::string> g_summary;
constexpr qsizetype MB = 1024 * 1024 / 2;  // characters of a 1 MB text (two bytes each)

QString ordinaryPost()
{
    const QString paragraph = QStringLiteral(
        "Dear parents, our *excursion* to the zoo is on Monday 5th April 2021, please reply by 3/4/21.\n"
        "# Bring a water bottle and a hat; details at www.lintra-school.example/trips/zoo.\n\n");
    QString post;
    while (post.size() < MB)
        post += paragraph;
    return post.left(MB);
}

double since(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Opens the text in a display at the phone's width and paints its first frame.
double displayMs(const QString& text, QImage& frame)
{
    const auto start = std::chrono::steady_clock::now();
    auto display = std::make_unique<TextDisplay>(ScreenManager::px(24), true, ScreenManager::px(10));
    display->resize(ScreenManager::px(640), ScreenManager::px(200));
    display->setText(text);
    display->resize(ScreenManager::px(640), display->heightForWidth(ScreenManager::px(640)));
    QPainter p(&frame);
    display->field()->render(&p, {}, QRegion(frame.rect()));
    p.end();
    const double ms = since(start);
    display.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return ms;
}

// Qt alone: a plain document of the same first part, laid out at that width and painted.
double floorMs(const QString& text, QImage& frame)
{
    const auto start = std::chrono::steady_clock::now();
    QTextDocument doc;
    doc.setPlainText(text.left(TextDisplay::SHOWN_CHARS));
    doc.setTextWidth(ScreenManager::px(620));
    benchmark::DoNotOptimize(doc.size());
    QPainter p(&frame);
    doc.drawContents(&p, QRectF(frame.rect()));
    p.end();
    return since(start);
}

void BM_OpenLongText(benchmark::State& state)
{
    const QString ordinary = ordinaryPost();
    const QString unbroken(MB, QLatin1Char('A'));
    QImage frame(ScreenManager::px(640), ScreenManager::px(960), QImage::Format_ARGB32_Premultiplied);
    displayMs(ordinary, frame);  // the first display loads the fonts
    Samples ordinaryMs, unbrokenMs, floor;
    int i = 0;
    for (auto _ : state) {
        const int first = i++ % 3;
        for (int k = 0; k < 3; ++k)
            switch ((first + k) % 3) {
            case 0:
                ordinaryMs.add(displayMs(ordinary, frame));
                break;
            case 1:
                unbrokenMs.add(displayMs(unbroken, frame));
                break;
            default:
                floor.add(floorMs(ordinary, frame));
            }
    }
    char line[128];
    std::snprintf(line, sizeof line, "%d runs of each (target: 100 ms to open; the open is the UI's gap):", g_runs);
    g_summary.push_back(line);
    g_summary.push_back(compare(state, "  1 MB ordinary post", "ordinary_ms", "ms", "display", ordinaryMs, "qt", floor));
    g_summary.push_back(compare(state, "  1 MB without a space", "unbroken_ms", "ms", "display", unbrokenMs, "qt", floor));
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    Sandbox sandbox;
    QApplication app(argc, argv);
    sandbox.makeApplicationFolder();
    AppConfig::loadNow();
    ScreenManager::init(1920, 1080, 960, 640);
    benchmark::Initialize(&argc, argv);
    g_runs = intArgument(argc, argv, "runs", g_runs);
    benchmark::RegisterBenchmark("BM_OpenLongText", BM_OpenLongText)
        ->Iterations(g_runs)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (!g_summary.empty()) {
        std::printf("\nOpening a 1 MB text in the display against Qt's plain layout of its first part; mins and medians:\n");
        for (const std::string& line : g_summary)
            std::printf("%s\n", line.c_str());
    }
    return 0;
}
