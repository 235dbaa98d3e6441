/*
 * Forwards a calendar entry to the device's CalendarService, looked up anew on each call; without
 * one, the call leaves only a log line.
 */
#include "native/CalendarController.h"

#include "native/NativeExtension.h"

const QString CalendarController::EXTENSION_ID = QStringLiteral("com.orvu.calendar");
const QString CalendarController::CONTEXT_TYPE = QString();

CalendarController* CalendarController::instance()
{
    static CalendarController controller{Token()};
    return &controller;
}

void CalendarController::addEvent(const QString& beginTime, const QString& endTime, const QString& title)
{
    if (auto* service = nativeContext<CalendarService>(EXTENSION_ID))
        service->addEvent(beginTime, endTime, title);
}
