/*
 * Holds the SQL for attendance rows (one child on one day) and attendance logs (single changes to
 * such a row). A log is pending while status and attlog_id are both 0, and synced once it carries
 * the server's id and status 1; nearly every rule here rests on that pair. Local changes write a
 * pending log and its row together, server replies settle logs and refresh rows, and rebuild
 * derives a record from the logs again. Writers without a callback leave error handling to the
 * transaction their caller opens. Reads answer nullopt on failure, which is different from finding
 * nothing.
 */
#include "attendance/AttendanceDBManager.h"

#include "core/util/LogManager.h"
#include "inbox/InboxDBManager.h"
#include "inbox/InboxType.h"

#include <atomic>
#include <memory>

namespace {
// Names no date, so a pending log of any day counts. saveDetails swaps @child for its positional
// ?1, so the placeholder has to keep that spelling.
const QString PENDING_OF_CHILD = QStringLiteral(
    "EXISTS (SELECT 1 FROM attendance_log p WHERE p.child_id = @child "
    "AND p.status = 0 AND p.attlog_id = 0)");
// Shared by classRows and childRow, which both hand their rows to Attendance::fromRow; a column
// added for one is then there for the other.
const QString ROW_COLUMNS = QStringLiteral(
    "id, child_id, classIds, cardNumber, childName, img, mode, visualcheck, tempcheck, "
    "previousTemp, student_session, date, last_updated, remark, visualCheckItems, is_new");

// Checks are stored as the words true and false, the same text saveLocalLog writes directly into
// visualcheck.
QString flag(bool on) { return on ? QStringLiteral("true") : QStringLiteral("false"); }

// Gives every value a row statement may name. Callers remove the names their statement does not
// use, such as "card" and "previous".
QVariantMap rowValues(const Attendance& a, const QString& day)
{
    return {{QStringLiteral("child"), a.childId},
            {QStringLiteral("date"), day},
            {QStringLiteral("lastUpdated"), a.lastUpdated},
            {QStringLiteral("classIds"), a.classIds},
            {QStringLiteral("mode"), a.mode},
            {QStringLiteral("name"), a.childName},
            {QStringLiteral("img"), a.img},
            {QStringLiteral("visual"), flag(a.visualCheck)},
            {QStringLiteral("temp"), a.tempCheck},
            {QStringLiteral("session"), a.stuSession},
            {QStringLiteral("remark"), a.remarks},
            {QStringLiteral("items"), a.visualCheckListsString},
            {QStringLiteral("card"), a.cardNumber},
            {QStringLiteral("previous"), a.previousTemp}};
}

// Writes just enough to make the row exist; the caller's UPDATE fills in the rest. The NOT EXISTS
// test keeps one row per child and day, and an existing row keeps its id and values.
void insertRowIfMissing(SqlConnection& c, const QVariantMap& v)
{
    c.execute(SqlStatement(QStringLiteral("INSERT INTO attendance (child_id, date, last_updated, classIds, mode) "
                                          "SELECT @child, @date, @lastUpdated, @classIds, @mode WHERE NOT EXISTS "
                                          "(SELECT 1 FROM attendance WHERE child_id = @child AND date = @date)"),
                           {{QStringLiteral("child"), v.value(QStringLiteral("child"))},
                            {QStringLiteral("date"), v.value(QStringLiteral("date"))},
                            {QStringLiteral("lastUpdated"), v.value(QStringLiteral("lastUpdated"))},
                            {QStringLiteral("classIds"), v.value(QStringLiteral("classIds"))},
                            {QStringLiteral("mode"), v.value(QStringLiteral("mode"))}}));
}

// The status is left out because it is no property of the log here: INSERT_LOG takes it as %1, 0
// for a pending log and 1 for a synced one.
QVariantMap logValues(const AttendanceLog& log)
{
    return {{QStringLiteral("logid"), log.logid},       {QStringLiteral("child"), log.childId},
            {QStringLiteral("teacher"), log.teacherId}, {QStringLiteral("teacherName"), log.teacherName},
            {QStringLiteral("session"), log.session},   {QStringLiteral("remark"), log.remark},
            {QStringLiteral("date"), log.date},         {QStringLiteral("time"), log.time},
            {QStringLiteral("action"), log.action},     {QStringLiteral("ref"), log.referenceCode},
            {QStringLiteral("datetime"), log.datetime}, {QStringLiteral("authWithId"), log.authWithId},
            {QStringLiteral("authWith"), log.authWith}, {QStringLiteral("authWithImage"), log.authWithImage}};
}

// settleServerLogs turns this text into an INSERT ... SELECT by replacing ") VALUES (" and cutting
// the last bracket. Keep exactly one such phrase and let the text end with the closing bracket.
const QString INSERT_LOG = QStringLiteral(
    "INSERT INTO attendance_log (attlog_id, child_id, teacher_id, teacherName, session, remark, date, time, action, "
    "status, referenceCode, datetime, authWithId, authWith, authWithImage) VALUES (@logid, @child, @teacher, "
    "@teacherName, @session, @remark, @date, @time, @action, %1, @ref, @datetime, @authWithId, @authWith, @authWithImage)");
}  // namespace

