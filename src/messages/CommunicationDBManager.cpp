#include "messages/CommunicationDBManager.h"

#include "core/database/DBConnection.h"
#include "inbox/InboxDBManager.h"
#include "inbox/InboxType.h"
#include "modules/ModuleInbox.h"

namespace {
QVariant text(const QString& value) { return value.isNull() ? QVariant(QString()) : QVariant(value); }

const QStringList& threadColumns()
{
    static const QStringList columns{
        QStringLiteral("id"),           QStringLiteral("class_id"),          QStringLiteral("class_name"),
        QStringLiteral("class_img"),    QStringLiteral("child_id"),          QStringLiteral("child_name"),
        QStringLiteral("child_img"),    QStringLiteral("theme"),             QStringLiteral("creator_id"),
        QStringLiteral("creator_name"), QStringLiteral("creator_img"),       QStringLiteral("creator_type"),
        QStringLiteral("last_sender_name"), QStringLiteral("last_sender_image"), QStringLiteral("last_message"),
        QStringLiteral("last_updated"), QStringLiteral("last_sender_id"),    QStringLiteral("teacher_name"),
        QStringLiteral("is_edit")};
    return columns;
}

QVariantList threadRow(const Communication& t)
{
    return {t.id,
            t.classId,
            text(t.className),
            text(t.classImg),
            t.childId,
            text(t.childName),
            text(t.childImg),
            text(DbManagerBase::addSlashes(t.theme)),
            t.creatorId,
            text(t.creatorName),
            text(t.creatorImage),
            text(t.creatorType),
            text(t.lastSenderName),
            text(t.lastSenderImage),
            text(DbManagerBase::addSlashes(t.lastMessage)),
            text(t.lastUpdated),
            t.lastSenderId,
            text(t.teacherName),
            t.isEdit};
}

QString positional(int n)
{
    QStringList marks;
    for (int i = 1; i <= n; ++i)
        marks << QStringLiteral("?%1").arg(i);
    return marks.join(QLatin1Char(','));
}
}  // namespace

void CommunicationDBManager::updateInbox(const QJsonArray& notifications, int classId, int teacherId)
{
    InboxDBManager().updateInbox(*InboxDBManager::rule(InboxType::COMMUNICATION), notifications, classId, teacherId);
}

void CommunicationDBManager::saveSummary(const QList<Communication>& threads, int classId, bool prune,
                                         const QList<qint64>& ids)
{
    SqlConnection& c = conn();
    if (prune) {
        // The ids are those of this class's threads: another class's cached threads are not
        // this reply's to judge.
        const QString notListed = ids.isEmpty() ? QString() : QStringLiteral(" AND id NOT IN (%1)").arg(joinIds(ids));
        c.execute(SqlStatement(QStringLiteral("DELETE FROM conversation WHERE MessageId IN (SELECT id FROM communication "
                                              "WHERE class_id = @class") + notListed + QStringLiteral(")"),
                               {{QStringLiteral("class"), classId}}));
        c.execute(SqlStatement(QStringLiteral("DELETE FROM communication WHERE class_id = @class") + notListed,
                               {{QStringLiteral("class"), classId}}));
    }
    for (const Communication& t : threads)
        saveComm(t);
}

void CommunicationDBManager::saveComm(const Communication& thread)
{
    SqlConnection& c = conn();
    SqlListWrite write;
    write.insert = QStringLiteral("INSERT OR REPLACE INTO communication (%1) VALUES (%2)")
                       .arg(threadColumns().join(QLatin1Char(',')), positional(int(threadColumns().size())));
    const QVariantList row = threadRow(thread);
    write.makeRows = [row] { return SqlRows{{row}, std::nullopt}; };
    c.writeList(std::move(write));
    saveMessages(c, thread);
}

void CommunicationDBManager::saveDetails(const Communication& t)
{
    SqlConnection& c = conn();
    QStringList sets{QStringLiteral("child_id = @child_id"),       QStringLiteral("child_name = @child_name"),
                     QStringLiteral("child_img = @child_img"),     QStringLiteral("theme = @theme"),
                     QStringLiteral("creator_id = @creator_id"),   QStringLiteral("creator_img = @creator_img"),
                     QStringLiteral("creator_name = @creator_name"), QStringLiteral("creator_type = @creator_type"),
                     QStringLiteral("last_sender_name = @last_sender_name"),
                     QStringLiteral("last_sender_image = @last_sender_image"),
                     QStringLiteral("last_message = @last_message"), QStringLiteral("last_updated = @last_updated"),
                     QStringLiteral("is_edit = @is_edit")};
    QVariantMap values{{QStringLiteral("id"), t.id},
                       {QStringLiteral("child_id"), t.childId},
                       {QStringLiteral("child_name"), text(t.childName)},
                       {QStringLiteral("child_img"), text(t.childImg)},
                       {QStringLiteral("theme"), text(addSlashes(t.theme))},
                       {QStringLiteral("creator_id"), t.creatorId},
                       {QStringLiteral("creator_img"), text(t.creatorImage)},
                       {QStringLiteral("creator_name"), text(t.creatorName)},
                       {QStringLiteral("creator_type"), text(t.creatorType)},
                       {QStringLiteral("last_sender_name"), text(t.lastSenderName)},
                       {QStringLiteral("last_sender_image"), text(t.lastSenderImage)},
                       {QStringLiteral("last_message"), text(addSlashes(t.lastMessage))},
                       {QStringLiteral("last_updated"), text(t.lastUpdated)},
                       {QStringLiteral("is_edit"), t.isEdit}};
    if (t.childClass) {
        sets << QStringLiteral("class_name = @class_name") << QStringLiteral("class_img = @class_img");
        values.insert(QStringLiteral("class_name"), text(t.childClass->name));
        values.insert(QStringLiteral("class_img"), text(t.childClass->image));
    }
    c.execute(SqlStatement(QStringLiteral("UPDATE communication SET ") + sets.join(QStringLiteral(", ")) +
                               QStringLiteral(" WHERE id = @id"),
                           values));
    saveMessages(c, t);
}

