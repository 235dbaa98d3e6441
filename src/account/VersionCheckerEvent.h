#pragma once

#include "framework/Event.h"

// The daily check for a newer app version. CHECK_SUCCESS and CHECK_ERROR end the check;
// nothing needs to listen for them.
class VersionCheckerEvent : public Event {
public:
    static inline const QString PROCESS_VERSION_CHECK = QStringLiteral("processVersionCheck");
    static inline const QString CHECK_SUCCESS = QStringLiteral("checkSuccess");
    static inline const QString CHECK_ERROR = QStringLiteral("checkError");
    using Event::Event;
};
