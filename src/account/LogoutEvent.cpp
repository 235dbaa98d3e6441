#include "account/LogoutEvent.h"

const QString LogoutEvent::LOGOUT = QStringLiteral("logout");
const QString LogoutEvent::COMPLETE = QStringLiteral("logoutComplete");
const QString LogoutEvent::FAILED = QStringLiteral("logoutFailed");
const QString LogoutEvent::PENDING_WORK = QStringLiteral("logoutPendingWork");
