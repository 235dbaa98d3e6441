// Large replies through the app's loads, each from its request to its one ending on the bus,
// with a 1 ms timer on the UI thread that records the longest gap between its ticks (how long
// the thread could not react). Interleaved run by run, each side in turn first:
//
//   list     the message list's first page of N threads (the list load: the reply read and
//            checked, the page stored, read back and merged into the held list, the unread
//            count), from an empty model each run;
//   thread   a thread of N messages (the details load: the reply read, its record made, stored
//            and opened);
//   floor    the same request to the same server with a bare QNetworkAccessManager, the
//            reply's bytes taken and not read;
//   parsed   the same, the bytes also parsed as JSON on the UI thread and the tree freed (the
//            least any reader of the reply does with it).
//
// Each side's gap and time is compared with both floors': the reply arrives and the bytes move
// on all; what the app adds on the UI thread shows in its gap.
//
//   bench_large_replies [--runs=N] [--items=N]    N runs of each side (default 15), items (10,000)

#include "BenchReplies.h"
#include "BenchStats.h"

#include "core/net/NetworkAccess.h"
#include "messages/MessageTestSupport.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

int g_runs = 15;
int g_items = 10000;
std::vector<std::string> g_summary;

const QString kListAction = QStringLiteral("searchCommunicationList");
const QString kThreadAction = QStringLiteral("getConversationMessages");

QByteArray listReply(int items)
{
    QJsonArray threads;
    QStringList ids;
    for (int i = 1; i <= items; ++i) {
        const QString day =
            QStringLiteral("2024-05-%1 10:%2:00").arg(1 + i % 28, 2, 10, QLatin1Char('0')).arg(i % 60, 2, 10, QLatin1Char('0'));
        threads.append(msgtest::threadObj(i, 20 + i % 30, day, 12, {}, QStringLiteral("About Ann's rain coat #%1").arg(i)));
        ids << QString::number(i);
    }
    const QJsonObject talvenor{{"result", 1}, {"communicationList", threads}, {"commIds", ids.join(QLatin1Char(','))}};
    return QJsonDocument(QJsonObject{{"talvenor", talvenor}}).toJson(QJsonDocument::Compact);
}

QByteArray threadReply(int items)
{
    QJsonArray messages;
    for (int i = 1; i <= items; ++i)
        messages.append(
            msgtest::message(100000 + i, i % 2 ? 501 : 21,
                             QStringLiteral("Message %1: please send a rain coat tomorrow, we walk to the park.").arg(i)));
    const QJsonObject talvenor{{"result", 1},
                               {"conversationList", msgtest::threadObj(1, 21, "2024-05-01 10:00:00", 12, messages)}};
    return QJsonDocument(QJsonObject{{"talvenor", talvenor}}).toJson(QJsonDocument::Compact);
}

