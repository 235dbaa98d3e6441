// The message thread at 50, 1,000 and 10,000 messages, against a floor: a bare QListView of
// as many plain rows (uniform row heights, Qt's cheapest list), each as tall as the panel's
// blocks are on average. All sizes and both sides run interleaved, run by run:
//
//   open    the thread given to a shown, empty panel (as after a row tap) until laid out and
//           painted; the floor: its model given to a shown list view until painted;
//   step    one finger step (37 design px) down, laid out and painted, 40 steps a run, each
//           run from another depth of the thread (run r of N starts r/N down it).
//
// Then, at 1,000 messages, the whole thread scrolled to its end through the event loop, by
// finger steps and by fast steps of a screen and a half: the longest time the UI thread did not
// turn (a 1 ms timer) and the time it took (the loop is kept busy: that is UI time), with the
// floor beside it. Last, memory: the peak resident growth of opening a thread and scrolling it
// to its end by half screens, 1,000 against 10,000 messages (their records made beforehand:
// they are the model's, not the panel's; freed heap is given back to the system first).
//
//   bench_message_thread [--runs=N] [benchmark options]    N runs of each (default 20)
#include "BenchLoop.h"
#include "BenchStats.h"

#include "core/config/AppConfig.h"
#include "core/util/ScreenManager.h"
#include "messages/MessageConversations.h"
#include "support/Sandbox.h"
#include "view/ui/custom/base/ViewBase.h"

#include <QApplication>
#include <QListView>
#include <QScrollBar>
#include <QStringListModel>
#include <QStyledItemDelegate>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>

#include <malloc.h>

namespace {

int g_runs = 20;
int g_rowHeight = 0;  // of the floor's rows: the panel's mean block height
std::vector<std::string> g_summary;
constexpr std::array<int, 3> kSizes{50, 1000, 10000};
constexpr int kSteps = 40;

QString sentDate(int i) { return QStringLiteral("2024-05-01 10:%1:00").arg(i % 60, 2, 10, QChar('0')); }
QString content(int i)
{
    // Mostly one or two lines, every fifth a longer one, as parents and teachers write.
    if (i % 5 == 4)
        return QStringLiteral(
                   "Message %1: Amy had a good day; she painted, sang at circle time and ate all her lunch. "
                   "Please send a change of clothes tomorrow, and sign the form for the trip on 3 May 2024.")
            .arg(i);
    return QStringLiteral("Message %1: see you at the gate, and bring the form.").arg(i);
}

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
        m.sentDate = sentDate(i);
        m.content = content(i);
        m.approved = 1;
        messages.append(m);
    }
    t.messages = messages;
    return t;
}

QStringList plainRowsOf(int n)
{
    QStringList rows;
    rows.reserve(n);
    for (int i = 0; i < n; ++i)
        rows << sentDate(i) + QStringLiteral(" (Parent)\n") + content(i);
    return rows;
}

double msSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The thread panel on a screen of the phone's size, shown and empty.
struct Panel {
    Panel()
    {
        screen.resize(ScreenManager::px(640), ScreenManager::px(960));
        group = new QWidget(&screen);
        panel = new MessageConversations(&screen, group, 1);  // placed in the group's column
        panel->userId = 501;
        group->resize(screen.size());
        screen.show();
        settle();
    }
    QScrollBar* bar() const { return panel->scroller()->verticalScrollBar(); }
    int shown() const { return int(panel->items().size()); }
    ViewBase screen;
    QWidget* group;
    MessageConversations* panel;
};

// Rows of one height.
class RowHeight : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return {QStyledItemDelegate::sizeHint(option, index).width(), g_rowHeight};
    }
};

// The floor: a list view of plain rows of the same size.
struct Floor {
    Floor()
    {
        view.setItemDelegate(new RowHeight(&view));
        view.resize(ScreenManager::px(640), ScreenManager::px(960));
        view.setUniformItemSizes(true);
        view.setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
        view.show();
        settle();
    }
    QScrollBar* bar() const { return view.verticalScrollBar(); }
    QListView view;
};

struct Side {
    Samples open, step;
};

// 40 timed finger steps from `fraction` of the way down (the jump there is not timed).
template <class Host>
void stepFrom(Host& host, double fraction, Samples& steps)
{
    QScrollBar* bar = host.bar();
    bar->setValue(int(bar->maximum() * fraction));
    settle();
    const int step = ScreenManager::px(37);
    int direction = 1;
    for (int i = 0; i < kSteps; ++i) {
        if (bar->value() + direction * step > bar->maximum() || bar->value() + direction * step < 0)
            direction = -direction;  // a short thread: back up again
        const auto start = std::chrono::steady_clock::now();
        bar->setValue(bar->value() + direction * step);
        QCoreApplication::processEvents();
        steps.add(msSince(start));
    }
}

