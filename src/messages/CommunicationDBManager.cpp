#include "messages/CommunicationDBManager.h"

#include "core/database/DBConnection.h"
#include "inbox/InboxDBManager.h"
#include "inbox/InboxType.h"

const RecordTable<Communication>& CommunicationDBManager::table()
{
    using C = RecordColumn<Communication>;
    static const RecordTable<Communication> t = [] {
        RecordTable<Communication> d;
        d.table = QStringLiteral("communication");
        d.classColumn = QStringLiteral("class_id");
        d.columns = {
            C::number(QStringLiteral("id"), &Communication::id),
            C::number(QStringLiteral("class_id"), &Communication::classId),
            C::text(QStringLiteral("class_name"), &Communication::className),
            C::text(QStringLiteral("class_img"), &Communication::classImg),
            C::number(QStringLiteral("child_id"), &Communication::childId),
            C::text(QStringLiteral("child_name"), &Communication::childName),
            C::text(QStringLiteral("child_img"), &Communication::childImg),
            C::text(QStringLiteral("theme"), &Communication::theme, Apostrophes::Doubled),
            C::number(QStringLiteral("creator_id"), &Communication::creatorId),
            C::text(QStringLiteral("creator_name"), &Communication::creatorName),
            C::text(QStringLiteral("creator_img"), &Communication::creatorImage),
            C::text(QStringLiteral("creator_type"), &Communication::creatorType),
            C::text(QStringLiteral("last_sender_name"), &Communication::lastSenderName),
            C::text(QStringLiteral("last_sender_image"), &Communication::lastSenderImage),
            C::text(QStringLiteral("last_message"), &Communication::lastMessage, Apostrophes::Doubled),
            C::text(QStringLiteral("last_updated"), &Communication::lastUpdated),
            C::number(QStringLiteral("last_sender_id"), &Communication::lastSenderId),
            C::text(QStringLiteral("teacher_name"), &Communication::teacherName),
            C::number(QStringLiteral("is_edit"), &Communication::isEdit),
        };
        d.unread = RecordTable<Communication>::Unread::FirstRow;
        d.inboxType = InboxType::COMMUNICATION;
        d.orderBy = QStringLiteral("last_updated DESC");
        d.dependents = {{QStringLiteral("conversation"), QStringLiteral("MessageId")}};
        d.fromRow = &Communication::fromRow;
        d.logName = QStringLiteral("CommunicationDBManager");
        return d;
    }();
    return t;
}

void CommunicationDBManager::updateInbox(const QJsonArray& notifications, int classId, int teacherId)
{
    InboxDBManager().updateInbox(*InboxDBManager::rule(InboxType::COMMUNICATION), notifications, classId, teacherId);
}

void CommunicationDBManager::saveComm(const Communication& thread)
{
    table().saveRow(thread, thread.classId);
    saveMessages(thread);
}

void CommunicationDBManager::saveDetails(const Communication& t)
{
    QVariantMap classColumns;
    if (t.childClass) {
        classColumns.insert(QStringLiteral("class_name"), t.childClass->name);
        classColumns.insert(QStringLiteral("class_img"), t.childClass->image);
    }
    table().updateRow(t,
                      {QStringLiteral("child_id"), QStringLiteral("child_name"), QStringLiteral("child_img"),
                       QStringLiteral("theme"), QStringLiteral("creator_id"), QStringLiteral("creator_img"),
                       QStringLiteral("creator_name"), QStringLiteral("creator_type"), QStringLiteral("last_sender_name"),
                       QStringLiteral("last_sender_image"), QStringLiteral("last_message"), QStringLiteral("last_updated"),
                       QStringLiteral("is_edit")},
                      classColumns);
    saveMessages(t);
}

namespace {
QList<QVariantList> messageRows(const Communication& thread)
{
    QList<QVariantList> rows;
    if (!thread.messages)
        return rows;
    rows.reserve(thread.messages->size());
    for (const Message& m : *thread.messages)
        rows.append({m.id, thread.id, m.senderId, m.senderName, DbManagerBase::addSlashes(m.content), m.sentDate, m.approved,
                     m.mdaArr});
    return rows;
}

void writeMessages(std::function<QList<QVariantList>()> make)
{
    SqlListWrite write;
    write.insert = QStringLiteral("INSERT INTO conversation (id, MessageId, SenderId, SenderName, Content, LastUpdated, "
                                  "Approval, mdaArr) VALUES (?1,?2,?3,?4,?5,?6,?7,?8)");
    write.makeRows = [make = std::move(make)] { return SqlRows{make(), std::nullopt}; };
    // One row per message id: the rows of the same ids go first.
    write.prune = [](const QList<QVariantList>& made) -> std::optional<SqlStatement> {
        QList<qint64> ids;
        for (const QVariantList& r : made)
            if (const auto id = DbManagerBase::toId(r.value(0)))
                ids.append(*id);
        if (ids.isEmpty())
            return std::nullopt;
        return SqlStatement(QStringLiteral("DELETE FROM conversation WHERE id IN (%1)").arg(DbManagerBase::joinIds(ids)));
    };
    DBConnection::conn().writeList(std::move(write));
}
}  // namespace

void CommunicationDBManager::saveMessages(const Communication& thread)
{
    if (!thread.messages || thread.messages->isEmpty())
        return;
    // The rows are made on the database worker from the thread's id and messages (a copy
    // that shares the caller's).
    Communication messagesOnly;
    messagesOnly.id = thread.id;
    messagesOnly.messages = thread.messages;
    writeMessages([messagesOnly] { return messageRows(messagesOnly); });
}

void CommunicationDBManager::saveMessagesOf(std::shared_ptr<const QList<Communication>> threads)
{
    writeMessages([threads] {
        QList<QVariantList> rows;
        for (const Communication& t : *threads)
            rows << messageRows(t);
        return rows;
    });
}

void CommunicationDBManager::deleteMessage(int messageId)
{
    conn().execute(SqlStatement(QStringLiteral("DELETE FROM conversation WHERE id = @id"), {{QStringLiteral("id"), messageId}}));
}

void CommunicationDBManager::getTotalUnread(int classId)
{
    readCount(conn(), InboxDBManager::unreadCount(InboxType::COMMUNICATION, classId),
              SQLDataEvent::GET_TOTAL_UNREAD_COMPLETE, QStringLiteral("total"),
              QStringLiteral("CommunicationDBManager.getTotalUnread"), OnError::RaiseNull);
}
