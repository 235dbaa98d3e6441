#pragma once

#include "events/ScheduleEvent.h"
#include "events/ScheduleModel.h"
#include "modules/ModuleLoads.h"

// The events loads on the module base: the whole list of the selected class (GET_LIST,
// getEvents, retried; a list naming no event stores nothing), the events changed since the
// newest held one (GET_LIST_UPDATE, geteventsupdate, not retried), each re-reading the
// held events with the reply's and taking the school year's first month (SYMonth) only when
// the reply carried events; and one event's details (GET_DETAIL, getEvent with the teacher's
// id, retried), stored with the event marked read for the class. Each ends once on the bus.
struct ScheduleDeclaration : ModuleDeclaration<Schedule, ScheduleModel, ScheduleEvent> {
    using Defaults = ModuleDefaults<ModuleHook::Traits, ModuleHook::ClassOf, ModuleHook::AddFields>;

    static inline const QString& DETAILS_DONE = ScheduleEvent::GET_DETAIL_DONE;
    static inline const QString& DETAILS_FAILED = ScheduleEvent::GET_DETAIL_FAILED;

    static ScheduleEvent ended(const ScheduleEvent& asked, const QString& type, const QString& message, int, const FormFields&);
    static void takeReply(ScheduleModel& model, const QJsonObject& reply);

    static Schedule detailsAsked(const ScheduleEvent& asked, ScheduleModel& model);
    static bool opensNamed(const ScheduleEvent& asked) { return asked.schedule.has_value(); }
    static void addDetailsFields(FormFields& fields, const ScheduleEvent&, Injector& injector);
    static std::optional<Schedule> details(const QJsonObject& reply, const Schedule& asked);
    static ScheduleEvent detailsEnded(const ScheduleEvent& asked, const QString& type, const QString& message,
                                      const Schedule& askedItem, const Schedule& item);
};

using GetSchedules = ModuleListLoadOf<ScheduleDeclaration, ListKind::Page>;
using GetSchedulesUpdate = ModuleListLoadOf<ScheduleDeclaration, ListKind::Update>;
using GetSchedule = ModuleDetailsLoad<ScheduleDeclaration>;