void runApp(const Communication& thread, double fraction, Side& side)
{
    Panel p;
    const auto start = std::chrono::steady_clock::now();
    p.panel->setCommunication(thread);
    QCoreApplication::processEvents();
    benchmark::DoNotOptimize(p.shown());
    side.open.add(msSince(start));
    stepFrom(p, fraction, side.step);
}

void runFloor(const QStringList& rows, double fraction, Side& side)
{
    Floor f;
    QStringListModel model(rows);
    const auto start = std::chrono::steady_clock::now();
    f.view.setModel(&model);
    QCoreApplication::processEvents();
    side.open.add(msSince(start));
    stepFrom(f, fraction, side.step);
}

void BM_ThreadOpenAndStep(benchmark::State& state)
{
    std::vector<Communication> threads;
    std::vector<QStringList> rows;
    for (int n : kSizes) {
        threads.push_back(threadOf(n));
        rows.push_back(plainRowsOf(n));
    }
    {  // the first panel and list made load the style and the fonts
        Side warm;
        runApp(threads[0], 0, warm);
        runFloor(rows[0], 0, warm);
        settle();
    }
    std::array<Side, kSizes.size()> app, floor;
    int run = 0;
    for (auto _ : state) {
        const double fraction = double(run % g_runs) / g_runs;
        // The sizes of a side one after the other, each run from another size; the sides
        // take turns at going first.
        for (int turn = 0; turn < 2; ++turn) {
            const bool appSide = (turn + run) % 2 == 0;
            for (size_t k = 0; k < kSizes.size(); ++k) {
                const size_t size = (k + size_t(run)) % kSizes.size();
                if (appSide)
                    runApp(threads[size], fraction, app[size]);
                else
                    runFloor(rows[size], fraction, floor[size]);
                settle();
            }
        }
        ++run;
    }
    char line[128];
    std::snprintf(line, sizeof line, "%d runs of each, %d steps a run:", g_runs, kSteps);
    g_summary.push_back(line);
    const auto name = [](int n) { return std::to_string(n); };
    for (size_t s = 1; s < kSizes.size(); ++s)
        g_summary.push_back(compare(state, "  open, app by length", "open_" + name(kSizes[s]) + "_vs_50", "ms", name(kSizes[s]),
                                    app[s].open, "50", app[0].open));
    for (size_t s = 1; s < kSizes.size(); ++s)
        g_summary.push_back(compare(state, "  step, app by length", "step_" + name(kSizes[s]) + "_vs_50", "ms", name(kSizes[s]),
                                    app[s].step, "50", app[0].step));
    for (size_t s = 0; s < kSizes.size(); ++s)
        g_summary.push_back(compare(state, "  open " + name(kSizes[s]) + ", app/floor", "open_" + name(kSizes[s]), "ms", "app",
                                    app[s].open, "floor", floor[s].open));
    for (size_t s = 0; s < kSizes.size(); ++s)
        g_summary.push_back(compare(state, "  step " + name(kSizes[s]) + ", app/floor", "step_" + name(kSizes[s]), "ms", "app",
                                    app[s].step, "floor", floor[s].step));
}

struct Sweep {
    double longestGapMs = 0;
    double busyMs = 0;
    int steps = 0;
};

// Scrolls to the end through the event loop, a step each time the loop turns; the longest
// gap of the UI thread and the time to the end, painted.
template <class Host>
Sweep sweep(Host& host, int step)
{
    QScrollBar* bar = host.bar();
    Sweep out;
    GapWatch gaps;
    QTimer ticker;
    ticker.setInterval(0);
    const auto start = std::chrono::steady_clock::now();
    runUntilDone([&](std::function<void()> done) {
        QObject::connect(&ticker, &QTimer::timeout, [&, done] {
            bar->setValue(bar->value() + step);
            ++out.steps;
            if (bar->value() >= bar->maximum()) {
                ticker.stop();
                done();
            }
        });
        ticker.start();
    });
    QCoreApplication::processEvents();  // the last step's painting
    out.busyMs = msSince(start);
    out.longestGapMs = gaps.stopMs();
    return out;
}

