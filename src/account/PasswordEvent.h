#pragma once

#include "framework/Event.h"

// The forgotten-password request: raised by its screen with the e-mail text as typed, then by
// the screen's mediator on the bus; ResetPassword answers with the text to show.
class PasswordEvent : public Event {
public:
    static inline const QString RESET_PASSWORD = QStringLiteral("resetPassword");
    static inline const QString RESET_PASSWORD_COMPLETE = QStringLiteral("resetPasswordComplete");
    static inline const QString RESET_PASSWORD_FAILED = QStringLiteral("resetPasswordFailed");
    static inline const QString BACK_TO_LOGIN = QStringLiteral("backToLogin");

    explicit PasswordEvent(const QString& type, QString username = QString(), QString message = QString())
        : Event(type), username(std::move(username)), message(std::move(message))
    {
    }

    QString username;  // the e-mail address
    QString message;
};
