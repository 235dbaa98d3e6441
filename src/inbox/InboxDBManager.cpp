/*
 * Brings the cached unread rows in line with a server reply and counts them back. updateInbox
 * takes the Rule found by rule() and works on one module and class: it drops rows whose item is
 * gone, then moves, inserts and updates row by row. updateAttendanceInbox does the same kind of
 * work for today's children, holding back where a local change still waits to be sent. Both count
 * methods run the statement built by unreadCount, so a count is right only after the update it
 * depends on.
 */
#include "inbox/InboxDBManager.h"

#include "core/net/ReplyFields.h"
#include "core/util/DateTimeManager.h"
#include "inbox/InboxType.h"

#include <QJsonObject>

namespace {
const QString INBOX = QStringLiteral("inbox");
// A child with a change made on this device and not sent yet: its row wins over the server's.
const QString NOT_PENDING = QStringLiteral(
    "NOT EXISTS (SELECT 1 FROM attendance_log WHERE attendance_log.child_id = "
    "attendance.child_id AND status = 0 AND attlog_id = 0)");
// The class's id between two bars, as classIds holds it.
QString bars(int classId) { return QStringLiteral("|%1|").arg(classId); }

// Gives an empty QVariant for an empty key or a field the record leaves out, so callers can
// convert or bind the result without checking first.
QVariant jsonValue(const QJsonObject& record, const QString& key)
{
    if (key.isEmpty() || !record.contains(key))
        return {};
    const QVariant v = record.value(key).toVariant();
    return v.isValid() ? v : QVariant();
}

}  // namespace

// The class ids of an attendance record in the stored form "|12|,|15|": each id between two
// bars, so that |1| never matches |12| (the server sends a list or a text).
QString InboxDBManager::classIdsText(const QJsonValue& value)
{
    QStringList ids;
    const auto add = [&ids](const QJsonValue& v) {
        // An entry without a readable id is left out of the text; the other ids of the same record
        // are still kept.
        if (const auto id = ReplyFields::id(v))
            ids.append(bars(*id));
    };
    if (value.isArray()) {
        for (const QJsonValue& v : value.toArray())
            add(v);
    } else if (value.isDouble()) {
        add(value);
    } else {
        // Parts between commas, bars and ASCII blanks, in any runs.
        const QString text = value.toString();
        // The loop runs one step past the last character so that the end of the text closes the
        // last part; the size test comes first and keeps text[i] in range. For "12, 15" the comma
        // at 2 yields "12", the blank at 3 yields nothing because start is already 3, and the end
        // at 6 yields "15": the result is "|12|,|15|". An empty text yields an empty result.
        qsizetype start = 0;
        for (qsizetype i = 0; i <= text.size(); ++i) {
            const bool gap = i == text.size() || QStringView(u",| \t\n\v\f\r").contains(text[i]);
            if (!gap)
                continue;
            if (i > start)
                add(text.mid(start, i - start));
            start = i + 1;
        }
    }
    return ids.join(QLatin1Char(','));
}
// Rows are filled by position, in the field order of Rule: src, id key, last-update key, child
// key, sender key, sender test, further columns, scope. An empty key switches its step off in
// updateInbox. The table copies the InboxType texts on the first call, so that call must come
// after those constants are initialised.
const InboxDBManager::Rule* InboxDBManager::rule(const QString& src)
{
    // News alone updates only the class's row; every other module's item is one item in every
    // class, so its update writes all of its rows.
    static const QList<Rule> rules = {
        {InboxType::ANNOUNCEMENT,
         QStringLiteral("AnnouncementId"),
         QStringLiteral("LastUpdated"),
         {},
         {},
         Rule::AnySender,
         {{QStringLiteral("ack_status"), QStringLiteral("AckStatus")},
          {QStringLiteral("ack_required"), QStringLiteral("AckRequired")},
          {QStringLiteral("cutOffDate"), QStringLiteral("CutOffDate")},
          {QStringLiteral("posted_date"), QStringLiteral("PostedDate")}},
         Rule::EveryRow},
        {InboxType::NEWS,
         QStringLiteral("NewsId"),
         QStringLiteral("LastUpdated"),
         {},
         {},
         Rule::AnySender,
         {{QStringLiteral("ack_status"), QStringLiteral("AckStatus")},
          {QStringLiteral("ack_required"), QStringLiteral("AckRequired")},
          {QStringLiteral("cutOffDate"), QStringLiteral("CutOffDate")},
          {QStringLiteral("posted_date"), QStringLiteral("PostedDate")}},
         Rule::ClassRow},
        {InboxType::EVENTS,
         QStringLiteral("EventId"),
         QStringLiteral("LastUpdated"),
         {},
         {},
         Rule::AnySender,
         {},
         Rule::EveryRow},
        {InboxType::COMMUNICATION,
         QStringLiteral("CommId"),
         QStringLiteral("LastUpdated"),
         QStringLiteral("ChildId"),
         QStringLiteral("LastSenderId"),
         Rule::NotTeacher,
         {},
         Rule::EveryRow},
        {InboxType::NOTICE_BOARD,
         QStringLiteral("id"),
         QStringLiteral("lastUpdated"),
         {},
         {},
         Rule::AnySender,
         {},
         Rule::EveryRow},
        {InboxType::INFANT_CARE,
         QStringLiteral("id"),
         QStringLiteral("createdDate"),
         {},
         QStringLiteral("userId"),
         Rule::SenderIsChild,
         {},
         Rule::EveryRow},
        {InboxType::ROUTINE_CARE,
         QStringLiteral("id"),
         QStringLiteral("lastUpdated"),
         {},
         QStringLiteral("userId"),
         Rule::SenderIsChild,
         {},
         Rule::EveryRow},
    };
    // The pointer leads into the static table, so it stays valid after the call and must not be
    // deleted.
    for (const Rule& r : rules)
        if (r.src == src)
            return &r;
    return nullptr;
}

