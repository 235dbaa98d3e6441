/*
 * Registers the events calendar with the host: its load commands, the mediators of its views, its
 * model with the cleaner, the opener for event notifications and its tile screen. The notification
 * opener goes through the injector, so both routes into the calendar share the objects registered
 * here.
 */
#include "events/EventsModule.h"

#include "acknowledgement/AckMediators.h"
#include "acknowledgement/AckPanels.h"
#include "core/database/PushNotification.h"
#include "events/ScheduleDetails.h"
#include "events/ScheduleList.h"
#include "events/ScheduleLoads.h"
#include "events/ScheduleMediators.h"
#include "events/ScheduleOpener.h"
#include "events/SchedulesView.h"
#include "framework/CommandMap.h"
#include "framework/Injector.h"
#include "framework/MediatorMap.h"
#include "inbox/InboxType.h"
#include "inbox/ModelCleaners.h"
#include "push/ModuleOpeners.h"

void EventsModule::wire(ModuleHost& host)
{
    mapModuleLoads<ScheduleDeclaration>(host.commands, ScheduleEvent::GET_DETAIL);

    // The screen, its calendar and details; the reminder panel's mediator is the shared one.
    mapMediators<SchedulesView, SchedulesMediator, ScheduleList, ScheduleListMediator, ScheduleDetails, ScheduleDetailsMediator,
                 ReminderView, ReminderMediator>(host.mediators);

    // The opener below captures a copy of this pointer, so the injector must outlive the
    // registered callback.
    Injector* in = &host.injector;
    addModel<ScheduleModel>(host.injector, ModelCleaners::SCHEDULE);

    // The callback leaves its JSON argument unused: the id alone decides which event is opened.
    host.injector.get<ModuleOpeners>().addItem<ViewNavigator>(
        PushNotification::EVENT, QStringLiteral("Event"), QStringLiteral("eventId"), host.navigator,
        [in](ViewNavigator& nav, int id, const QJsonObject&) { ScheduleOpener::open(*in, nav, id); });
    addTileScreen<SchedulesView>(host, InboxType::EVENTS);
}
