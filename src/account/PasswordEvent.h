#pragma once

#include "framework/Event.h"

// The forgotten-password request: raised by its screen with the e-mail text as typed, then by
// the screen's mediator on the bus; ResetPassword answers with the text to show.
class PasswordEvent : public Event {
public:
    static const QString RESET_PASSWORD;
    static const QString RESET_PASSWORD_COMPLETE;
    static const QString RESET_PASSWORD_FAILED;
    static const QString BACK_TO_LOGIN;

    explicit PasswordEvent(const QString& type, QString username = QString(), QString message = QString())
        : Event(type), username(std::move(username)), message(std::move(message))
    {
    }

    QString username;  // the e-mail address
    QString message;
};
