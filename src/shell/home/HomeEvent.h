#pragma once

#include "framework/Event.h"

// Raised by the photo button of the home screen; the main screen opens the logout menu.
class HomeEvent : public Event {
public:
    static inline const QString SHOW_LOGOUT_BUTTON = QStringLiteral("showLogoutButton");
    using Event::Event;
};
