#pragma once

#include "framework/Event.h"

#include <QDateTime>

// What a month calendar reports: SELECT_CALENDAR_DATE when a day is tapped, with the new
// selected date. Raised on the calendar itself; it never bubbles.
class CalendarEvent : public Event {
public:
    static const QString SELECT_CALENDAR_DATE;
    static const QString SHOW_CALENDAR;
    static const QString CLOSE_CALENDAR;

    explicit CalendarEvent(const QString& type, QDateTime date = {}) : Event(type), date(std::move(date)) {}

    QDateTime date;
};