// Order matters here: the delete clears dropped items, the move must run before the insert, and
// the insert before the update that fills the row.
void InboxDBManager::updateInbox(const Rule& rule, const QJsonArray& list, int classId, int teacherId)
{
    SqlConnection& c = conn();
    // An item without a usable id (or a thread without a usable child) cannot be kept apart
    // from the others.
    QStringList idKeys{rule.idKey};
    if (!rule.childKey.isEmpty())
        idKeys.append(rule.childKey);
    // The dereferences of ReplyFields::id below have no check of their own; they rely on this
    // filter having dropped each record without the ids named in idKeys.
    const QList<QJsonObject> records =
        ReplyFields::entriesWithIds(list, idKeys, QStringLiteral("InboxDBManager.updateInbox ") + rule.src);
    QList<qint64> ids;
    for (const QJsonObject& record : records)
        ids.append(*ReplyFields::id(record.value(rule.idKey)));
    // Bound to module and class, so the same item's rows in other classes survive a list that is
    // about this class.
    deleteRowsNotIn(c, INBOX, ids, {{QStringLiteral("src"), rule.src}, {QStringLiteral("class_id"), classId}},
                    QStringLiteral("src_id"));

    // child_id is compared with IS because modules without a child key bind null, and in SQL "=
    // NULL" is never true. With "=" the NOT EXISTS below would hold on each load and add another
    // row for the same item.
    const QString key = QStringLiteral("src = @src AND src_id = @id AND class_id = @class AND child_id IS @child");
    for (const QJsonObject& record : records) {
        const int id = *ReplyFields::id(record.value(rule.idKey));
        const QVariant child = rule.childKey.isEmpty() ? QVariant() : QVariant(*ReplyFields::id(record.value(rule.childKey)));
        // The sender as a flag and a number: with an optional gcc could not see it set where
        // the comparisons below read it (-Wmaybe-uninitialized).
        bool hasSender = false;
        int sender = 0;
        if (!rule.senderKey.isEmpty())
            if (const std::optional<int> s = ReplyFields::id(record.value(rule.senderKey))) {
                hasSender = true;
                sender = *s;
            }
        // Decides whether this update may set is_new to 1. A thread last written by the teacher
        // (sender 7, teacherId 7) may not; one without a sender may. For the care modules it takes
        // both a sender and a childId, and they must be equal.
        bool mayBeNew = true;
        if (rule.sender == Rule::NotTeacher)
            mayBeNew = !hasSender || sender != teacherId;
        else if (rule.sender == Rule::SenderIsChild) {
            const std::optional<int> childId = ReplyFields::id(record.value(QStringLiteral("childId")));
            mayBeNew = hasSender && childId && sender == *childId;
        }

        const QVariantMap keyValues{{QStringLiteral("src"), rule.src},
                                    {QStringLiteral("id"), id},
                                    {QStringLiteral("class"), classId},
                                    {QStringLiteral("child"), child}};
        // If the class's one row of item 40 is under child 5 and the reply names child 6, the row
        // is moved to child 6 and the insert below finds it. Run after the insert, this would find
        // child 6 already present and leave both rows.
        if (!rule.childKey.isEmpty())
            // A thread whose child changed keeps its one row of the class, moved to the new
            // child, so that it is never counted twice.
            c.execute(SqlStatement(QStringLiteral("UPDATE inbox SET child_id = @child WHERE src = @src AND src_id = @id AND "
                                                  "class_id = @class AND child_id IS NOT @child AND NOT EXISTS (SELECT 1 "
                                                  "FROM inbox WHERE ") +
                                       key + QStringLiteral(")"),
                                   keyValues));
        // A new row starts with is_new 0; the update that follows decides in the same pass whether
        // it is unread.
        c.execute(SqlStatement(QStringLiteral("INSERT INTO inbox (src, src_id, class_id, child_id, is_new) "
                                              "SELECT @src, @id, @class, @child, 0 "
                                              "WHERE NOT EXISTS (SELECT 1 FROM inbox WHERE ") +
                                   key + QStringLiteral(")"),
                               keyValues));

        // The SET list and the bound values grow together: each name used in the text needs its
        // value, and the reverse.
        QStringList sets{QStringLiteral("last_updated = @lastUpdated")};
        QVariantMap values = keyValues;
        // This one value is both stored and compared with last_openned in the CASE below, so the
        // two texts must sort in order of time.
        values.insert(QStringLiteral("lastUpdated"), jsonValue(record, rule.lastUpdatedKey).toString());
        // A record without a readable sender writes null here, replacing the sender stored
        // earlier.
        if (!rule.senderKey.isEmpty()) {
            sets.append(QStringLiteral("last_sender_id = @sender"));
            values.insert(QStringLiteral("sender"), hasSender ? QVariant(sender) : QVariant());
        }
        // A column name cannot be bound as a value, so it goes into the SQL text and has to pass
        // isIdentifier; one that fails is left unwritten. The prefix keeps the value names apart
        // from those of the key: ack_status becomes "ack_status = @c_ack_status".
        for (const auto& [column, field] : rule.columns) {
            if (!isIdentifier(column))
                continue;
            sets.append(column + QStringLiteral(" = @c_") + column);
            values.insert(QStringLiteral("c_") + column, jsonValue(record, field));
        }
        // Unread when never opened, or opened before the last update; reading a list never
        // marks an item read.
        sets.append(
            QStringLiteral("is_new = CASE WHEN @mayBeNew = 1 AND (last_openned IS NULL OR last_openned < "
                           "@lastUpdated) THEN 1 ELSE is_new END"));
        // With 0 the CASE falls to its ELSE and keeps is_new as it was, so a teacher's own reply
        // neither marks a thread unread nor clears an older unread mark.
        values.insert(QStringLiteral("mayBeNew"), mayBeNew ? 1 : 0);
        QString rows = key;
        // With EveryRow, a load for class 3 also refreshes the item's rows in class 4, and the
        // CASE is worked out for each row from its own last_openned. For news the row of class 4
        // waits for its own load.
        if (rule.scope == Rule::EveryRow) {
            rows = QStringLiteral("src = @src AND src_id = @id");
            values.remove(QStringLiteral("class"));  // every value bound must be in the statement
            values.remove(QStringLiteral("child"));
        }
        c.execute(SqlStatement(
            QStringLiteral("UPDATE inbox SET ") + sets.join(QStringLiteral(", ")) + QStringLiteral(" WHERE ") + rows, values));
    }
}