// The common path of the reads: a failed statement is logged under `logName` and answered with
// nullopt, while a statement that finds no rows answers an empty list. Callers must keep the two
// apart.
void AttendanceDBManager::read(const SqlStatement& statement, const QString& logName, QObject* context,
                               std::function<void(std::optional<QList<QVariantMap>>)> answer)
{
    conn().execute(
        statement, context, [answer](const SqlResult& r) { answer(r.rows); },
        [answer, logName](const SqlError& e) {
            LogManager::log(logName + QStringLiteral(": ") + LogManager::shorten(e.text));
            answer(std::nullopt);
        });
}

void AttendanceDBManager::readLogs(const SqlStatement& statement, const QString& logName, QObject* context,
                                   Answer<AttendanceLogList> answer)
{
    read(statement, logName, context, [answer](std::optional<QList<QVariantMap>> rows) {
        if (!rows)
            return answer(std::nullopt);
        AttendanceLogList logs;
        for (const QVariantMap& r : *rows)
            logs.append(AttendanceLog::fromRow(r));
        answer(logs);
    });
}

void AttendanceDBManager::readNumber(const SqlStatement& statement, const QString& logName, QObject* context, Answer<int> answer)
{
    read(statement, logName, context, [answer](std::optional<QList<QVariantMap>> rows) {
        if (!rows)
            return answer(std::nullopt);
        // Takes the first value of the first row. A QVariantMap is ordered by column name, not by
        // position in the SELECT, so the statement should return a single column. No row counts as
        // 0.
        answer(rows->isEmpty() || rows->first().isEmpty() ? 0 : rows->first().cbegin().value().toInt());
    });
}

// ---- local changes

void AttendanceDBManager::markAsUpdated(const Attendance& record, const QString& day, const QString& now)
{
    // Changes an existing row only; for a child without a row on that day nothing happens. Called
    // inside saveLocalLog's transaction, so it is undone along with the log if a later step fails.
    conn().execute(SqlStatement(QStringLiteral("UPDATE attendance SET mode = @mode, last_updated = @now "
                                               "WHERE child_id = @child AND date = @date"),
                                {{QStringLiteral("mode"), record.mode},
                                 {QStringLiteral("now"), now},
                                 {QStringLiteral("child"), record.childId},
                                 {QStringLiteral("date"), day}}));
}

