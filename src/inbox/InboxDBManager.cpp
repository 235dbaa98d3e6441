#include "inbox/InboxDBManager.h"

#include "core/util/DateTimeManager.h"
#include "inbox/InboxType.h"

#include <QJsonObject>

namespace {
const QString INBOX = QStringLiteral("inbox");

QVariant jsonValue(const QJsonObject& record, const QString& key)
{
    if (key.isEmpty() || !record.contains(key))
        return {};
    const QVariant v = record.value(key).toVariant();
    return v.isValid() ? v : QVariant();
}

// The class ids of an attendance record in the stored form "|12|,|15|": each id between two
// bars, so that |1| never matches |12| (the server sends a list or a text).
QString classIdsText(const QJsonValue& value)
{
    QStringList ids;
    const auto add = [&ids](const QVariant& v) {
        if (const auto id = DbManagerBase::toId(v))
            ids.append(QStringLiteral("|%1|").arg(*id));
    };
    if (value.isArray()) {
        for (const QJsonValue& v : value.toArray())
            add(v.toVariant());
    } else {
        const QString text = value.toVariant().toString();
        for (const QString& part : text.split(QRegularExpression(QStringLiteral("[,|\\s]+")), Qt::SkipEmptyParts))
            add(part);
    }
    return ids.join(QLatin1Char(','));
}
}  // namespace

const InboxDBManager::Rule* InboxDBManager::rule(const QString& src)
{
    static const QList<Rule> rules = {
        {InboxType::ANNOUNCEMENT, QStringLiteral("AnnouncementId"), QStringLiteral("LastUpdated"), {}, {}, Rule::AnySender,
         {{QStringLiteral("ack_status"), QStringLiteral("AckStatus")},
          {QStringLiteral("ack_required"), QStringLiteral("AckRequired")},
          {QStringLiteral("cutOffDate"), QStringLiteral("CutOffDate")},
          {QStringLiteral("posted_date"), QStringLiteral("PostedDate")}}},
        {InboxType::NEWS, QStringLiteral("NewsId"), QStringLiteral("LastUpdated"), {}, {}, Rule::AnySender,
         {{QStringLiteral("ack_status"), QStringLiteral("AckStatus")},
          {QStringLiteral("ack_required"), QStringLiteral("AckRequired")},
          {QStringLiteral("cutOffDate"), QStringLiteral("CutOffDate")},
          {QStringLiteral("posted_date"), QStringLiteral("PostedDate")}}},
        {InboxType::EVENTS, QStringLiteral("EventId"), QStringLiteral("LastUpdated"), {}, {}, Rule::AnySender, {}},
        {InboxType::COMMUNICATION, QStringLiteral("CommId"), QStringLiteral("LastUpdated"), QStringLiteral("ChildId"),
         QStringLiteral("LastSenderId"), Rule::NotTeacher, {}},
        {InboxType::NOTICE_BOARD, QStringLiteral("id"), QStringLiteral("lastUpdated"), {}, {}, Rule::AnySender, {}},
        {InboxType::INFANT_CARE, QStringLiteral("id"), QStringLiteral("createdDate"), {}, QStringLiteral("userId"),
         Rule::SenderIsChild, {}},
        {InboxType::ROUTINE_CARE, QStringLiteral("id"), QStringLiteral("lastUpdated"), {}, QStringLiteral("userId"),
         Rule::SenderIsChild, {}},
    };
    for (const Rule& r : rules)
        if (r.src == src)
            return &r;
    return nullptr;
}

