/*
 * Describes how threads and messages map to their cache tables and writes them through those
 * descriptions. The thread table lists the message table as its dependent. saveComm and
 * saveDetails write the thread's row first and then pass the thread to saveMessages, which stores
 * each message beside the thread's id. Message rows are built inside functions handed to the
 * table, not at the call. Inbox rows and the unread count follow InboxDBManager's shared rules.
 */
#include "messages/CommunicationDBManager.h"

#include "inbox/InboxDBManager.h"
#include "inbox/InboxType.h"

const RecordTable<Message>& CommunicationDBManager::messagesTable()
{
    using C = RecordColumn<Message>;
    // Built on the first call and shared from then on; C++ runs this initialisation once even if
    // several threads arrive together.
    static const RecordTable<Message> t = [] {
        RecordTable<Message> d;
        d.table = QStringLiteral("conversation");
        d.keyed = false;
        // Message has no field for this column, so each write has to supply the owner beside the
        // message, as the {id, m} pairs below do.
        d.ownerColumn = QStringLiteral("MessageId");  // the thread's id
        d.columns = {
            C::number(QStringLiteral("id"), &Message::id),
            C::number(QStringLiteral("SenderId"), &Message::senderId),
            C::text(QStringLiteral("SenderName"), &Message::senderName),
            C::text(QStringLiteral("Content"), &Message::content, Apostrophes::Doubled),
            C::text(QStringLiteral("LastUpdated"), &Message::sentDate),
            C::number(QStringLiteral("Approval"), &Message::approved),
            C::text(QStringLiteral("mdaArr"), &Message::mdaArr),
        };
        // The id settles the order of messages that carry the same time.
        d.orderBy = QStringLiteral("LastUpdated, id");
        d.fromRow = &Message::fromRow;
        d.logName = QStringLiteral("CommunicationDBManager.messages");
        return d;
    }();
    return t;
}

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
        // last_updated is handled as text, so newest first depends on a date form that sorts
        // correctly as text, such as year first.
        d.orderBy = QStringLiteral("last_updated DESC");
        // This call builds the message table while the thread table is still being initialised, so
        // messagesTable() must never call table() in return.
        d.dependents = {messagesTable().ownedBy()};
        d.fromRow = &Communication::fromRow;
        d.logName = QStringLiteral("CommunicationDBManager");
        return d;
    }();
    return t;
}

void CommunicationDBManager::updateInbox(const QJsonArray& notifications, int classId, int teacherId)
{
    // The rule comes back as a pointer and is dereferenced at once, so InboxDBManager must keep a
    // rule for COMMUNICATION.
    InboxDBManager().updateInbox(*InboxDBManager::rule(InboxType::COMMUNICATION), notifications, classId, teacherId);
}

// The class columns come from className and classImg, which parseJSON fills and fromRow does not,
// so pass a thread parsed from a server object.
void CommunicationDBManager::saveComm(const Communication& thread)
{
    table().saveRow(thread, thread.classId);
    saveMessages(thread);
}

void CommunicationDBManager::saveDetails(const Communication& t)
{
    // The class is read from childClass because both parseJSON and fromRow can supply it there.
    // Without one the map stays empty and no blank name replaces the stored one.
    QVariantMap classColumns;
    if (t.childClass) {
        classColumns.insert(QStringLiteral("class_name"), t.childClass->name);
        classColumns.insert(QStringLiteral("class_img"), t.childClass->image);
    }
    // Only the columns named here are refreshed; a column added to table() has to be listed here
    // too if an update should carry it.
    table().updateRow(
        t,
        {QStringLiteral("child_id"), QStringLiteral("child_name"), QStringLiteral("child_img"), QStringLiteral("theme"),
         QStringLiteral("creator_id"), QStringLiteral("creator_img"), QStringLiteral("creator_name"),
         QStringLiteral("creator_type"), QStringLiteral("last_sender_name"), QStringLiteral("last_sender_image"),
         QStringLiteral("last_message"), QStringLiteral("last_updated"), QStringLiteral("is_edit")},
        classColumns);
    saveMessages(t);
}

void CommunicationDBManager::saveMessages(const Communication& thread)
{
    // Unset and empty lists both write nothing, so a thread whose messages were not loaded keeps
    // its stored ones. Saving an empty list is therefore no way to clear them.
    if (!thread.messages || thread.messages->isEmpty())
        return;
    // The rows are made on the database worker from the thread's messages (a copy that shares
    // the caller's).
    messagesTable().saveOwned([id = thread.id, messages = *thread.messages] {
        // Thread 7 with messages 31 and 32 gives two rows, {7, 31} and {7, 32}.
        QList<RecordTable<Message>::Owned> rows;
        rows.reserve(messages.size());
        for (const Message& m : messages)
            rows.append({id, m});
        return rows;
    });
}

void CommunicationDBManager::saveMessagesOf(std::shared_ptr<const QList<Communication>> threads)
{
    // The shared pointer keeps the list alive until the function runs. The list may still be
    // unfilled at this point, so it is neither read nor tested for emptiness here.
    messagesTable().saveOwned([threads] {
        QList<RecordTable<Message>::Owned> rows;
        // Threads with unset messages add no rows; the others share one list, each message paired
        // with its own thread's id.
        for (const Communication& t : *threads)
            if (t.messages)
                for (const Message& m : *t.messages)
                    rows.append({t.id, m});
        return rows;
    });
}

// Removes the message's row only; the thread's row, including its last_message, stays as it is.
void CommunicationDBManager::deleteMessage(int messageId) { messagesTable().deleteRows({messageId}); }

// Not static, unlike the message writes: the answer is raised on this manager, so the caller must
// listen on the same object it calls.
void CommunicationDBManager::getTotalUnread(int classId)
{
    readCount(conn(), InboxDBManager::unreadCount(InboxType::COMMUNICATION, classId), SQLDataEvent::GET_TOTAL_UNREAD_COMPLETE,
              QStringLiteral("total"), QStringLiteral("CommunicationDBManager.getTotalUnread"), OnError::RaiseNull);
}
