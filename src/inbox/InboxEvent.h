#pragma once

#include "framework/Event.h"
#include "inbox/Inbox.h"

// The unread state of the home tiles: loading it, its outcome, a tile tapped, a tile changed.
class InboxEvent : public Event {
public:
    static inline const QString LOAD_NOTIFICATIONS = QStringLiteral("loadNotifications");
    static inline const QString LOAD_COMPLETE = QStringLiteral("notificationsLoadComplete");
    static inline const QString LOAD_FAILED = QStringLiteral("notificationsLoadFailed");
    static inline const QString SELECT_INBOX = QStringLiteral("selectInbox");
    static inline const QString UPDATE_INBOX = QStringLiteral("updateInbox");

    explicit InboxEvent(const QString& type, int classId = 0, int userId = 0)
        : Event(type), classId(classId), userId(userId) {}

    InboxPtr inbox;
    int classId = 0;
    int userId = 0;
    QString message;
};
