#pragma once

#include "events/Schedule.h"
#include "modules/ModuleEvent.h"

#include <optional>

// The one event class of the events calendar: its loads on the bus and their endings (the list
// loads' names are the base's).
class ScheduleEvent : public ModuleEvent<> {
public:
    // The event named by schedule (its id), which the load makes the open one.
    static const QString GET_DETAIL;
    static const QString GET_DETAIL_DONE;    // schedule: its id
    static const QString GET_DETAIL_FAILED;  // message
    static const QString FILTER_EVENTS;
    static const QString OPEN_EVENT;
    static const QString REMIND_EVENT;

    explicit ScheduleEvent(const QString& type, std::optional<Schedule> schedule = std::nullopt, QVariantMap searchVars = {})
        : ModuleEvent(type, std::move(searchVars)), schedule(std::move(schedule))
    {
    }
    static ScheduleEvent details(int id)
    {
        Schedule s;
        s.id = id;
        return ScheduleEvent(GET_DETAIL, s);
    }

    std::optional<Schedule> schedule;
};