void BM_LargeReplies(benchmark::State& state)
{
    msgtest::MessageWiring w;
    if (!w.start()) {
        state.SkipWithError("cannot start the wiring");
        return;
    }
    const QByteArray list = listReply(g_items);
    const QByteArray thread = threadReply(g_items);
    w.server.on(kListAction, TestResponse::raw(list, 200, "application/json"));
    w.server.on(kThreadAction, TestResponse::raw(thread, 200, "application/json"));

    const auto loadList = [&] {
        w.model().clean();
        return timedRun([&] { return w.loadPage() == CommunicationEvent::GET_LIST_COMPLETE; });
    };
    const auto loadThread = [&] {
        w.model().close();
        return timedRun([&] {
            if (w.loadThread(1) != CommunicationEvent::GET_CONVERSATION_COMPLETE)
                return false;
            return w.model().communication.messages && w.model().communication.messages->size() == g_items;
        });
    };
    // One untimed run of each: connections open, the tables hold the rows a first open stores.
    if (loadList().failure || loadThread().failure || unreadRequest(kListAction, list.size()).failure ||
        unreadRequest(kThreadAction, thread.size()).failure || parsedRequest(kListAction, list.size()).failure ||
        parsedRequest(kThreadAction, thread.size()).failure) {
        state.SkipWithError("a first run failed");
        return;
    }

    Samples listMs, listGap, threadMs, threadGap, floorListMs, floorListGap, floorThreadMs, floorThreadGap;
    Samples parsedListMs, parsedListGap, parsedThreadMs, parsedThreadGap;
    std::optional<QString> failure;
    const auto take = [&](const ReplyRun& r, Samples& ms, Samples& gap) {
        if (r.failure)
            failure = r.failure;
        ms.add(r.ms);
        gap.add(r.gapMs);
    };
    int i = 0;
    for (auto _ : state) {
        const std::function<void()> sides[6] = {
            [&] { take(loadList(), listMs, listGap); },
            [&] { take(unreadRequest(kListAction, list.size()), floorListMs, floorListGap); },
            [&] { take(parsedRequest(kListAction, list.size()), parsedListMs, parsedListGap); },
            [&] { take(loadThread(), threadMs, threadGap); },
            [&] { take(unreadRequest(kThreadAction, thread.size()), floorThreadMs, floorThreadGap); },
            [&] { take(parsedRequest(kThreadAction, thread.size()), parsedThreadMs, parsedThreadGap); },
        };
        for (int k = 0; k < 6; ++k)
            sides[(i + k) % 6]();
        ++i;
    }

    char line[256];
    std::snprintf(line, sizeof line, "%d items; list reply %.0f KiB, thread reply %.0f KiB; %d runs of each side:", g_items,
                  double(list.size()) / 1024, double(thread.size()) / 1024, g_runs);
    g_summary.push_back(line);
    g_summary.push_back(compare(state, "  list: UI gap", "list_gap", "ms", "app", listGap, "floor", floorListGap));
    g_summary.push_back(
        compare(state, "  list: UI gap vs parsed", "list_gap_parsed", "ms", "app", listGap, "parsed", parsedListGap));
    g_summary.push_back(compare(state, "  list: to its ending", "list_ms", "ms", "app", listMs, "floor", floorListMs));
    g_summary.push_back(
        compare(state, "  list: to its ending vs parsed", "list_ms_parsed", "ms", "app", listMs, "parsed", parsedListMs));
    g_summary.push_back(compare(state, "  thread: UI gap", "thread_gap", "ms", "app", threadGap, "floor", floorThreadGap));
    g_summary.push_back(
        compare(state, "  thread: UI gap vs parsed", "thread_gap_parsed", "ms", "app", threadGap, "parsed", parsedThreadGap));
    g_summary.push_back(compare(state, "  thread: to its ending", "thread_ms", "ms", "app", threadMs, "floor", floorThreadMs));
    g_summary.push_back(
        compare(state, "  thread: to its ending vs parsed", "thread_ms_parsed", "ms", "app", threadMs, "parsed", parsedThreadMs));
    std::snprintf(line, sizeof line,
                  "  longest UI gap of any run: list %.2f ms, thread %.2f ms, floor %.2f / %.2f ms, parsed %.2f / %.2f ms",
                  listGap.max(), threadGap.max(), floorListGap.max(), floorThreadGap.max(), parsedListGap.max(),
                  parsedThreadGap.max());
    g_summary.push_back(line);
    if (failure) {
        g_summary.push_back("  FAILED: " + failure->toStdString());
        state.SkipWithError("a run failed");
    }
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    g_runs = intArgument(argc, argv, "runs", g_runs);
    g_items = intArgument(argc, argv, "items", g_items);
    benchmark::RegisterBenchmark("BM_LargeReplies", BM_LargeReplies)
        ->Iterations(g_runs)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    NetworkAccess::release();
    std::printf("\nEach iteration above is one run of each side. Mins and medians:\n");
    for (const std::string& line : g_summary)
        std::printf("%s\n", line.c_str());
    return 0;
}
