// Opening a message thread and scrolling it, with 50 and with 2,000 messages. Opening (the
// thread set on the panel, shown, its first layout done) is measured at both sizes
// interleaved, run by run; then one scroll step down the column. The panel builds its message
// blocks a batch at a time, so both cost about the same at both sizes.
//
//   bench_message_thread [--runs=N] [benchmark options]    N runs of each size (default 20)
#include "BenchStats.h"

#include "core/config/AppConfig.h"
#include "core/util/ScreenManager.h"
#include "messages/MessageConversations.h"
#include "support/Sandbox.h"
#include "view/ui/custom/base/ViewBase.h"

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

int g_runs = 20;
std::vector<std::string> g_summary;

Communication threadOf(int n)
{
    Communication t;
    t.id = 1;
    t.childId = 21;
    t.theme = QStringLiteral("A long thread");
    QList<Message> messages;
    messages.reserve(n);
    for (int i = 0; i < n; ++i) {
        Message m;
        m.id = 1000 + i;
        m.senderId = i % 2 ? 501 : 21;
        m.senderName = i % 2 ? QStringLiteral("Ms Tan") : QStringLiteral("Parent");
        m.sentDate = QStringLiteral("2024-05-01 10:%1:00").arg(i % 60, 2, 10, QChar('0'));
        m.content = QStringLiteral("Message %1: see you on 3 May 2024 at the gate, and bring the form.").arg(i);
        m.approved = 1;
        messages.append(m);
    }
    t.messages = messages;
    return t;
}

struct Panel {
    Panel()
    {
        screen.resize(ScreenManager::px(640), ScreenManager::px(960));
        group = new QWidget(&screen);
        new QVBoxLayout(group);
        panel = new MessageConversations(&screen, group, 1);
        panel->userId = 501;
        group->resize(screen.size());
        panel->resize(screen.size());
        screen.show();
    }
    ViewBase screen;
    QWidget* group;
    MessageConversations* panel;
};

double openMs(const Communication& thread)
{
    const auto start = std::chrono::steady_clock::now();
    auto p = std::make_unique<Panel>();
    p->panel->setCommunication(thread);
    QCoreApplication::processEvents();
    benchmark::DoNotOptimize(p->panel->items().size());
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    p.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return ms;
}

void BM_OpenThread(benchmark::State& state)
{
    const Communication few = threadOf(50);
    const Communication many = threadOf(2000);
    openMs(few);  // the first panel made loads the style and the fonts
    Samples openFew, openMany;
    int i = 0;
    for (auto _ : state) {
        const bool manyFirst = i++ % 2;
        if (manyFirst)
            openMany.add(openMs(many));
        openFew.add(openMs(few));
        if (!manyFirst)
            openMany.add(openMs(many));
    }
    char line[128];
    std::snprintf(line, sizeof line, "%d runs of each:", g_runs);
    g_summary.push_back(line);
    g_summary.push_back(compare(state, "  open", "open_ms", "ms", "2000", openMany, "50", openFew));
}

// One finger step down the column of the first batch (a step that reaches its end builds the
// next batch, as scrolling does).
void BM_ScrollStep(benchmark::State& state)
{
    Panel p;
    p.panel->setCommunication(threadOf(int(state.range(0))));
    QCoreApplication::processEvents();
    QScrollBar* bar = p.panel->scroller()->verticalScrollBar();
    const int step = ScreenManager::px(37);
    int value = 0;
    for (auto _ : state) {
        value += step;
        if (value > std::min(bar->maximum(), ScreenManager::px(3000)))
            value = 0;
        bar->setValue(value);
        QCoreApplication::processEvents();
    }
    state.counters["blocks"] = p.panel->items().size();
}

}  // namespace

BENCHMARK(BM_ScrollStep)->Arg(50)->Arg(2000)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    Sandbox sandbox;
    QApplication app(argc, argv);
    ScreenManager::init(1920, 1080, 960, 640);
    AppConfig::loadNow();
    benchmark::Initialize(&argc, argv);
    g_runs = intArgument(argc, argv, "runs", g_runs);
    benchmark::RegisterBenchmark("BM_OpenThread", BM_OpenThread)->Iterations(g_runs)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (!g_summary.empty()) {
        std::printf("\nOpening a thread, 2,000 messages against 50; medians and mins:\n");
        for (const std::string& line : g_summary)
            std::printf("%s\n", line.c_str());
    }
    return 0;
}