// Stores one change made on this device: the log is queued as pending and the row shows its value
// at once. Both happen in one transaction, so the row cannot show a change that has no log to
// send. `done` gets the new log's local id, or nullopt with the reason.
void AttendanceDBManager::saveLocalLog(const AttendanceLog& log, const std::optional<Attendance>& record, QObject* context,
                                       std::function<void(std::optional<int>, QString)> done)
{
    // Written by the insert's callback and read after the commit, both of which may run when this
    // function has returned; shared ownership keeps it alive for them.
    auto id = std::make_shared<std::optional<int>>();
    SqlConnection& c = conn();
    c.transaction(
        context,
        [&c, log, record, id, context] {
            // The optional record refreshes mode and time first; the column chosen by the log's
            // action is written afterwards, so for a mode log the log's value is the one that
            // stays.
            if (record)
                markAsUpdated(*record, log.date, log.datetime);
            c.execute(SqlStatement(INSERT_LOG.arg(0), logValues(log)), context, [id](const SqlResult& r) {
                if (const auto n = toId(r.lastInsertId))
                    *id = int(*n);
            });
            // The action decides which column the log's remark belongs to. Only this fixed text is
            // put into the statement; the value itself is bound.
            QString set;
            QVariantMap v{{QStringLiteral("child"), log.childId},
                          {QStringLiteral("date"), log.date},
                          {QStringLiteral("now"), log.datetime},
                          {QStringLiteral("value"), log.remark}};
            // The mode travels as text in the remark and is stored as a number: remark "2" becomes
            // mode = 2. "value" is removed because the statement then names @mode instead.
            if (log.action == AttendanceLog::MODE) {
                set = QStringLiteral("mode = @mode");
                v.insert(QStringLiteral("mode"), log.remark.toInt());
                v.remove(QStringLiteral("value"));
            } else if (log.action == AttendanceLog::TEMP_CHECK) {
                set = QStringLiteral("tempcheck = @value");
            } else if (log.action == AttendanceLog::VISUAL_CHECK) {
                // A visual check log marks the check as done even if it lists no items. The items
                // are converted from the log's form to the form the row keeps.
                set = QStringLiteral("visualcheck = 'true', visualCheckItems = @value");
                v.insert(QStringLiteral("value"), Attendance::recordFormOf(log.remark));
            } else {
                // Any other action is treated as a remark.
                set = QStringLiteral("remark = @value");
            }
            c.execute(SqlStatement(QStringLiteral("UPDATE attendance SET %1, last_updated = @now WHERE child_id = @child "
                                                  "AND date = @date")
                                       .arg(set),
                                   v));
        },
        [id, done] {
            if (*id)
                done(**id, {});
            else
                done(std::nullopt, QStringLiteral("the new log has no id"));
        },
        [done](const SqlError& e) {
            LogManager::log(QStringLiteral("AttendanceDBManager.saveLocalLog: ") + LogManager::shorten(e.text));
            done(std::nullopt, e.text);
        });
}

// Notes which logs are about to go to the server. The ids are local ones; those of 0 or less are
// dropped, and with none left `done(true)` is called at once, before this function returns.
void AttendanceDBManager::markSent(const QList<int>& localIds, QObject* context, std::function<void(bool)> done)
{
    QList<qint64> ids;
    for (int id : localIds)
        if (id > 0)
            ids.append(id);
    if (ids.isEmpty()) {
        done(true);
        return;
    }
    // Selecting from attendance_log instead of inserting the ids directly leaves no note for a log
    // deleted in the meantime. OR IGNORE lets a batch be sent again: a log already noted does not
    // make the statement fail.
    conn().execute(
        SqlStatement(QStringLiteral("INSERT OR IGNORE INTO attendance_log_sent (log_id) SELECT id FROM attendance_log "
                                    "WHERE id IN (%1)")
                         .arg(joinIds(ids))),
        context, [done](const SqlResult&) { done(true); },
        [done](const SqlError& e) {
            LogManager::log(QStringLiteral("AttendanceDBManager.markSent: ") + LogManager::shorten(e.text));
            done(false);
        });
}

void AttendanceDBManager::wasSent(int localId, QObject* context, Answer<bool> answer)
{
    readNumber(SqlStatement(QStringLiteral("SELECT COUNT(*) AS n FROM attendance_log_sent WHERE log_id = @id"),
                            {{QStringLiteral("id"), localId}}),
               QStringLiteral("AttendanceDBManager.wasSent"), context, [answer](std::optional<int> n) {
                   // Not knowing is passed on as nullopt and not as false, since false would claim
                   // that the server cannot hold the log.
                   if (!n)
                       return answer(std::nullopt);
                   answer(*n > 0);
               });
}

// ---- the pending queue

void AttendanceDBManager::pendingLogs(QObject* context, Answer<AttendanceLogList> answer)
{
    // Ascending local ids give the order in which the logs were stored.
    readLogs(SqlStatement(QStringLiteral("SELECT * FROM attendance_log WHERE status = 0 AND attlog_id = 0 ORDER BY id ASC")),
             QStringLiteral("AttendanceDBManager.pendingLogs"), context, std::move(answer));
}

void AttendanceDBManager::pendingCount(QObject* context, Answer<int> answer)
{
    // The condition has to stay the same as in pendingLogs, or the count and the list would
    // disagree.
    readNumber(SqlStatement(QStringLiteral("SELECT COUNT(*) AS n FROM attendance_log WHERE status = 0 AND attlog_id = 0")),
               QStringLiteral("AttendanceDBManager.pendingCount"), context, std::move(answer));
}

