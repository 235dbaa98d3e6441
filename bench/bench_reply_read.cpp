// A reply of 10,000 items (a message list's entries) handled from its request to its handler,
// interleaved run by run, each side with a 1 ms timer on the UI thread that records the
// longest gap between its ticks (how long the thread could not react):
//
//   app    a command on CustomCommand: its request to the demo server, the reply read into
//          JSON on the reply readers and the talvenor object handed to onAPIResult.
//   ui     as every command did it before: the same request, the reply's bytes read into
//          JSON on the UI thread (CustomCommand::unwrap) and handed to the same handler.
//   bytes  the floor: the same request, its bytes taken and not read.
//
// Each side's time runs from the request to the handler's start (when the first row can be
// made); the gap covers the same span.
//
//   bench_reply_read [--runs=N] [--items=N]    N runs of each side (default 20), items (10,000)

#include "BenchLoop.h"
#include "BenchStats.h"

#include "core/config/AppConfig.h"
#include "core/net/CustomCommand.h"
#include "core/net/FormFields.h"
#include "core/net/NetworkAccess.h"
#include "framework/EventBus.h"
#include "framework/Injector.h"
#include "support/Sandbox.h"
#include "support/TestServer.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

int g_runs = 20;
int g_items = 10000;
std::vector<std::string> g_summary;
Injector* g_injector = nullptr;

const QString kAction = QStringLiteral("getCommList");

QByteArray messagesReply(int items)
{
    QJsonArray list;
    for (int i = 1; i <= items; ++i) {
        const QString day = QStringLiteral("2024-05-%1").arg(1 + i % 28, 2, 10, QLatin1Char('0'));
        list.append(QJsonObject{
            {"commId", i},
            {"title", QStringLiteral("About Ann's rain coat and the walk to the park #%1").arg(i)},
            {"content", QStringLiteral("Please send a rain coat tomorrow: we're walking to the park if it's dry (公园). %1").arg(i)},
            {"senderName", QStringLiteral("Ms O'Neil")},
            {"studentName", QStringLiteral("Ann Lee")},
            {"lastUpdate", day + QStringLiteral(" 10:%1:00").arg(i % 60, 2, 10, QLatin1Char('0'))},
            {"isRead", i % 2},
            {"attachmentList", QJsonArray{QJsonObject{{"id", i}, {"type", "Picture"}, {"url", QStringLiteral("comm/%1.jpg").arg(i)}}}},
        });
    }
    QStringList ids;
    for (int i = 1; i <= items; ++i)
        ids.append(QString::number(i));
    const QJsonObject talvenor{{"result", 1}, {"list", list}, {"commIds", ids.join(QLatin1Char(','))}};
    return QJsonDocument(QJsonObject{{"talvenor", talvenor}}).toJson(QJsonDocument::Compact);
}

// What every side's handler does with the reply: takes the list out of it.
int handle(const QJsonObject& talvenor) { return int(talvenor.value(QStringLiteral("list")).toArray().size()); }

struct Run {
    std::optional<QString> failure;
    double ms = 0, gapMs = 0;
};

class ReplyProbe : public CustomCommand {
public:
    ReplyProbe(Injector& in, std::function<void(std::optional<int>)> done) : CustomCommand(in), done_(std::move(done)) {}
    void execute() override
    {
        FormFields vars;
        vars.set(QStringLiteral("action"), kAction);
        processAPI(AppConfig::requestURL(), vars);
    }

protected:
    void onAPIResult(const QJsonObject& reply) override { done_(handle(reply)); }
    void onAPIFailed(bool, const QString&) override { done_(std::nullopt); }

private:
    std::function<void(std::optional<int>)> done_;
};

Run viaCommand()
{
    Run run;
    GapWatch gaps;
    QElapsedTimer clock;
    clock.start();
    const bool ended = runUntilDone([&](std::function<void()> done) {
        auto* c = new ReplyProbe(*g_injector, [&, done](std::optional<int> n) {
            run.ms = double(clock.nsecsElapsed()) / 1e6;
            if (n != g_items)
                run.failure = QStringLiteral("the command did not get the list");
            done();
        });
        c->execute();
        c->executed();
    });
    run.gapMs = gaps.stopMs();
    if (!ended)
        run.failure = QStringLiteral("the command did not end within the time limit");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // the finished command goes
    return run;
}

