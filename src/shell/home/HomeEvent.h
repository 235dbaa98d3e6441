#pragma once

#include "framework/Event.h"

// Raised by the photo button of the home screen; the main screen opens the logout menu.
class HomeEvent : public Event {
public:
    static const QString SHOW_LOGOUT_BUTTON;
    using Event::Event;
};
