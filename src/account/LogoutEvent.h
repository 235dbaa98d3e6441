#pragma once

#include "framework/Event.h"

// Signing out: LOGOUT from the drop-down and then on the bus; COMPLETE when everything of the
// teacher is gone from the device; FAILED (with the text to show) when the teacher stays
// signed in.
class LogoutEvent : public Event {
public:
    static inline const QString LOGOUT = QStringLiteral("logout");
    static inline const QString COMPLETE = QStringLiteral("logoutComplete");
    static inline const QString FAILED = QStringLiteral("logoutFailed");

    explicit LogoutEvent(const QString& type, QString message = QString()) : Event(type), message(std::move(message)) {}

    QString message;
};
