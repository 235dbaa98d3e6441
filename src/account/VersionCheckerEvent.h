#pragma once

#include "framework/Event.h"

// The daily check for a newer app version. CHECK_SUCCESS and CHECK_ERROR end the check;
// nothing needs to listen for them.
class VersionCheckerEvent : public Event {
public:
    static const QString PROCESS_VERSION_CHECK;
    static const QString CHECK_SUCCESS;
    static const QString CHECK_ERROR;
    using Event::Event;
};
