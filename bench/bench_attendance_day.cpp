// The attendance day of N children (10,000 unless told), from GET_ALL_LISTS to its one ending
// on the bus, interleaved run by run with its floors (BenchReplies.h):
//
//   app     the day load: the reply read on a reply reader (its JSON, the records, the
//           server's logs), the day stored in one transaction, read back into the model's
//           list; until GET_ALL_LIST_COMPLETE with every child in the list;
//   unread  the same request to the same server, its bytes taken and not read;
//   parsed  the same, its bytes parsed with QJsonDocument on the UI thread.
//
// A 1 ms timer on the UI thread records the longest gap between its ticks until the command
// is freed: against the unread floor it shows what the app adds to the UI thread (it must
// stay under 16 ms); against the parsed floor what reading in place would cost at least.
//
//   bench_attendance_day [--runs=N] [--items=N]    N runs of each side (default 15), children

#include "BenchMain.h"
#include "BenchReplies.h"

#include "attendance/AttendanceTestSupport.h"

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

const QString kAction = QStringLiteral("getAttendances");

QByteArray dayReply(int children)
{
    QJsonArray records;
    for (int i = 1; i <= children; ++i)
        records.append(attendancetest::record(i, i % 3, QStringLiteral("Child's name %1").arg(i)));
    const QJsonObject talvenor{
        {"result", 1}, {"attendanceList", records}, {"date", attendancetest::today()}, {"logs", QJsonArray()}};
    return QJsonDocument(QJsonObject{{"talvenor", talvenor}}).toJson(QJsonDocument::Compact);
}

void BM_AttendanceDay(benchmark::State& state)
{
    attendancetest::AttendanceWiringForTest w;
    if (!w.start()) {
        state.SkipWithError("cannot start the wiring");
        return;
    }
    const QByteArray reply = dayReply(g_items);
    w.server.on(kAction, TestResponse::raw(reply, 200, "application/json"));

    const auto loadDay = [&] {
        return timedRun(
            [&] {
                const bool complete = endsWith<AttendanceEvent>(
                    w.bus(), AttendanceEvent::GET_ALL_LIST_COMPLETE, AttendanceEvent::GET_ALL_LIST_FAILED,
                    [&] { w.bus().dispatch(AttendanceEvent(AttendanceEvent::GET_ALL_LISTS)); });
                return complete && w.model().attendances && w.model().attendances->size() == g_items;
            },
            commandsSettled);
    };
    againstFloors(state, std::to_string(g_items) + " children", kAction, reply.size(), loadDay, g_summary);
}

}  // namespace

int main(int argc, char** argv)
{
    return replyBenchmarkMain(argc, argv, g_runs, g_items, g_summary, {"BM_AttendanceDay", BM_AttendanceDay},
                              "The attendance day against its floors; each iteration above is one run of each side. Mins and "
                              "medians:");
}
