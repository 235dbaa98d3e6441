// The roster of the selected class with N children (10,000 unless told), from GET_CLASS_LIST
// to its one ending on the bus, interleaved run by run with its floors (BenchReplies.h):
//
//   app     the roster request: the reply read on a reply reader (its JSON, the children and
//           their table rows), the rows stored in one transaction, the roster handed to the
//           class; until CLASS_LIST_LOADED, the last run's roster replaced (a teacher who
//           opens the class again);
//   unread  the same request to the same server, its bytes taken and not read;
//   parsed  the same, its bytes parsed with QJsonDocument on the UI thread.
//
// A 1 ms timer on the UI thread records the longest gap between its ticks until the command
// is freed: against the unread floor it shows what the app adds to the UI thread (it must
// stay under 16 ms); against the parsed floor what reading in place would cost at least.
//
//   bench_class_roster [--runs=N] [--items=N]    N runs of each side (default 15), children

#include "BenchMain.h"
#include "BenchReplies.h"

#include "classes/ClassEvent.h"
#include "classes/ClassRequest.h"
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
std::vector<std::string> g_summary;

const QString kAction = QStringLiteral("getAllChildByClass");

QByteArray rosterReply(int children)
{
    QJsonArray list;
    for (int i = 1; i <= children; ++i)
        list.append(classtest::child(i, QStringLiteral("Child's name %1").arg(i),
                                     i % 2 ? QStringLiteral("") : QStringLiteral("http://127.0.0.1/p%1.png").arg(i)));
    const QJsonObject talvenor{{"result", 1}, {"childList", list}};
    return QJsonDocument(QJsonObject{{"talvenor", talvenor}}).toJson(QJsonDocument::Compact);
}

void BM_ClassRoster(benchmark::State& state)
{
    classtest::Wiring w;
    if (!w.start()) {
        state.SkipWithError("cannot start the wiring");
        return;
    }
    w.context.commands().map<ClassEvent, GetAllChildByClass>(ClassEvent::GET_CLASS_LIST);
    w.classes().init(classtest::classList({12, 7}));
    const QByteArray reply = rosterReply(g_items);
    w.server.on(kAction, TestResponse::raw(reply, 200, "application/json"));

    const auto loadRoster = [&] {
        return timedRun(
            [&] {
                const bool complete =
                    endsWith<ClassEvent>(w.bus(), ClassEvent::CLASS_LIST_LOADED, ClassEvent::CLASS_LIST_NOT_LOADED,
                                         [&] { w.bus().dispatch(ClassEvent(ClassEvent::GET_CLASS_LIST)); });
                const TeacherClassPtr c = w.classes().selectedClass;
                return complete && c && c->children && c->children->size() == g_items;
            },
            commandsSettled);
    };
    againstFloors(state, std::to_string(g_items) + " children", kAction, reply.size(), loadRoster, g_summary);
}

}  // namespace

int main(int argc, char** argv)
{
    return replyBenchmarkMain(
        argc, argv, g_runs, g_items, g_summary, {"BM_ClassRoster", BM_ClassRoster},
        "A class roster against its floors; each iteration above is one run of each side. Mins and medians:");
}