// Attendance does not look at is_new: its number falls as children are marked, not when the module
// is opened. In the other modules a thread with rows for two children in the class still counts as
// 1.
SqlStatement InboxDBManager::unreadCount(const QString& module, int classId)
{
    if (module == InboxType::ATTENDANCE)
        return SqlStatement(QStringLiteral("SELECT COUNT(DISTINCT child_id) AS total FROM attendance WHERE date = @date "
                                           "AND mode = -1 AND instr(classIds, @bars) > 0"),
                            {{QStringLiteral("date"), today()}, {QStringLiteral("bars"), bars(classId)}});
    // An item counts once, whatever rows it has in the class.
    return SqlStatement(QStringLiteral("SELECT COUNT(DISTINCT src_id) AS total FROM inbox WHERE src = @src AND class_id = @class "
                                       "AND is_new = 1"),
                        {{QStringLiteral("src"), module}, {QStringLiteral("class"), classId}});
}

// The event follows from the method called, not from src: passing the attendance type here would
// count the same rows as getTotalUnchecked but raise the unread event.
void InboxDBManager::getTotalUnread(const QString& src, int classId)
{
    readCount(conn(), unreadCount(src, classId), SQLDataEvent::GET_TOTAL_UNREAD_COMPLETE, QStringLiteral("total"),
              QStringLiteral("InboxDBManager.getTotalUnread"), OnError::RaiseNull);
}

