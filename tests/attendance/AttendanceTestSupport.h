/*
 * A test first calls start() on AttendanceWiringForTest, which leaves the attendance tables empty,
 * then seeds rows with addRow and addLog and builds the server's answers from record, serverLog,
 * echo or acceptAll. The seeding goes by plain SQL past the model, so the model knows those rows
 * only once it reads the database. A log's value sits under different names on the two sides: a
 * local or sent log has it in `remark` with the sync state in `status`, while a server reply has
 * it in `status`. echo turns the first form into the second.
 */
#pragma once

// Shared by the attendance tests: the app's wiring with the attendance commands and model,
// rows of the real schema, and the server's shapes of records and logs.

#include "attendance/AttendanceEvent.h"
#include "attendance/AttendanceModel.h"
#include "attendance/AttendanceWiring.h"
#include "classes/ClassTestSupport.h"
#include "inbox/DataEvent.h"
#include "inbox/InboxModel.h"
#include "support/EndsOnce.h"

#include <QJsonDocument>

namespace attendancetest {

using classtest::rows;

// Both numbers also stand as literals further down, 501 in the SQL of addLog and 12 in the default
// "|12|" of addRow and record, so they change together.
inline constexpr int TEACHER = 501;
inline constexpr int CLASS = 12;

struct AttendanceWiringForTest : classtest::Wiring {
    bool start()
    {
        // The base wiring must be up first, since the steps below use its injector, commands and
        // database.
        if (!classtest::Wiring::start())
            return false;
        injector().singleton<InboxModel>();
        AttendanceWiring::map(context.commands(), injector());
        // Two classes, 12 before 7: today's list is expected to ask for "12" alone and another
        // day's for "12,7".
        classes().init(classtest::classList({CLASS, 7}));
        const QJsonObject app = classtest::teacherApp({});
        teachers().init(app[QStringLiteral("user")].toObject(), {}, {});
        // Rows left by an earlier test would spoil checks over a whole table, such as count("1").
        for (const char* t : {"attendance", "attendance_log", "attendance_log_sent"})
            runSql(DBConnection::conn(), QStringLiteral("DELETE FROM \"%1\"").arg(QLatin1String(t)));
        // Emptying a table does not remove its triggers, so one left behind would still act on the
        // next test's rows.
        runSql(DBConnection::conn(), QStringLiteral("DROP TRIGGER IF EXISTS refuse_logs"));
        return true;
    }
    AttendanceModel& model() { return injector().get<AttendanceModel>(); }
};

// Follows the test clock, so the clock must be set before rows are seeded; at 4 March 2026 this
// gives "04 March 2026".
inline QString today() { return AttendanceDay::key(AttendanceModel::today()); }

// A row of table attendance.
inline void addRow(int child, const QString& day, int mode = -1, const QString& classIds = QStringLiteral("|12|"),
                   const QString& name = QString())
{
    // A null name becomes "Child 3" for child 3, while an empty but non-null name is stored as it
    // is.
    runSql(DBConnection::conn(),
           QStringLiteral("INSERT INTO attendance (child_id, date, mode, classIds, childName, tempcheck, visualcheck) "
                          "VALUES (@c, @d, @m, @k, @n, '0', 'false')"),
           {{QStringLiteral("c"), child},
            {QStringLiteral("d"), day},
            {QStringLiteral("m"), mode},
            {QStringLiteral("k"), classIds},
            {QStringLiteral("n"), name.isNull() ? QStringLiteral("Child %1").arg(child) : name}});
}

// A row of table attendance_log; gives its id.
inline int addLog(int child, const QString& day, const QString& action, const QString& value, int logid = 0,
                  const QString& ref = QString(), int session = 1,
                  const QString& datetime = QStringLiteral("2026-01-01 09:00:00"))
{
    // The sync state follows from `logid`: above 0 the log is stored as synced (status 1),
    // otherwise as pending (status 0). Without a `ref`, child 3 with value "1" gets "ref-3-1", so
    // two logs of the same child and value share a reference; tests that match by reference pass
    // their own.
    const auto r = runSql(DBConnection::conn(),
                          QStringLiteral("INSERT INTO attendance_log (attlog_id, child_id, teacher_id, teacherName, session, "
                                         "remark, date, time, action, status, referenceCode, datetime, authWithId) VALUES "
                                         "(@l, @c, 501, 'Grace', @s, @v, @d, '09:00', @a, @st, @r, @dt, 0)"),
                          {{QStringLiteral("l"), logid},
                           {QStringLiteral("c"), child},
                           {QStringLiteral("s"), session},
                           {QStringLiteral("v"), value},
                           {QStringLiteral("d"), day},
                           {QStringLiteral("a"), action},
                           {QStringLiteral("st"), logid > 0 ? 1 : 0},
                           {QStringLiteral("r"), ref.isNull() ? QStringLiteral("ref-%1-%2").arg(child).arg(value) : ref},
                           {QStringLiteral("dt"), datetime}});
    // This is the local row id, not the server's attlog_id.
    return r.result.lastInsertId.toInt();
}

inline int count(const QString& where)
{
    // The condition is pasted into the SQL as text; "1" is true for any row and so counts the
    // whole table.
    return rows(QStringLiteral("SELECT COUNT(*) AS n FROM attendance_log WHERE ") + where)
        .value(0)
        .value(QStringLiteral("n"))
        .toInt();
}

// A record of a list reply.
inline QJsonObject record(int child, int mode, const QString& name = QString(), const QString& classIds = QStringLiteral("|12|"))
{
    // The record's own id differs from the child's, 903 for child 3, so code that mixed the two up
    // would show.
    return {{QStringLiteral("id"), 900 + child},
            {QStringLiteral("childId"), child},
            {QStringLiteral("childName"), name.isNull() ? QStringLiteral("Child %1").arg(child) : name},
            {QStringLiteral("img"), QString()},
            {QStringLiteral("attendance"), mode},
            {QStringLiteral("VisualCheck"), QStringLiteral("0")},
            {QStringLiteral("Temperature"), QStringLiteral("36.5")},
            {QStringLiteral("stuSession"), 1},
            {QStringLiteral("lastUpdated"), QStringLiteral("2026-01-01 08:00:00")},
            {QStringLiteral("Remark"), QString()},
            {QStringLiteral("classIds"), classIds},
            {QStringLiteral("cardNumber"), QStringLiteral("C%1").arg(child)}};
}

// A log of a server reply (its value under `status`).
inline QJsonObject serverLog(int logid, int child, const QString& day, const QString& action, const QString& value,
                             const QString& ref = QString())
{
    return {{QStringLiteral("logid"), logid},
            {QStringLiteral("time"), QStringLiteral("09:10")},
            {QStringLiteral("action"), action},
            {QStringLiteral("status"), value},
            {QStringLiteral("session"), 1},
            {QStringLiteral("teacherId"), TEACHER},
            {QStringLiteral("teacherName"), QStringLiteral("Grace")},
            {QStringLiteral("childId"), child},
            {QStringLiteral("date"), day},
            {QStringLiteral("referenceCode"), ref},
            {QStringLiteral("datetime"), QStringLiteral("2026-01-01 09:10:00")}};
}

// The server's echo of a sent log, accepted under `logid`.
inline QJsonObject echo(const QJsonObject& sent, int logid)
{
    // Starting from a copy brings the reference code and datetime back unchanged. A sent log with
    // remark "36.5" and status 0 comes back with status "36.5".
    QJsonObject o = sent;
    o.insert(QStringLiteral("logid"), logid);
    o.insert(QStringLiteral("status"), sent.value(QStringLiteral("remark")));
    return o;
}

inline QJsonArray sentLogs(const HttpRequest& r)
{
    // The batch travels as JSON text in one form field; text that is not a JSON array gives an
    // empty array.
    return QJsonDocument::fromJson(r.field(QStringLiteral("logItems")).toUtf8()).array();
}

// A server that accepts every sent log under a fresh id (ids from `first`), answering after
// `delayMs` when given.
inline TestServer::Handler acceptAll(int first = 7000, int delayMs = 0)
{
    // The handler may be copied and its call operator is const, so the counter lives behind a
    // shared pointer. The ids run on between requests: a first batch of two gets 7000 and 7001,
    // the next starts at 7002.
    auto next = std::make_shared<int>(first);
    return [next, delayMs](const HttpRequest& r) {
        QJsonArray items;
        for (const QJsonValue& v : sentLogs(r))
            items.append(echo(v.toObject(), (*next)++));
        TestResponse answer = TestResponse::ok({{QStringLiteral("items"), items}});
        if (delayMs > 0)
            answer.delayed(delayMs);
        return answer;
    };
}

}  // namespace attendancetest
