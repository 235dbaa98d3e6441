// A sign-in whose reply holds N classes (10,000 unless told), from the LOGIN event to its one
// ending on the bus, interleaved run by run with its floors (BenchReplies.h):
//
//   app     the sign-in command: the reply read on a reply reader (its JSON, the teacher,
//           the classes and their table rows), the teacher and class rows stored in one
//           transaction, the models filled, the home tiles built; until LoginEvent::COMPLETE,
//           the models emptied before each run (the first sign-in of a day), or with --again
//           holding the last run's records, which the sign-in replaces (a teacher who signs
//           in again);
//   unread  the same request to the same server, its bytes taken and not read;
//   parsed  the same, its bytes parsed with QJsonDocument on the UI thread.
//
// A 1 ms timer on the UI thread records the longest gap between its ticks until the command
// is freed: against the unread floor it shows what the app adds to the UI thread (it must
// stay under 16 ms); against the parsed floor what reading in place would cost at least.
//
//   bench_sign_in [--runs=N] [--items=N] [--again]    N runs of each side (default 15), classes (10,000)

#include "BenchMain.h"
#include "BenchReplies.h"

#include "account/FakeLoginShell.h"
#include "account/Login.h"
#include "account/LoginEvent.h"
#include "classes/ClassTestSupport.h"

#include <benchmark/benchmark.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <string>
#include <vector>

namespace {

int g_runs = 15;
int g_items = 10000;
bool g_again = false;
std::vector<std::string> g_summary;

const QString kAction = QStringLiteral("login");

QByteArray signInReply(int classes)
{
    QJsonArray list;
    for (int i = 1; i <= classes; ++i)
        list.append(classtest::classObject(i, QStringLiteral("K2 Sunflower's class %1").arg(i)));
    const QJsonObject talvenor{{"result", 1}, {"teacherApp", classtest::teacherApp(list)}};
    return QJsonDocument(QJsonObject{{"talvenor", talvenor}}).toJson(QJsonDocument::Compact);
}

void BM_SignIn(benchmark::State& state)
{
    classtest::Wiring w;
    if (!w.start()) {
        state.SkipWithError("cannot start the wiring");
        return;
    }
    FakeLoginShell shell;
    w.injector().instance<LoginShell>(&shell);
    w.context.commands().map<LoginEvent, Login>(LoginEvent::LOGIN);
    const QByteArray reply = signInReply(g_items);
    w.server.on(kAction, TestResponse::raw(reply, 200, "application/json"));

    const auto signIn = [&] {
        // Untimed: the last run's records are freed before this one starts, unless this one
        // is to replace them.
        if (!g_again) {
            w.teachers().teacher.reset();
            w.classes().selectedClass.reset();
            w.classes().classes.clear();
        }
        return timedRun(
            [&] {
                const bool complete = endsWith<LoginEvent>(w.bus(), LoginEvent::COMPLETE, LoginEvent::FAILED, [&] {
                    w.bus().dispatch(LoginEvent(LoginEvent::LOGIN, QStringLiteral("teacher@centre.test"), QStringLiteral("pw")));
                });
                return complete && w.classes().classes.size() == g_items;
            },
            commandsSettled);
    };
    againstFloors(state, std::to_string(g_items) + (g_again ? " classes, signed in again" : " classes"), kAction, reply.size(),
                  signIn, g_summary);
}

}  // namespace

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        g_again = g_again || std::string(argv[i]) == "--again";
    return replyBenchmarkMain(argc, argv, g_runs, g_items, g_summary, {"BM_SignIn", BM_SignIn},
                              "A sign-in against its floors; each iteration above is one run of each side. Mins and medians:");
}