// ---- writes of a reply

namespace {
// Counts the calls that may have synced logs. Its value means nothing by itself; a reader
// remembers it and later tests whether it is still the same. Atomic, so it can be read and raised
// from different threads.
std::atomic<quint64> g_syncedBatches{0};
}

quint64 AttendanceDBManager::syncedBatches() { return g_syncedBatches.load(); }

// Brings the server's logs in, in two steps for each log: a pending local log with the same child
// and reference code takes over the server's id, then the log is inserted if the child still has
// none with that id. For example, local row 7 with code "R1" becomes attlog_id 501, and the insert
// for 501 then finds it and adds no second copy. Reversing the steps would leave both.
void AttendanceDBManager::settleServerLogs(const AttendanceLogList& logs)
{
    // Raised even for an empty list, so a day's reply asked for earlier will not prune after this
    // call.
    ++g_syncedBatches;
    SqlConnection& c = conn();
    for (const AttendanceLog& log : logs) {
        if (log.logid <= 0)
            continue;  // a server log without its id cannot be told apart later
        const QVariantMap v = logValues(log);
        // A blank code identifies nothing: matching on it would hand this server id to the child's
        // pending logs that have no code either.
        if (!log.referenceCode.trimmed().isEmpty())
            c.execute(SqlStatement(QStringLiteral("UPDATE attendance_log SET attlog_id = @logid, session = @session, "
                                                  "date = @date, time = @time, datetime = @datetime, status = 1 "
                                                  "WHERE child_id = @child AND referenceCode = @ref AND status = 0 "
                                                  "AND attlog_id = 0"),
                                   {{QStringLiteral("logid"), log.logid},
                                    {QStringLiteral("session"), log.session},
                                    {QStringLiteral("date"), log.date},
                                    {QStringLiteral("time"), log.time},
                                    {QStringLiteral("datetime"), log.datetime},
                                    {QStringLiteral("child"), log.childId},
                                    {QStringLiteral("ref"), log.referenceCode}}));
        // Reads as INSERT ... SELECT the bound values WHERE NOT EXISTS, with status 1. A log
        // already held under this id keeps its values, so settling the same list twice adds
        // nothing.
        SqlStatement insert(INSERT_LOG.arg(1).replace(QStringLiteral(") VALUES ("), QStringLiteral(") SELECT ")).chopped(1) +
                                QStringLiteral(" WHERE NOT EXISTS (SELECT 1 FROM attendance_log WHERE child_id = @child "
                                               "AND attlog_id = @logid)"),
                            v);
        c.execute(insert);
    }
}

// Drops synced logs the server no longer lists, for one day and the given children. With 501 and
// 502 held and only 502 listed, 501 goes. Pending logs are out of reach because of the status and
// id conditions. The caller must be sure that `logs` is the server's complete list.
void AttendanceDBManager::removeSyncedLogsNotIn(const AttendanceLogList& logs, const QString& day, const QList<int>& children)
{
    QList<qint64> kids;
    for (int child : children)
        if (child > 0)
            kids.append(child);
    // Without children there is nobody to prune for, and nothing is deleted.
    if (kids.isEmpty())
        return;
    QList<qint64> ids;
    for (const AttendanceLog& log : logs)
        if (log.logid > 0)
            ids.append(log.logid);
    QString text = QStringLiteral(
                       "DELETE FROM attendance_log WHERE date = @date AND attlog_id <> 0 AND status = 1 "
                       "AND child_id IN (%1)")
                       .arg(joinIds(kids));
    // Without listed ids the exception is left out, so the synced logs of these children for the
    // day all go: the server has said that it holds none.
    if (!ids.isEmpty())
        text += QStringLiteral(" AND attlog_id NOT IN (%1)").arg(joinIds(ids));
    conn().execute(SqlStatement(text, {{QStringLiteral("date"), day}}));
}

