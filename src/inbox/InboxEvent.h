#pragma once

#include "framework/Event.h"
#include "inbox/Inbox.h"

// The unread state of the home tiles: loading it, its outcome, a tile tapped, a tile changed.
class InboxEvent : public Event {
public:
    static const QString LOAD_NOTIFICATIONS;
    static const QString LOAD_COMPLETE;
    static const QString LOAD_FAILED;
    static const QString SELECT_INBOX;
    static const QString UPDATE_INBOX;

    explicit InboxEvent(const QString& type, int classId = 0, int userId = 0) : Event(type), classId(classId), userId(userId) {}

    InboxPtr inbox;
    int classId = 0;
    int userId = 0;
    QString message;
};
