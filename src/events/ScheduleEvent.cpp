/*
 * Gives each event type of the calendar its text. Types are told apart by these texts, so no two
 * may be the same.
 */
#include "events/ScheduleEvent.h"

const QString ScheduleEvent::GET_DETAIL = QStringLiteral("getDetail");
const QString ScheduleEvent::GET_DETAIL_DONE = QStringLiteral("getDetailDone");
const QString ScheduleEvent::GET_DETAIL_FAILED = QStringLiteral("getDetailFailed");
const QString ScheduleEvent::FILTER_EVENTS = QStringLiteral("filterEvents");
const QString ScheduleEvent::OPEN_EVENT = QStringLiteral("openEvent");
const QString ScheduleEvent::REMIND_EVENT = QStringLiteral("remindEvent");