// The text is both stored in the date column and matched against it, so a change of format would
// leave the rows already stored for the day unfound.
QString InboxDBManager::today() { return DateTimeManager::currentDateTimeString(QStringLiteral("DD MMMM YYYY")); }

void InboxDBManager::updateAttendanceInbox(const QJsonArray& list, const QList<int>& classIds)
{
    SqlConnection& c = conn();
    // Read once, so that all rows of one call carry the same day even when midnight passes during
    // the loop.
    const QString day = today();
    if (list.isEmpty()) {
        // Only the classes the reply is about, and never a child whose change is not sent yet.
        QStringList held;
        SqlStatement remove;
        // Builds one test per class, each with its own value name: classes 12 and 15 give
        // "instr(classIds, @b0) > 0 OR instr(classIds, @b1) > 0" with "|12|" and "|15|" bound.
        for (int i = 0; i < classIds.size(); ++i) {
            const QString name = QStringLiteral("b%1").arg(i);
            held.append(QStringLiteral("instr(classIds, @%1) > 0").arg(name));
            remove.bind(name, bars(classIds.at(i)));
        }
        // Without a class the brackets in the statement would be empty, which is not valid SQL, so
        // nothing is deleted.
        if (held.isEmpty())
            return;
        // The brackets around the class tests are needed because AND binds tighter than OR;
        // without them the date and the pending test would each guard just one of the classes.
        remove.text =
            QStringLiteral("DELETE FROM attendance WHERE date = @date AND (%1) AND ").arg(held.join(QStringLiteral(" OR "))) +
            NOT_PENDING;
        remove.bind(QStringLiteral("date"), day);
        c.execute(remove);
        return;
    }
    // A list with entries adds and updates but deletes nothing, and the classes stored come from
    // each record, not from the classIds argument.
    for (const QJsonObject& record :
         ReplyFields::entriesWithIds(list, {QStringLiteral("childId")}, QStringLiteral("InboxDBManager.updateAttendanceInbox"))) {
        // A missing mode becomes -1, which unreadCount counts as unmarked. Both statements below
        // use all five names, as binding requires.
        const QVariantMap values{
            {QStringLiteral("child"), *ReplyFields::id(record.value(QStringLiteral("childId")))},
            {QStringLiteral("date"), day},
            {QStringLiteral("classIds"), classIdsText(record.value(QStringLiteral("classIds")))},
            {QStringLiteral("mode"), ReplyFields::integer(record.value(QStringLiteral("mode"))).value_or(-1)},
            {QStringLiteral("lastUpdated"), jsonValue(record, QStringLiteral("lastUpdated")).toString()}};
        // The insert has no pending test, so a child with an unsent change still gets a row if the
        // day has none; the update then leaves that row alone. For other children it brings an
        // existing row up to date.
        c.execute(SqlStatement(QStringLiteral("INSERT INTO attendance (child_id, classIds, mode, last_updated, date, is_new) "
                                              "SELECT @child, @classIds, @mode, @lastUpdated, @date, 0 WHERE NOT EXISTS "
                                              "(SELECT 1 FROM attendance WHERE child_id = @child AND date = @date)"),
                               values));
        c.execute(SqlStatement(QStringLiteral("UPDATE attendance SET last_updated = @lastUpdated, classIds = @classIds, "
                                              "mode = @mode WHERE child_id = @child AND date = @date AND ") +
                                   NOT_PENDING,
                               values));
    }
}

void InboxDBManager::getTotalUnchecked(int classId)
{
    readCount(conn(), unreadCount(InboxType::ATTENDANCE, classId), SQLDataEvent::GET_TOTAL_UNCHECK_COMPLETE,
              QStringLiteral("total"), QStringLiteral("InboxDBManager.getTotalUnchecked"), OnError::RaiseNull);
}
