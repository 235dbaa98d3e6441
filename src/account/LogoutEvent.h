#pragma once

#include "framework/Event.h"

// Signing out: LOGOUT from the drop-down and then on the bus; COMPLETE when everything of the
// teacher is gone from the device; FAILED (with the text to show) when the teacher stays
// signed in; PENDING_WORK (with the warning to show) when work of the teacher's would not reach
// the server after a logout: a LOGOUT with `confirmed` set then signs out all the same.
class LogoutEvent : public Event {
public:
    static inline const QString LOGOUT = QStringLiteral("logout");
    static inline const QString COMPLETE = QStringLiteral("logoutComplete");
    static inline const QString FAILED = QStringLiteral("logoutFailed");
    static inline const QString PENDING_WORK = QStringLiteral("logoutPendingWork");

    explicit LogoutEvent(const QString& type, QString message = QString()) : Event(type), message(std::move(message)) {}

    QString message;
    bool confirmed = false;
};
