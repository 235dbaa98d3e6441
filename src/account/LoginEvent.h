#pragma once

#include "framework/Event.h"

// Signing in. "failed" is also the type text of other event classes; events are told apart
// by class and type together.
class LoginEvent : public Event {
public:
    static inline const QString LOGIN = QStringLiteral("login");
    static inline const QString COMPLETE = QStringLiteral("loginComplete");
    static inline const QString FAILED = QStringLiteral("failed");
    static inline const QString FORGOT_PASSWORD = QStringLiteral("forgotPassword");
    static inline const QString GET_LOGIN_INFO_COMPLETE = QStringLiteral("getLoginInfoComplete");
    static inline const QString GET_USER_INFO = QStringLiteral("getUserInfo");

    explicit LoginEvent(const QString& type, QString username = QString(), QString password = QString(), int classId = 0,
                        int userId = 0, QString message = QString())
        : Event(type),
          username(std::move(username)),
          password(std::move(password)),
          classId(classId),
          userId(userId),
          message(std::move(message))
    {
    }

    static LoginEvent failed(const QString& message) { return LoginEvent(FAILED, {}, {}, 0, 0, message); }

    QString username;
    QString password;
    int classId = 0;
    int userId = 0;
    QString message;
};
