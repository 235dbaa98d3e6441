#pragma once

#include "core/database/DbManagerBase.h"
#include "messages/Communication.h"

#include <QJsonArray>

// The message cache: table communication (one row per thread; subject and last message stored
// with each apostrophe doubled), table conversation (one row per message, kept one per message
// id by the writer since the table has no key) and the threads' rows of table inbox. Writes
// report nothing and are issued inside the caller's transaction when it has one; reads raise
// SQLDataEvent on the manager.
class CommunicationDBManager : public DbManagerBase {
    Q_OBJECT
public:
    explicit CommunicationDBManager(QObject* parent = nullptr) : DbManagerBase(parent) {}

    // The class's message inbox rows replaced by the notification threads (the shared inbox
    // rule: a row per thread, class and child; unread unless the teacher wrote last).
    void updateInbox(const QJsonArray& notifications, int classId, int teacherId);
    // With `prune`: first every thread of the class, with its messages, whose id is not among
    // `ids` (threads of other classes and inbox rows stay); then each thread saved whole.
    void saveSummary(const QList<Communication>& threads, int classId, bool prune = false,
                     const QList<qint64>& ids = {});
    // The thread's row as a whole, then its messages.
    void saveComm(const Communication& thread);
    // The columns of the thread's existing row (the class columns only when it carries its
    // class; class_id, last_sender_id and teacher_name kept); no row is inserted. Then its
    // messages.
    void saveDetails(const Communication& thread);
    // The message's row, deleted on the server.
    void deleteMessage(int messageId);
    // Every inbox row of the thread, whatever its class and child: opened now and read.
    void markAsRead(int threadId);

    // The listed threads of the class with the unread flag of the thread's first inbox row,
    // newest last_updated first: GET_SUMMARY_COMPLETE with QList<Communication> (empty when
    // none matched), null when the read failed.
    void getSummary(int classId, const QList<qint64>& ids);
    // The class's unread threads (a thread counts once, whatever its rows):
    // GET_TOTAL_UNREAD_COMPLETE with the count, null when the read failed.
    void getTotalUnread(int classId);


private:
    static void saveMessages(SqlConnection& c, const Communication& thread);
};
