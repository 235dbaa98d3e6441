#pragma once

#include "core/database/DbManagerBase.h"

#include <QJsonArray>
#include <QString>

// The unread state in the cache: the rows of table inbox of the posted items of each module
// (one row per module, item and class; message threads also per child) and the attendance
// rows of today. A module's list from a reply brings its rows in line; a count reads them
// back. Counts raise SQLDataEvent GET_TOTAL_UNREAD_COMPLETE (GET_TOTAL_UNCHECK_COMPLETE for
// attendance) on the manager with the count; a failed count raises it with a null value.
class InboxDBManager : public DbManagerBase {
    Q_OBJECT
public:
    // How a module's reply records map onto its inbox rows.
    struct Rule {
        QString src;             // InboxType
        QString idKey;           // the item's server id
        QString lastUpdatedKey;  // its last-update time
        QString childKey;        // message threads: one row per child
        QString senderKey;       // stored as last_sender_id
        enum Sender { AnySender, NotTeacher, SenderIsChild } sender = AnySender;
        QList<QPair<QString, QString>> columns;  // further column <- record key
        // Which rows an item's update writes: its row of the class, or every row of the item
        // whatever its class and child (a message thread read in one class is the same thread
        // in the others).
        enum Scope { ClassRow, EveryRow } scope = ClassRow;
    };
    // The rules of the seven modules with inbox rows; nullptr for any other type.
    static const Rule* rule(const QString& src);

    explicit InboxDBManager(QObject* parent = nullptr) : DbManagerBase(parent) {}

    // Deletes the class's rows of the module whose item the list no longer holds, adds the
    // missing ones, stores the reply's fields and marks unread the items never opened or
    // opened before their last update. Issue it inside the caller's transaction.
    // An entry without a usable id (or a message thread without a usable child) is skipped
    // with a log line.
    void updateInbox(const Rule& rule, const QJsonArray& list, int classId, int teacherId);
    void getTotalUnread(const QString& src, int classId);

    // Today's attendance rows from the attendance list of a reply about `classIds`: each child
    // of the list gets its row (kept as it is while the child has a change not yet sent). An
    // empty list removes today's rows of those classes, except those of children with a change
    // not yet sent; the rows of other classes stay.
    void updateAttendanceInbox(const QJsonArray& list, const QList<int>& classIds);
    // Children of the class in today's rows still unmarked (mode -1).
    void getTotalUnchecked(int classId);

    // The one count of a module's unread items in a class (column `total`), for the home tiles
    // and the class popup alike. Attendance: the class's children still unmarked in today's
    // rows, a child counted once however many rows it has; any other module: its rows of
    // table inbox of the class marked unread.
    static SqlStatement unreadCount(const QString& module, int classId);

    // The class ids of an attendance record in the stored form "|12|,|15|": each id between
    // two bars, so that |1| never matches |12| (the server sends a list or a text).
    static QString classIdsText(const QJsonValue& value);

    // The day key of the attendance rows ("DD MMMM YYYY").
    static QString today();
};