// Three passes: make missing rows, refresh who the child is, then refresh the day's values. The
// last pass skips children with pending logs, whose row shows changes the server has not
// confirmed. Logs should therefore be settled before this call, as GetAttendances does.
void AttendanceDBManager::saveDetails(const QList<Attendance>& records, const QString& day)
{
    // Each statement is one job on the worker, prepared once and run for every child with the
    // rows made there: a day of thousands of children costs the UI thread three hand-overs,
    // not three statements a child. ?1 is the child, ?2 the day. Run statement by statement
    // rather than child by child, the rows end as they did: the first record of a child makes
    // its row, the last one's values stay.
    const auto forEveryChild = [&](const QString& statement, QVariantList (*values)(const Attendance&)) {
        SqlListWrite write;
        write.insert = statement;
        // The rows are made later, so the records and the day are captured by value. `values` is a
        // plain function pointer, which keeps the lambdas passed below free of captures.
        write.makeRows = [records, day, values] {
            SqlRows rows;
            rows.values.reserve(records.size());
            // The child and the day always come first, so the list from `values` starts at ?3. Its
            // order must follow the numbers in the statement.
            for (const Attendance& a : records)
                rows.values.append(QVariantList{a.childId, day} + values(a));
            return rows;
        };
        conn().writeList(std::move(write));
    };
    // The mode is set here already because the third pass may skip the child: a new row for a
    // child with pending logs would otherwise have none.
    forEveryChild(QStringLiteral("INSERT INTO attendance (child_id, date, last_updated, classIds, mode) "
                                 "SELECT ?1, ?2, ?3, ?4, ?5 WHERE NOT EXISTS "
                                 "(SELECT 1 FROM attendance WHERE child_id = ?1 AND date = ?2)"),
                  [](const Attendance& a) {
                      return QVariantList{a.lastUpdated, a.classIds, a.mode};
                  });
    // Who the child is never changes here: a row made for a child with pending changes still
    // gets its name and photo.
    forEveryChild(QStringLiteral("UPDATE attendance SET childName = ?3, img = ?4, classIds = ?5, cardNumber = ?6, "
                                 "previousTemp = ?7 WHERE child_id = ?1 AND date = ?2"),
                  [](const Attendance& a) {
                      return QVariantList{a.childName, a.img, a.classIds, a.cardNumber, a.previousTemp};
                  });
    // With a pending temperature for child 12 and none for child 13, only 13 takes the server's
    // values. The whole group is held back, not just the column the pending log touches.
    forEveryChild(QStringLiteral("UPDATE attendance SET mode = ?3, visualcheck = ?4, tempcheck = ?5, student_session = ?6, "
                                 "last_updated = ?7, remark = ?8, visualCheckItems = ?9 WHERE child_id = ?1 AND date = ?2 "
                                 "AND NOT ") +
                      QString(PENDING_OF_CHILD).replace(QStringLiteral("@child"), QStringLiteral("?1")),
                  [](const Attendance& a) {
                      return QVariantList{a.mode,    flag(a.visualCheck),     a.tempCheck, a.stuSession, a.lastUpdated,
                                          a.remarks, a.visualCheckListsString};
                  });
}

// The single-record counterpart of saveDetails. It writes the given values whether or not the
// child has pending logs, and leaves cardNumber as it is.
void AttendanceDBManager::saveDetail(const Attendance& a, const QString& day)
{
    SqlConnection& c = conn();
    QVariantMap v = rowValues(a, day);
    // The row has to exist before the UPDATE, which would otherwise match nothing and report no
    // error.
    insertRowIfMissing(c, v);
    v.remove(QStringLiteral("card"));
    c.execute(SqlStatement(QStringLiteral("UPDATE attendance SET childName = @name, img = @img, mode = @mode, "
                                          "visualcheck = @visual, tempcheck = @temp, student_session = @session, "
                                          "last_updated = @lastUpdated, remark = @remark, visualCheckItems = @items, "
                                          "classIds = @classIds, previousTemp = @previous WHERE child_id = @child "
                                          "AND date = @date"),
                           v));
}

