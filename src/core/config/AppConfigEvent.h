#pragma once

#include "framework/Event.h"

// Outcome of AppConfig::load and AppConfig::changeLanguage. IO_ERROR carries the reason
// (a text for the log and the error screen) in data.
class AppConfigEvent : public Event {
public:
    static inline const QString COMPLETE = QStringLiteral("complete");
    static inline const QString IO_ERROR = QStringLiteral("ioError");
    using Event::Event;
};
