/*
 * Writes and reads the inbox rows that hold a module's read state. Both markAsRead forms end in
 * one UPDATE stamped by openedNow, and both countUnread forms end in one asynchronous query whose
 * answer, or failure, reaches the caller through onCount.
 */
#include "modules/ModuleInbox.h"

#include "core/database/DBConnection.h"
#include "core/util/Clock.h"
#include "core/util/DateTimeManager.h"
#include "core/util/LogManager.h"
#include "inbox/InboxDBManager.h"

QString ModuleInbox::openedNow()
{
    // Zero-padded fields from year to second make text order equal time order. With a server zone
    // of GMT+08:00, 23:30 UTC on 1 May becomes 07:30 on 2 May.
    return Clock::now().toTimeZone(DateTimeManager::serverZone()).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

void ModuleInbox::markAsRead(const QString& src, int itemId, int classId)
{
    markAsRead(src, itemId, classId, ReadScope::ThisClass);
}

void ModuleInbox::markAsRead(const QString& src, int itemId, int classId, ReadScope scope)
{
    SqlStatement s(QStringLiteral("UPDATE inbox SET last_openned = @now, is_new = 0 WHERE src = @src AND src_id = @id"),
                   {{QStringLiteral("now"), openedNow()}, {QStringLiteral("src"), src}, {QStringLiteral("id"), itemId}});
    // The condition and its bound value are added together; for EveryClass classId is not used at
    // all.
    if (scope == ReadScope::ThisClass) {
        s.text += QStringLiteral(" AND class_id = @class");
        s.bind(QStringLiteral("class"), classId);
    }
    DBConnection::conn().execute(s);
}

void ModuleInbox::countUnread(const QString& src, int classId, QObject* context, std::function<void(std::optional<int>)> onCount)
{
    countUnread(src, classId, context, std::move(onCount), QStringLiteral("ModuleInbox.countUnread"));
}

void ModuleInbox::countUnread(const QString& src, int classId, QObject* context, std::function<void(std::optional<int>)> onCount,
                              const QString& logName)
{
    DBConnection::conn().execute(
        InboxDBManager::unreadCount(src, classId), context,
        [onCount](const SqlResult& r) { onCount(r.hasRows() ? r.first().value(QStringLiteral("total")).toInt() : 0); },
        [onCount, logName](const SqlError& e) {
            LogManager::log(logName + QStringLiteral(": ") + LogManager::shorten(e.text));
            // No value keeps a failed read apart from a count of 0, which a result without rows
            // also gives.
            onCount(std::nullopt);
        });
}
