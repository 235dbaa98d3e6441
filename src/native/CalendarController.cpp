#include "native/CalendarController.h"

#include "native/NativeExtension.h"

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
