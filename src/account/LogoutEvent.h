#pragma once

#include "framework/Event.h"

// Signing out: LOGOUT from the drop-down and then on the bus; COMPLETE when everything of the
// teacher is gone from the device; FAILED (with the text to show) when the teacher stays
// signed in; PENDING_WORK (with the warning to show) when work of the teacher's would not reach
// the server after a logout: a LOGOUT with `confirmed` set then signs out all the same.
class LogoutEvent : public Event {
public:
    static const QString LOGOUT;
    static const QString COMPLETE;
    static const QString FAILED;
    static const QString PENDING_WORK;

    explicit LogoutEvent(const QString& type, QString message = QString()) : Event(type), message(std::move(message)) {}

    QString message;
    bool confirmed = false;
};
