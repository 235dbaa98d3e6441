/*
 * Defines the type strings that tell one kind of calendar event from another.
 */
#include "view/ui/custom/pickers/CalendarEvent.h"

const QString CalendarEvent::SELECT_CALENDAR_DATE = QStringLiteral("selectCalendarDate");
const QString CalendarEvent::SHOW_CALENDAR = QStringLiteral("showCalendar");
const QString CalendarEvent::CLOSE_CALENDAR = QStringLiteral("closeCalendar");