// The same request without the command; `read` says whether the bytes are read on this thread.
Run viaPlainRequest(bool read)
{
    Run run;
    GapWatch gaps;
    QElapsedTimer clock;
    clock.start();
    const bool ended = runUntilDone([&](std::function<void()> done) {
        FormFields vars;
        vars.set(QStringLiteral("action"), kAction);
        QNetworkRequest request{QUrl(AppConfig::requestURL())};
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
        QNetworkReply* reply = NetworkAccess::manager().post(request, vars.encoded());
        QObject::connect(reply, &QNetworkReply::finished, reply, [&, reply, read, done] {
            reply->deleteLater();
            const QByteArray text = reply->readAll();
            if (read) {
                const CustomCommand::Unwrapped u = CustomCommand::unwrap(text);
                if (!u.talvenor || handle(*u.talvenor) != g_items)
                    run.failure = QStringLiteral("the reply did not hold the list");
            } else if (text.size() < g_items * 100) {
                run.failure = QStringLiteral("the reply did not arrive whole");
            }
            run.ms = double(clock.nsecsElapsed()) / 1e6;
            done();
        });
    });
    run.gapMs = gaps.stopMs();
    if (!ended)
        run.failure = QStringLiteral("the request did not end within the time limit");
    return run;
}

void BM_LargeReply(benchmark::State& state)
{
    TestServer server;
    const QByteArray reply = messagesReply(g_items);
    server.on(kAction, TestResponse::raw(reply, 200, "application/json"));
    Sandbox box;
    if (!server.start() || box.makeApplicationFolder(server.baseUrl()).isEmpty() || !AppConfig::loadNow()) {
        state.SkipWithError("cannot start the demo server");
        return;
    }
    // One untimed run of each: connections open, pages of the parser warm.
    if (viaCommand().failure || viaPlainRequest(true).failure || viaPlainRequest(false).failure) {
        state.SkipWithError("a first run failed");
        return;
    }

    Samples appMs, uiMs, bytesMs, appGap, uiGap, bytesGap;
    std::optional<QString> failure;
    int i = 0;
    for (auto _ : state) {
        const auto side = [&](Samples& ms, Samples& gap, std::function<Run()> one) -> std::function<void()> {
            return [&, one] {
                const Run r = one();
                if (r.failure)
                    failure = r.failure;
                ms.add(r.ms);
                gap.add(r.gapMs);
            };
        };
        // Each side in turn first, second and last.
        const std::function<void()> sides[3] = {
            side(appMs, appGap, viaCommand),
            side(uiMs, uiGap, [] { return viaPlainRequest(true); }),
            side(bytesMs, bytesGap, [] { return viaPlainRequest(false); }),
        };
        for (int k = 0; k < 3; ++k)
            sides[(i + k) % 3]();
        ++i;
    }

    state.counters["reply_KiB"] = double(reply.size()) / 1024;
    char line[256];
    std::snprintf(line, sizeof line, "a reply of %d items, %.0f KiB; %d runs of each side:", g_items,
                  double(reply.size()) / 1024, g_runs);
    g_summary.push_back(line);
    g_summary.push_back(compare(state, "  UI gap, app vs floor", "gap_app", "ms", "app", appGap, "bytes", bytesGap));
    g_summary.push_back(compare(state, "  UI gap, before vs floor", "gap_ui", "ms", "ui", uiGap, "bytes", bytesGap));
    g_summary.push_back(compare(state, "  UI gap, app vs before", "gap", "ms", "app", appGap, "ui", uiGap));
    g_summary.push_back(compare(state, "  to the handler, app vs before", "handler_ms", "ms", "app", appMs, "ui", uiMs));
    g_summary.push_back(compare(state, "  to the handler, app vs floor", "bytes_ms", "ms", "app", appMs, "bytes", bytesMs));
    std::snprintf(line, sizeof line, "  UI gap, worst run: app %.2f ms, ui %.2f ms, bytes %.2f ms", appGap.max(), uiGap.max(),
                  bytesGap.max());
    g_summary.push_back(line);
    if (failure) {
        g_summary.push_back("  FAILED: " + failure->toStdString());
        state.SkipWithError("a run failed");
    }
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    g_runs = intArgument(argc, argv, "runs", g_runs);
    g_items = intArgument(argc, argv, "items", g_items);
    Injector injector;
    EventBus bus;
    injector.instance<EventBus>(&bus);
    g_injector = &injector;
    benchmark::RegisterBenchmark("BM_LargeReply", BM_LargeReply)->Iterations(g_runs)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    NetworkAccess::release();
    std::printf("\nEach iteration above is one run of each side. Medians and mins:\n");
    for (const std::string& line : g_summary)
        std::printf("%s\n", line.c_str());
    return 0;
}
