#include "events/EventsModule.h"

#include "events/ScheduleLoads.h"
#include "framework/CommandMap.h"
#include "framework/Injector.h"
#include "inbox/ModelCleaners.h"

void EventsModule::wire(ModuleHost& host)
{
    host.commands.map<ScheduleEvent, GetSchedules>(ScheduleEvent::GET_LIST);
    host.commands.map<ScheduleEvent, GetSchedulesUpdate>(ScheduleEvent::GET_LIST_UPDATE);
    host.commands.map<ScheduleEvent, GetSchedule>(ScheduleEvent::GET_DETAIL);
    host.injector.singleton<ScheduleModel>();

    Injector* in = &host.injector;
    host.injector.get<ModelCleaners>().add(ModelCleaners::SCHEDULE, [in] {
        if (in->isMade<ScheduleModel>())
            in->get<ScheduleModel>().clean();
    });
}
