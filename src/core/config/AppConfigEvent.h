#pragma once

#include "framework/Event.h"

// Outcome of AppConfig::load and AppConfig::changeLanguage. IO_ERROR carries the reason
// (a text for the log and the error screen) in data.
class AppConfigEvent : public Event {
public:
    static const QString COMPLETE;
    static const QString IO_ERROR;
    using Event::Event;
};
