#pragma once

#include "events/Schedule.h"
#include "framework/Event.h"

#include <QVariantMap>

#include <optional>

// The one event class of the events calendar: its loads on the bus and their endings.
class ScheduleEvent : public Event {
public:
    static inline const QString GET_LIST = QStringLiteral("getList");
    static inline const QString GET_LIST_COMPLETE = QStringLiteral("getListComplete");
    static inline const QString GET_LIST_FAILED = QStringLiteral("getListFailed");  // message
    static inline const QString GET_LIST_UPDATE = QStringLiteral("getListUpdate");  // searchVars: lastUpdate
    static inline const QString GET_LIST_UPDATE_COMPLETE = QStringLiteral("getListUpdateComplete");
    static inline const QString GET_LIST_UPDATE_FAILED = QStringLiteral("getListUpdateFailed");  // message
    // The event named by schedule (its id), which the load makes the open one.
    static inline const QString GET_DETAIL = QStringLiteral("getDetail");
    static inline const QString GET_DETAIL_DONE = QStringLiteral("getDetailDone");      // schedule: its id
    static inline const QString GET_DETAIL_FAILED = QStringLiteral("getDetailFailed");  // message
    static inline const QString FILTER_EVENTS = QStringLiteral("filterEvents");
    static inline const QString OPEN_EVENT = QStringLiteral("openEvent");
    static inline const QString REMIND_EVENT = QStringLiteral("remindEvent");

    explicit ScheduleEvent(const QString& type, std::optional<Schedule> schedule = std::nullopt, QVariantMap searchVars = {})
        : Event(type), schedule(std::move(schedule)), searchVars(std::move(searchVars))
    {
    }
    static ScheduleEvent details(int id)
    {
        Schedule s;
        s.id = id;
        return ScheduleEvent(GET_DETAIL, s);
    }

    std::optional<Schedule> schedule;
    QVariantMap searchVars;
    QString message;
};