// Turns sent logs into synced ones once the server has echoed them, using the same five fields
// that SaveAttendanceLogItems::accepted compares. Date, time and session keep their local values,
// unlike in settleServerLogs.
void AttendanceDBManager::markSynced(const AttendanceLogList& accepted)
{
    // Tells a day's request still under way that its log list may be older than the logs marked
    // here, so its reply must not delete them.
    ++g_syncedBatches;
    SqlConnection& c = conn();
    for (const AttendanceLog& log : accepted) {
        if (log.logid <= 0 || log.referenceCode.trimmed().isEmpty())
            continue;
        // The status and id conditions make a repeat harmless: a second echo of the same log finds
        // no pending row and changes nothing.
        c.execute(SqlStatement(QStringLiteral("UPDATE attendance_log SET attlog_id = @logid, status = 1 "
                                              "WHERE referenceCode = @ref AND action = @action AND datetime = @datetime "
                                              "AND child_id = @child AND teacher_id = @teacher AND status = 0 AND attlog_id = 0"),
                               {{QStringLiteral("logid"), log.logid},
                                {QStringLiteral("ref"), log.referenceCode},
                                {QStringLiteral("action"), log.action},
                                {QStringLiteral("datetime"), log.datetime},
                                {QStringLiteral("child"), log.childId},
                                {QStringLiteral("teacher"), log.teacherId}}));
    }
}

// ---- reads

void AttendanceDBManager::classRows(int classId, const QString& day, QObject* context, Answer<QList<AttendancePtr>> answer)
{
    // classIds keeps each id between bars, so the search is for "|1|" and not "1": a row with
    // "|12|15|" is found for class 12 but not for class 1. The pending count covers all days.
    // BINARY collation compares bytes, which puts capitals before small letters.
    SqlStatement s(QStringLiteral("SELECT %1, (SELECT COUNT(*) FROM attendance_log p WHERE p.child_id = attendance.child_id "
                                  "AND p.status = 0 AND p.attlog_id = 0) AS pendingLogCount FROM attendance "
                                  "WHERE date = @date AND instr(classIds, @bars) > 0 ORDER BY childName COLLATE BINARY ASC")
                       .arg(ROW_COLUMNS),
                   {{QStringLiteral("date"), day}, {QStringLiteral("bars"), QStringLiteral("|%1|").arg(classId)}});
    // A class's day can hold many children: the records the list holds are made on the
    // database worker, and handed over as they are.
    s.shape = [](const QList<QVariantMap>& rows) -> std::any {
        QList<AttendancePtr> list;
        list.reserve(rows.size());
        for (const QVariantMap& r : rows)
            list.append(std::make_shared<Attendance>(Attendance::fromRow(r)));
        return list;
    };
    conn().execute(
        s, context,
        [answer](const SqlResult& r) {
            // If the result holds no such list, the cast gives null and the class is answered as
            // empty, not as failed.
            const auto* list = std::any_cast<QList<AttendancePtr>>(&r.made);
            answer(list ? *list : QList<AttendancePtr>());
        },
        [answer](const SqlError& e) {
            LogManager::log(QStringLiteral("AttendanceDBManager.classRows: ") + LogManager::shorten(e.text));
            answer(std::nullopt);
        });
}

// Has three answers: nullopt when the read failed, an empty inner optional when the child has no
// row that day, and the record otherwise.
void AttendanceDBManager::childRow(const QString& day, int childId, QObject* context, Answer<std::optional<Attendance>> answer)
{
    read(SqlStatement(QStringLiteral("SELECT %1 FROM attendance WHERE date = @date AND child_id = @child ORDER BY id LIMIT 1")
                          .arg(ROW_COLUMNS),
                      {{QStringLiteral("date"), day}, {QStringLiteral("child"), childId}}),
         QStringLiteral("AttendanceDBManager.childRow"), context, [answer](std::optional<QList<QVariantMap>> rows) {
             if (!rows)
                 return answer(std::nullopt);
             // The empty inner optional is spelled out with its type on purpose; a bare nullopt
             // would set the outer one and read as a failure.
             answer(rows->isEmpty() ? std::optional<Attendance>() : Attendance::fromRow(rows->first()));
         });
}

void AttendanceDBManager::childLogs(const QString& day, int childId, QObject* context, Answer<AttendanceLogList> answer)
{
    // Newest first, the reverse of the pending queue. Pending and synced logs are both included.
    readLogs(
        SqlStatement(QStringLiteral("SELECT * FROM attendance_log WHERE date = @date AND child_id = @child ORDER BY id DESC"),
                     {{QStringLiteral("date"), day}, {QStringLiteral("child"), childId}}),
        QStringLiteral("AttendanceDBManager.childLogs"), context, std::move(answer));
}

