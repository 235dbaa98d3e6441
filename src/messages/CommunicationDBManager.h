#pragma once

#include <memory>

#include "core/database/DbManagerBase.h"
#include "messages/Communication.h"
#include "modules/RecordTable.h"

#include <QJsonArray>

// The message cache: table communication (one row per thread; subject and last message stored
// with each apostrophe doubled), declared in table(); table conversation (one row per message,
// the thread's id in MessageId; no key, so the writer keeps one row per message id; text
// stored with each apostrophe doubled), declared in messagesTable(); and the threads' rows of
// table inbox. The first page prunes the class's threads the server no longer lists, with
// their messages (other classes' threads and the inbox rows stay). Writes report nothing and
// are issued inside the caller's transaction when it has one; reads raise SQLDataEvent on the
// manager.
class CommunicationDBManager : public DbManagerBase {
    Q_OBJECT
public:
    explicit CommunicationDBManager(QObject* parent = nullptr) : DbManagerBase(parent) {}

    // The threads' table; its page read gives the listed threads of the class with the unread
    // flag of the thread's first inbox row, newest last_updated first.
    static const RecordTable<Communication>& table();
    // The threads' messages; its owned read gives a thread's messages, oldest first.
    static const RecordTable<Message>& messagesTable();

    // The class's message inbox rows replaced by the notification threads (the shared inbox
    // rule: a row per thread, class and child; unread unless the teacher wrote last).
    void updateInbox(const QJsonArray& notifications, int classId, int teacherId);
    // The thread's row as a whole, then its messages.
    static void saveComm(const Communication& thread);
    // The columns of the thread's existing row (the class columns only when it carries its
    // class; class_id, last_sender_id and teacher_name kept); no row is inserted. Then its
    // messages.
    static void saveDetails(const Communication& thread);
    // The thread's messages, each replacing the row of its id.
    static void saveMessages(const Communication& thread);
    // The messages of every thread of a list, in one write: `threads` is filled on the database
    // worker by a job issued before this one (it owns what it reads).
    static void saveMessagesOf(std::shared_ptr<const QList<Communication>> threads);
    // The message's row, deleted on the server.
    static void deleteMessage(int messageId);

    // The class's unread threads (a thread counts once, whatever its rows):
    // GET_TOTAL_UNREAD_COMPLETE with the count, null when the read failed.
    void getTotalUnread(int classId);
};