void InboxDBManager::updateInbox(const Rule& rule, const QJsonArray& list, int classId, int teacherId)
{
    SqlConnection& c = conn();
    QList<qint64> ids;
    for (const QJsonValue& v : list)
        if (const auto id = toId(jsonValue(v.toObject(), rule.idKey)))
            ids.append(*id);
    deleteRowsNotIn(c, INBOX, ids, {{QStringLiteral("src"), rule.src}, {QStringLiteral("class_id"), classId}},
                    QStringLiteral("src_id"));

    const QString key = QStringLiteral("src = @src AND src_id = @id AND class_id = @class AND child_id IS @child");
    for (const QJsonValue& v : list) {
        const QJsonObject record = v.toObject();
        const auto id = toId(jsonValue(record, rule.idKey));
        if (!id)
            continue;  // an item without a usable id cannot be kept apart from the others
        QVariant child;
        if (!rule.childKey.isEmpty()) {
            const auto c = toId(jsonValue(record, rule.childKey));
            if (!c)
                continue;
            child = *c;
        }
        const QVariant sender = rule.senderKey.isEmpty() ? QVariant() : jsonValue(record, rule.senderKey);
        bool mayBeNew = true;
        if (rule.sender == Rule::NotTeacher)
            mayBeNew = toId(sender).value_or(-1) != teacherId;
        else if (rule.sender == Rule::SenderIsChild)
            mayBeNew = toId(sender).has_value() && toId(sender) == toId(jsonValue(record, QStringLiteral("childId")));

        const QVariantMap keyValues{{QStringLiteral("src"), rule.src},
                                    {QStringLiteral("id"), *id},
                                    {QStringLiteral("class"), classId},
                                    {QStringLiteral("child"), child}};
        c.execute(SqlStatement(QStringLiteral("INSERT INTO inbox (src, src_id, class_id, child_id, is_new) "
                                              "SELECT @src, @id, @class, @child, 0 "
                                              "WHERE NOT EXISTS (SELECT 1 FROM inbox WHERE ") + key + QStringLiteral(")"),
                               keyValues));

        QStringList sets{QStringLiteral("last_updated = @lastUpdated")};
        QVariantMap values = keyValues;
        values.insert(QStringLiteral("lastUpdated"), jsonValue(record, rule.lastUpdatedKey).toString());
        if (!rule.senderKey.isEmpty()) {
            sets.append(QStringLiteral("last_sender_id = @sender"));
            values.insert(QStringLiteral("sender"), toId(sender) ? QVariant(*toId(sender)) : QVariant());
        }
        for (const auto& [column, field] : rule.columns) {
            if (!isIdentifier(column))
                continue;
            sets.append(column + QStringLiteral(" = @c_") + column);
            values.insert(QStringLiteral("c_") + column, jsonValue(record, field));
        }
        // Unread when never opened, or opened before the last update; reading a list never
        // marks an item read.
        sets.append(QStringLiteral("is_new = CASE WHEN @mayBeNew = 1 AND (last_openned IS NULL OR last_openned < "
                                   "@lastUpdated) THEN 1 ELSE is_new END"));
        values.insert(QStringLiteral("mayBeNew"), mayBeNew ? 1 : 0);
        c.execute(SqlStatement(QStringLiteral("UPDATE inbox SET ") + sets.join(QStringLiteral(", ")) +
                                   QStringLiteral(" WHERE ") + key,
                               values));
    }
}

void InboxDBManager::getTotalUnread(const QString& src, int classId)
{
    readCount(conn(),
              SqlStatement(QStringLiteral("SELECT COUNT(*) AS total FROM inbox WHERE src = @src AND class_id = @class "
                                          "AND is_new = 1"),
                           {{QStringLiteral("src"), src}, {QStringLiteral("class"), classId}}),
              SQLDataEvent::GET_TOTAL_UNREAD_COMPLETE, QStringLiteral("total"),
              QStringLiteral("InboxDBManager.getTotalUnread"), OnError::RaiseNull);
}

QString InboxDBManager::today()
{
    return DateTimeManager::currentDateTimeString(QStringLiteral("DD MMMM YYYY"));
}

void InboxDBManager::updateAttendanceInbox(const QJsonArray& list)
{
    SqlConnection& c = conn();
    const QString day = today();
    if (list.isEmpty()) {
        c.execute(SqlStatement(QStringLiteral("DELETE FROM attendance WHERE date = @date"), {{QStringLiteral("date"), day}}));
        return;
    }
    for (const QJsonValue& v : list) {
        const QJsonObject record = v.toObject();
        const auto child = toId(jsonValue(record, QStringLiteral("childId")));
        if (!child)
            continue;
        const auto mode = toId(jsonValue(record, QStringLiteral("mode")));
        const QVariantMap values{{QStringLiteral("child"), *child},
                                 {QStringLiteral("date"), day},
                                 {QStringLiteral("classIds"), classIdsText(record.value(QStringLiteral("classIds")))},
                                 {QStringLiteral("mode"), mode ? QVariant(*mode) : QVariant(-1)},
                                 {QStringLiteral("lastUpdated"), jsonValue(record, QStringLiteral("lastUpdated")).toString()}};
        c.execute(SqlStatement(QStringLiteral("INSERT INTO attendance (child_id, classIds, mode, last_updated, date, is_new) "
                                              "SELECT @child, @classIds, @mode, @lastUpdated, @date, 0 WHERE NOT EXISTS "
                                              "(SELECT 1 FROM attendance WHERE child_id = @child AND date = @date)"),
                               values));
        // A change made on this device and not sent yet wins over the server's state.
        c.execute(SqlStatement(QStringLiteral("UPDATE attendance SET last_updated = @lastUpdated, classIds = @classIds, "
                                              "mode = @mode WHERE child_id = @child AND date = @date AND NOT EXISTS "
                                              "(SELECT 1 FROM attendance_log WHERE child_id = @child AND status = 0 "
                                              "AND attlog_id = 0)"),
                               values));
    }
}

void InboxDBManager::getTotalUnchecked(int classId)
{
    readCount(conn(),
              SqlStatement(QStringLiteral("SELECT COUNT(DISTINCT child_id) AS total FROM attendance WHERE date = @date "
                                          "AND mode = -1 AND instr(classIds, @bars) > 0"),
                           {{QStringLiteral("date"), today()}, {QStringLiteral("bars"), QStringLiteral("|%1|").arg(classId)}}),
              SQLDataEvent::GET_TOTAL_UNCHECK_COMPLETE, QStringLiteral("total"),
              QStringLiteral("InboxDBManager.getTotalUnchecked"), OnError::RaiseNull);
}