// Takes the local id, not the server's. As in childRow, a log that does not exist is an empty
// inner optional and a failed read is nullopt.
void AttendanceDBManager::logById(int localId, QObject* context, Answer<std::optional<AttendanceLog>> answer)
{
    read(SqlStatement(QStringLiteral("SELECT * FROM attendance_log WHERE id = @id"), {{QStringLiteral("id"), localId}}),
         QStringLiteral("AttendanceDBManager.logById"), context, [answer](std::optional<QList<QVariantMap>> rows) {
             if (!rows)
                 return answer(std::nullopt);
             answer(rows->isEmpty() ? std::optional<AttendanceLog>() : AttendanceLog::fromRow(rows->first()));
         });
}

void AttendanceDBManager::unchecked(int classId, QObject* context, Answer<int> answer)
{
    // The home tile's one count of the class's children still unmarked today.
    readNumber(InboxDBManager::unreadCount(InboxType::ATTENDANCE, classId), QStringLiteral("AttendanceDBManager.unchecked"),
               context, std::move(answer));
}

// ---- deleting and rebuilding

void AttendanceDBManager::deleteLog(const AttendanceLog& log, QObject* context, std::function<void(bool)> done)
{
    SqlStatement s;
    // Deleting a check-in removes all of the child's logs for that day, pending ones included.
    // Other logs go singly, by local id where there is one and by the server's id otherwise.
    if (log.isCheckIn())
        s = SqlStatement(QStringLiteral("DELETE FROM attendance_log WHERE child_id = @child AND date = @date"),
                         {{QStringLiteral("child"), log.childId}, {QStringLiteral("date"), log.date}});
    else if (log.id != 0)
        s = SqlStatement(QStringLiteral("DELETE FROM attendance_log WHERE id = @id"), {{QStringLiteral("id"), log.id}});
    else
        s = SqlStatement(QStringLiteral("DELETE FROM attendance_log WHERE attlog_id = @logid AND attlog_id <> 0"),
                         {{QStringLiteral("logid"), log.logid}});
    // Success means that the statement ran, not that a row was removed; deleting a log that is
    // already gone also answers true. The attendance row is not touched here.
    conn().execute(
        s, context, [done](const SqlResult&) { done(true); },
        [done](const SqlError& e) {
            LogManager::log(QStringLiteral("AttendanceDBManager.deleteLog: ") + LogManager::shorten(e.text));
            done(false);
        });
}

