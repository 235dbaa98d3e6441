#include "account/PasswordEvent.h"

const QString PasswordEvent::RESET_PASSWORD = QStringLiteral("resetPassword");
const QString PasswordEvent::RESET_PASSWORD_COMPLETE = QStringLiteral("resetPasswordComplete");
const QString PasswordEvent::RESET_PASSWORD_FAILED = QStringLiteral("resetPasswordFailed");
const QString PasswordEvent::BACK_TO_LOGIN = QStringLiteral("backToLogin");
