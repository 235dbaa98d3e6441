#pragma once

#include "framework/EventDispatcher.h"

// Adds an entry to the device calendar. One per process.
class CalendarController : public EventDispatcher {
    Q_OBJECT
    struct Token {
        explicit Token() = default;
    };

public:
    static const QString EXTENSION_ID;
    static const QString CONTEXT_TYPE;

    explicit CalendarController(Token) {}
    static CalendarController* instance();

    // Begin and end as "YYYY-MM-DD" texts (the callers pass one date for both).
    void addEvent(const QString& beginTime, const QString& endTime, const QString& title);
};