void CommunicationDBManager::saveMessages(SqlConnection& c, const Communication& thread)
{
    if (!thread.messages || thread.messages->isEmpty())
        return;
    QList<QVariantList> rows;
    rows.reserve(thread.messages->size());
    for (const Message& m : *thread.messages)
        rows.append({m.id, thread.id, m.senderId, text(m.senderName), text(addSlashes(m.content)), text(m.sentDate),
                     m.approved, text(m.mdaArr)});
    SqlListWrite write;
    write.insert = QStringLiteral("INSERT INTO conversation (id, MessageId, SenderId, SenderName, Content, LastUpdated, "
                                  "Approval, mdaArr) VALUES (?1,?2,?3,?4,?5,?6,?7,?8)");
    write.makeRows = [rows] { return SqlRows{rows, std::nullopt}; };
    // One row per message id: the rows of the same ids go first.
    write.prune = [](const QList<QVariantList>& made) -> std::optional<SqlStatement> {
        QList<qint64> ids;
        for (const QVariantList& r : made)
            if (const auto id = toId(r.value(0)))
                ids.append(*id);
        if (ids.isEmpty())
            return std::nullopt;
        return SqlStatement(QStringLiteral("DELETE FROM conversation WHERE id IN (%1)").arg(joinIds(ids)));
    };
    c.writeList(std::move(write));
}

void CommunicationDBManager::deleteMessage(int messageId)
{
    conn().execute(SqlStatement(QStringLiteral("DELETE FROM conversation WHERE id = @id"), {{QStringLiteral("id"), messageId}}));
}

void CommunicationDBManager::markAsRead(int threadId)
{
    conn().execute(SqlStatement(QStringLiteral("UPDATE inbox SET last_openned = @now, is_new = 0 WHERE src = @src AND "
                                               "src_id = @id"),
                                {{QStringLiteral("now"), ModuleInbox::openedNow()},
                                 {QStringLiteral("src"), InboxType::COMMUNICATION},
                                 {QStringLiteral("id"), threadId}}));
}

void CommunicationDBManager::getSummary(int classId, const QList<qint64>& ids)
{
    const QString first = QStringLiteral("(SELECT i.%1 FROM inbox i WHERE i.src = @src AND i.src_id = c.id ORDER BY "
                                         "i.rowid LIMIT 1)");
    SqlStatement s(QStringLiteral("SELECT c.id, c.child_id, c.child_img, c.class_id, c.class_name, c.class_img, "
                                  "c.teacher_name, c.theme, c.creator_id, c.creator_name, c.creator_type, c.last_sender_id, "
                                  "c.last_sender_name, c.last_sender_image, c.last_message, c.last_updated, c.is_edit, "
                                  "c.child_name, %1 AS last_openned, %2 AS is_new FROM communication c WHERE c.class_id = "
                                  "@class AND c.id IN (%3) ORDER BY c.last_updated DESC")
                       .arg(first.arg(QStringLiteral("last_openned")), first.arg(QStringLiteral("is_new")), joinIds(ids)),
                   {{QStringLiteral("class"), classId}, {QStringLiteral("src"), InboxType::COMMUNICATION}});
    readRows(
        conn(), s, QStringLiteral("CommunicationDBManager.getSummary"),
        [this](const QList<QVariantMap>& rows) {
            QList<Communication> list;
            list.reserve(rows.size());
            for (const QVariantMap& row : rows)
                list.append(Communication::fromRow(row));
            raise(SQLDataEvent::GET_SUMMARY_COMPLETE, QVariant::fromValue(list));
        },
        [this] { raise(SQLDataEvent::GET_SUMMARY_COMPLETE); });
}

void CommunicationDBManager::getTotalUnread(int classId)
{
    readCount(conn(), InboxDBManager::unreadCount(InboxType::COMMUNICATION, classId),
              SQLDataEvent::GET_TOTAL_UNREAD_COMPLETE, QStringLiteral("total"),
              QStringLiteral("CommunicationDBManager.getTotalUnread"), OnError::RaiseNull);
}