// Derives a child's record for a day from the logs and returns it without storing anything. Name,
// photo, classes, card and previous temperature come from the existing row, so without a row the
// answer is an empty optional even if there are logs. updateDetails can write the result back.
void AttendanceDBManager::rebuild(int childId, const QString& day, int session, const QString& today, QObject* context,
                                  Answer<std::optional<Attendance>> answer)
{
    // Finds the remark of the newest log of one action: %1 is the action and %2 an optional
    // further condition. The highest local id counts as newest, not the datetime. It gives NULL
    // when no log matches.
    const QString latest = QStringLiteral(
        "(SELECT remark FROM attendance_log l WHERE l.child_id = @child AND l.date = @date "
        "AND l.action = '%1'%2 ORDER BY l.id DESC LIMIT 1)");
    // Temperature, visual check and remark are looked up within the given session; the mode is
    // taken from the whole day and so gets no such condition.
    const QString half = QStringLiteral(" AND l.session = @session");
    const QString text =
        QStringLiteral(
            "SELECT child_id, childName, img, classIds, cardNumber, previousTemp, %1 AS attendance, %2 AS Temperature, "
            "%3 AS VisualCheckItems, %4 AS Remark, (SELECT MAX(datetime) FROM attendance_log l WHERE "
            "l.child_id = @child AND l.date = @date) AS lastDatetime, (SELECT COUNT(*) FROM attendance_log p "
            "WHERE p.child_id = @child AND p.status = 0 AND p.attlog_id = 0) AS pendingLogCount "
            "FROM attendance WHERE child_id = @child AND date = @date ORDER BY id LIMIT 1")
            .arg(latest.arg(AttendanceLog::MODE, QString()), latest.arg(AttendanceLog::TEMP_CHECK, half),
                 latest.arg(AttendanceLog::VISUAL_CHECK, half), latest.arg(AttendanceLog::REMARKS, half));
    read(SqlStatement(text,
                      {{QStringLiteral("child"), childId}, {QStringLiteral("date"), day}, {QStringLiteral("session"), session}}),
         QStringLiteral("AttendanceDBManager.rebuild"), context, [answer, today](std::optional<QList<QVariantMap>> rows) {
             if (!rows)
                 return answer(std::nullopt);
             if (rows->isEmpty())
                 return answer(std::optional<Attendance>());
             const QVariantMap r = rows->first();
             Attendance a;
             a.childId = r.value(QStringLiteral("child_id")).toInt();
             a.childName = r.value(QStringLiteral("childName")).toString();
             a.img = r.value(QStringLiteral("img")).toString();
             a.classIds = r.value(QStringLiteral("classIds")).toString();
             a.cardNumber = r.value(QStringLiteral("cardNumber")).toString();
             a.previousTemp = r.value(QStringLiteral("previousTemp")).toString();
             const QVariant mode = r.value(QStringLiteral("attendance"));
             // NULL means that no mode log is left, which is not the same as a stored 0, so the
             // test comes before toInt().
             a.mode = mode.isNull() ? AttendanceModeType::NOT_MARK : mode.toInt();
             const QVariant items = r.value(QStringLiteral("VisualCheckItems"));
             // A visual check log with an empty remark still counts as a check made: the flag is
             // true while the lists stay empty.
             a.visualCheck = !items.isNull();
             if (!items.isNull() && !items.toString().isEmpty()) {
                 a.visualCheckListsString = Attendance::recordFormOf(items.toString());
                 // Items that cannot be read give an empty list, but their text is kept in the
                 // string.
                 a.visualCheckLists = Attendance::visualChecksOf(a.visualCheckListsString).value_or(QList<VisualCheck>());
             }
             const QVariant temp = r.value(QStringLiteral("Temperature"));
             a.tempCheck = temp.isNull() ? QStringLiteral("0") : temp.toString();
             const QVariant remark = r.value(QStringLiteral("Remark"));
             a.remarks = remark.isNull() ? QString() : remark.toString();
             a.stuSession = 1;
             const QString last = r.value(QStringLiteral("lastDatetime")).toString();
             // Keeps the hour and minute of the last log and puts them on `today`. In a datetime
             // with a ten-character day and a space, the time starts at position 11: 08:15:42
             // gives "08:15", stored as today's day with 08:15:00. Text shorter than 16 characters
             // has no full minute and leaves the field empty.
             a.lastUpdated = last.size() >= 16 ? today + QLatin1Char(' ') + last.mid(11, 5) + QStringLiteral(":00") : QString();
             a.pendingLogCount = r.value(QStringLiteral("pendingLogCount")).toInt();
             answer(a);
         });
}

// Overwrites the row's values without looking at pending logs, which suits a record already
// rebuilt from them. It makes no row when there is none, and leaves cardNumber and previousTemp
// alone.
void AttendanceDBManager::updateDetails(const Attendance& a, const QString& day)
{
    conn().execute(SqlStatement(QStringLiteral("UPDATE attendance SET childName = @name, img = @img, mode = @mode, "
                                               "visualcheck = @visual, tempcheck = @temp, student_session = @session, "
                                               "last_updated = @lastUpdated, remark = @remark, visualCheckItems = @items, "
                                               "classIds = @classIds WHERE child_id = @child AND date = @date"),
                                [&] {
                                    QVariantMap v = rowValues(a, day);
                                    v.remove(QStringLiteral("card"));
                                    v.remove(QStringLiteral("previous"));
                                    return v;
                                }()));
}

// Clears what belongs to days other than `today`. The notes of sent logs go last, because they are
// checked against the logs that remain after the first deletion.
void AttendanceDBManager::flushOtherDays(const QString& today)
{
    SqlConnection& c = conn();
    // Pending logs of earlier days survive, since this device may hold the only copy until the
    // server confirms them.
    c.execute(SqlStatement(QStringLiteral("DELETE FROM attendance_log WHERE status = 1 AND attlog_id > 0 AND date <> @date"),
                           {{QStringLiteral("date"), today}}));
    // Rows go whether or not their child has pending logs; the queue reads attendance_log alone
    // and does not need them.
    c.execute(SqlStatement(QStringLiteral("DELETE FROM attendance WHERE date <> @date"), {{QStringLiteral("date"), today}}));
    // The notes of logs that are synced or gone by now.
    c.execute(
        SqlStatement(QStringLiteral("DELETE FROM attendance_log_sent WHERE log_id NOT IN "
                                    "(SELECT id FROM attendance_log WHERE status = 0 AND attlog_id = 0)")));
}
