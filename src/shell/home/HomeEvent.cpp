#include "shell/home/HomeEvent.h"

const QString HomeEvent::SHOW_LOGOUT_BUTTON = QStringLiteral("showLogoutButton");
