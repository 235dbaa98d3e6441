// The attendance requests' reply handling: the day, one child's record, the batch save and a
// log's deletion.

#include "fuzz/CommandFeed.h"
#include "fuzz/CommandHarness.h"

#include "attendance/AttendanceCommands.h"
#include "attendance/AttendanceModel.h"

namespace CommandHarness {
namespace {
using E = AttendanceEvent;

// The pending log the batch save sends and the synced one a deletion names, on child 3 of
// class 12; each input starts from these alone.
const QString kLogs = QStringLiteral(
    "INSERT INTO attendance_log (attlog_id, child_id, teacher_id, teacherName, session, remark, date, time, action, "
    "status, referenceCode, datetime, authWithId) VALUES (@l, 3, 501, 'Grace', 1, '1', '2026-01-05', '09:00', 'mode', "
    "@s, @r, '2026-01-05 09:00:00', 0)");

// Puts the log tables back to a known state: one pending row (attlog_id 0, status 0, ref-3-1) and
// one synced row (attlog_id 7001, status 1, ref-3-0). Returns false as soon as a step fails, and
// the callers then return a message without running their command.
bool freshLogs()
{
    // The order matters. The && chain runs no SQL unless the fixture is ready, and it empties both
    // tables before the inserts, since a later DELETE would remove the new rows as well.
    return fixture().ready && cacheSql(QStringLiteral("DELETE FROM attendance_log")) &&
           cacheSql(QStringLiteral("DELETE FROM attendance_log_sent")) &&
           cacheSql(kLogs,
                    {{QStringLiteral("l"), 0}, {QStringLiteral("s"), 0}, {QStringLiteral("r"), QStringLiteral("ref-3-1")}}) &&
           cacheSql(kLogs,
                    {{QStringLiteral("l"), 7001}, {QStringLiteral("s"), 1}, {QStringLiteral("r"), QStringLiteral("ref-3-0")}});
}

// The in-memory twin of a row written through kLogs. The teacher, child, time, action and remark
// repeat the values in that statement, so a change in one place needs the same change in the
// other. id is the local row id, logid the attlog_id.
AttendanceLog log(int id, int logid, const QString& ref)
{
    AttendanceLog l;
    l.id = id;
    l.logid = logid;
    l.time = QStringLiteral("09:00");
    l.action = QStringLiteral("mode");
    l.remark = QStringLiteral("1");
    l.teacherId = 501;
    l.teacherName = QStringLiteral("Grace");
    l.childId = 3;
    l.date = QStringLiteral("2026-01-05");
    // Follows the rows of freshLogs: logid 7001 gives status 1, logid 0 gives status 0.
    l.status = logid > 0 ? 1 : 0;
    l.referenceCode = ref;
    l.datetime = QStringLiteral("2026-01-05 09:00:00");
    return l;
}

// The row id of the log with this reference code.
int rowOf(const QString& ref)
{
    // kLogs sets no row id, so it is read back through the reference code, which freshLogs gives
    // to one row each.
    const auto r =
        cacheSql(QStringLiteral("SELECT id FROM attendance_log WHERE referenceCode = @r"), {{QStringLiteral("r"), ref}});
    // A query without a result gives 0.
    return r ? r->first().value(QStringLiteral("id")).toInt() : 0;
}

// Makes a new object on each call, so whatever a command changes in it does not reach the next
// input. It is the same child that the log rows belong to.
AttendancePtr child3()
{
    auto a = std::make_shared<Attendance>();
    a->id = 903;
    a->childId = 3;
    a->childName = QStringLiteral("Child 3");
    return a;
}
}  // namespace

QString getAttendances(const QByteArray& reply)
{
    return feed<E, GetAttendances>({QStringLiteral("getAttendances"),
                                    {E::GET_ALL_LIST_COMPLETE},
                                    {E::GET_ALL_LIST_FAILED},
                                    [](AppContext& context) {
                                        signedIn(context);
                                        return E(E::GET_ALL_LISTS);
                                    }},
                                   reply);
}

QString getAttendanceRecord(const QByteArray& reply)
{
    return feed<E, GetAttendanceRecord>(
        {QStringLiteral("getChildAttendanceStatus"),
         {E::GET_ATTENDANCE_RECORD_DETAILS_DONE},
         {E::GET_ATTENDANCE_RECORD_DETAILS_FAILED},
         [](AppContext& context) {
             signedIn(context);
             // The record shows the day asked, so that the run does not depend on today's date.
             context.injector().get<AttendanceModel>().currentSelectedDate = QDate(2026, 1, 5);
             // The event asks for the same day that was just set on the model; the two dates have
             // to be changed together.
             return E(E::GET_ATTENDANCE_RECORD_DETAILS, child3(), {{QStringLiteral("selectedDate"), QDate(2026, 1, 5)}});
         }},
        reply);
}

QString saveAttendanceLogItems(const QByteArray& reply)
{
    if (!freshLogs())
        return QStringLiteral("the logs could not be written");
    // Read after freshLogs, because the row it looks for is written there. The lambda captures the
    // number by value.
    const int pending = rowOf(QStringLiteral("ref-3-1"));
    return feed<E, SaveAttendanceLogItems>({QStringLiteral("saveLogItems"),
                                            {E::SAVE_ATTENDANCE_LOGS_DONE},
                                            {E::SAVE_ATTENDANCE_LOGS_FAILED},
                                            [pending](AppContext& context) {
                                                signedIn(context);
                                                // The event carries no logs, so the batch is placed
                                                // on the model beforehand. It holds one log with the
                                                // pending row's id, logid 0 and therefore status 0.
                                                context.injector().get<AttendanceModel>().processes =
                                                    AttendanceLogList{log(pending, 0, QStringLiteral("ref-3-1"))};
                                                return E(E::SAVE_ATTENDANCE_LOGS);
                                            }},
                                           reply);
}

QString deleteServerLog(const QByteArray& reply)
{
    if (!freshLogs())
        return QStringLiteral("the logs could not be written");
    const int synced = rowOf(QStringLiteral("ref-3-0"));
    // The teacher's own log on even input lengths, another teacher's (retried) on odd ones.
    const QString type = reply.size() % 2 ? E::TEMP_DELETE_SERVER_LOG : E::DELETE_SERVER_LOG;
    // Tests the same parity as the event type above, and the two must stay in step: a 5-byte reply
    // pairs TEMP_DELETE_SERVER_LOG with tempDeleteStatusLog, a 4-byte one pairs DELETE_SERVER_LOG
    // with deleteStatusLog.
    const QString action = reply.size() % 2 ? QStringLiteral("tempDeleteStatusLog") : QStringLiteral("deleteStatusLog");
    // One command class serves both kinds of deletion, so the endings of both are listed whichever
    // kind the input picked.
    return feed<E, DeleteServerLog>({action,
                                     {E::DELETE_LOG_DONE, E::TEMP_DELETE_LOG_DONE},
                                     {E::DELETE_LOG_FAILED, E::TEMP_DELETE_LOG_FAILED},
                                     [synced, type](AppContext& context) {
                                         signedIn(context);
                                         // Row id, logid 7001 and reference code all name the
                                         // synced row, and a logid above 0 makes the status 1.
                                         return E::withLog(type, log(synced, 7001, QStringLiteral("ref-3-0")));
                                     }},
                                    reply);
}

}  // namespace CommandHarness