void BM_ScrollThousand(benchmark::State& state)
{
    const Communication thread = threadOf(1000);
    const QStringList rows = plainRowsOf(1000);
    Samples appFingerGap, appFingerBusy, appFastGap, appFastBusy, floorFingerGap, floorFingerBusy, floorFastGap, floorFastBusy;
    const int finger = ScreenManager::px(37);
    const int fast = ScreenManager::px(960) * 3 / 2;
    int steps = 0;
    for (auto _ : state) {
        {
            Panel p;
            p.panel->setCommunication(thread);
            settle();
            const Sweep s = sweep(p, finger);
            appFingerGap.add(s.longestGapMs);
            appFingerBusy.add(s.busyMs);
            steps = s.steps;
            p.bar()->setValue(0);
            settle();
            const Sweep f = sweep(p, fast);
            appFastGap.add(f.longestGapMs);
            appFastBusy.add(f.busyMs);
        }
        settle();
        {
            Floor f;
            QStringListModel model(rows);
            f.view.setModel(&model);
            settle();
            const Sweep s = sweep(f, finger);
            floorFingerGap.add(s.longestGapMs);
            floorFingerBusy.add(s.busyMs);
            f.bar()->setValue(0);
            settle();
            const Sweep q = sweep(f, fast);
            floorFastGap.add(q.longestGapMs);
            floorFastBusy.add(q.busyMs);
        }
        settle();
    }
    char line[160];
    std::snprintf(line, sizeof line, "Scrolling 1,000 messages to the end (%d finger steps), %d runs:", steps,
                  int(state.iterations()));
    g_summary.push_back(line);
    g_summary.push_back(
        compare(state, "  longest gap, finger", "gap_finger_ms", "ms", "app", appFingerGap, "floor", floorFingerGap));
    g_summary.push_back(
        compare(state, "  time to the end, finger", "end_finger_ms", "ms", "app", appFingerBusy, "floor", floorFingerBusy));
    g_summary.push_back(compare(state, "  longest gap, fast", "gap_fast_ms", "ms", "app", appFastGap, "floor", floorFastGap));
    g_summary.push_back(
        compare(state, "  time to the end, fast", "end_fast_ms", "ms", "app", appFastBusy, "floor", floorFastBusy));
}

// Peak resident growth (kB) of opening the thread and scrolling it to its end by half screens.
double peakGrowthKb(const Communication& thread, int* blocks)
{
    settle();
    malloc_trim(0);
    const long long before = statusKb("VmRSS:");
    resetPeak();
    {
        Panel p;
        p.panel->setCommunication(thread);
        settle();
        QScrollBar* bar = p.bar();
        while (bar->value() < bar->maximum()) {
            bar->setValue(bar->value() + ScreenManager::px(480));
            QCoreApplication::processEvents();
        }
        *blocks = int(p.panel->findChildren<MessageItem*>().size());
    }
    const long long peak = statusKb("VmHWM:");
    settle();
    return double(peak - before);
}

void BM_Memory(benchmark::State& state)
{
    const Communication thousand = threadOf(1000);
    const Communication tenThousand = threadOf(10000);
    int blocksThousand = 0, blocksTenThousand = 0;
    peakGrowthKb(threadOf(50), &blocksThousand);  // the allocator's first growth
    Samples kbThousand, kbTenThousand;
    int run = 0;
    for (auto _ : state) {
        if (run++ % 2)
            kbTenThousand.add(peakGrowthKb(tenThousand, &blocksTenThousand));
        kbThousand.add(peakGrowthKb(thousand, &blocksThousand));
        if (run % 2)
            kbTenThousand.add(peakGrowthKb(tenThousand, &blocksTenThousand));
    }
    char line[200];
    std::snprintf(line, sizeof line,
                  "Memory, opened and scrolled to the end, %d runs (blocks at the end: %d and %d):", int(state.iterations()),
                  blocksThousand, blocksTenThousand);
    g_summary.push_back(line);
    g_summary.push_back(compare(state, "  peak RSS growth", "peak_kB", "kB", "10000", kbTenThousand, "1000", kbThousand));
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    Sandbox sandbox;
    QApplication app(argc, argv);
    ScreenManager::init(1920, 1080, 960, 640);
    AppConfig::loadNow();
    {
        // The floor's rows are as tall as the panel's blocks of the short thread, all measured.
        Panel p;
        p.panel->setCommunication(threadOf(50));
        settle();
        p.panel->scroller()->scrollToEnd();
        for (int v = p.bar()->maximum(); v >= 0; v -= ScreenManager::px(400))
            p.bar()->setValue(v);
        g_rowHeight = p.panel->scroller()->contentHeight() / 50;
    }
    benchmark::Initialize(&argc, argv);
    g_runs = intArgument(argc, argv, "runs", g_runs);
    benchmark::RegisterBenchmark("BM_ThreadOpenAndStep", BM_ThreadOpenAndStep)
        ->Iterations(g_runs)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("BM_ScrollThousand", BM_ScrollThousand)
        ->Iterations(3)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("BM_Memory", BM_Memory)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (!g_summary.empty()) {
        std::printf("\nThe message thread (floor rows %d px high); mins and medians, ratios of the mins and of the medians:\n",
                    g_rowHeight);
        for (const std::string& line : g_summary)
            std::printf("%s\n", line.c_str());
    }
    return 0;
}
