#include "account/LoginEvent.h"

const QString LoginEvent::LOGIN = QStringLiteral("login");
const QString LoginEvent::COMPLETE = QStringLiteral("loginComplete");
const QString LoginEvent::FAILED = QStringLiteral("failed");
const QString LoginEvent::FORGOT_PASSWORD = QStringLiteral("forgotPassword");
const QString LoginEvent::GET_LOGIN_INFO_COMPLETE = QStringLiteral("getLoginInfoComplete");
const QString LoginEvent::GET_USER_INFO = QStringLiteral("getUserInfo");
