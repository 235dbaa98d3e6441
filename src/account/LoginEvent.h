#pragma once

#include "framework/Event.h"

// Signing in. "failed" is also the type text of other event classes; events are told apart
// by class and type together.
class LoginEvent : public Event {
public:
    static const QString LOGIN;
    static const QString COMPLETE;
    static const QString FAILED;
    static const QString FORGOT_PASSWORD;
    static const QString GET_LOGIN_INFO_COMPLETE;
    static const QString GET_USER_INFO;

    explicit LoginEvent(const QString& type, QString username = QString(), QString password = QString(), int classId = 0,
                        int userId = 0, QString message = QString())
        : Event(type), username(std::move(username)), password(std::move(password)), classId(classId), userId(userId),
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
