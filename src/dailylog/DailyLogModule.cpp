/*
 * Ties the daily log into the application: events to commands, views to mediators, the model to
 * its cleaner, the home tile to its screen, and notifications to the day they speak of. A
 * notification passes two steps, a rule that picks the class and an opener that shows the day. The
 * opener hands the day over through the model, so it writes there before it touches a screen.
 */
#include "dailylog/DailyLogModule.h"

#include "attachments/AttachmentEvent.h"
#include "core/config/MyConstants.h"
#include "dailylog/DailyLogCommands.h"
#include "dailylog/DailyLogComposer.h"
#include "dailylog/DailyLogDateSelection.h"
#include "dailylog/DailyLogTagSelection.h"
#include "dailylog/DailyLogTypeSelection.h"
#include "dailylog/DailyLogList.h"
#include "dailylog/DailyLogMediators.h"
#include "dailylog/DailyLogModel.h"
#include "dailylog/DailyLogView.h"
#include "framework/MediatorMap.h"
#include "inbox/InboxType.h"
#include "framework/CommandMap.h"
#include "framework/EventBus.h"
#include "framework/Injector.h"
#include "inbox/ModelCleaners.h"
#include "core/database/PushNotification.h"
#include "push/ModuleOpeners.h"
#include "push/PushPayload.h"
#include "view/ui/custom/base/ViewNavigator.h"

void DailyLogModule::wire(ModuleHost& host)
{
    CommandMap& commands = host.commands;
    Injector& injector = host.injector;

    commands.map<DailyLogEvent, GetDailyLogTypeListsAndTeachers>(DailyLogEvent::GET_LOG_TYPES_AND_TEACHERS);
    commands.map<DailyLogEvent, GetDailyLogLists>(DailyLogEvent::GET_LISTS);
    commands.map<DailyLogEvent, GetDailyLogListsUpdate>(DailyLogEvent::GET_LISTS_UPDATE);
    commands.map<DailyLogEvent, SaveDailyLog>(DailyLogEvent::SAVE_LOG);
    commands.map<DailyLogEvent, DeleteDailyLog>(DailyLogEvent::DELETE_LOG);
    commands.map<AttachmentEvent, DeleteDailyLogAttachment>(AttachmentEvent::DELETE_LOG_ATTACHMENT);

    mapMediators<DailyLogView, DailyLogMediator, DailyLogList, DailyLogListMediator, DailyLogTypeSelection,
                 DailyLogTypeSelectionMediator, DailyLogMessage, DailyLogMessageMediator, DailyLogTagSelection,
                 DailyLogTagSelectionMediator, DailyLogDateSelection, DailyLogDateSelectionMediator>(host.mediators);

    // The opener below keeps this pointer and uses it whenever a notification is opened, so the
    // injector must outlive the registration.
    Injector* in = &injector;
    addModel<DailyLogModel>(injector, ModelCleaners::DAILY_LOG);
    // A notification of a day's log (the main screen has switched to one of its classes): that
    // day, loaded anew, on the open screen's list or on a new screen.
    const std::function<ViewNavigator*()> navigator = host.navigator;
    // A day's log may be of several classes: the open one when it is among them, else the
    // teacher's first that is.
    injector.get<ModuleOpeners>().addClassRule(
        PushNotification::DAILY_LOG, [](const QJsonObject& payload, std::optional<int> selected, const QList<int>& classes) {
            // With ids 4 and 7, a selected class 7 stays; a selected class 2 with the teacher's
            // classes in the order 2, 7, 4 switches to 7. Class ids that cannot be read count as
            // none, which leaves the selection as it is.
            const QList<int> ids = PushPayload::classIds(payload.value(QStringLiteral("classIds"))).value_or(QList<int>{});
            if (selected && ids.contains(*selected))
                return ClassChoice::stay();
            for (const int id : classes)
                if (ids.contains(id))
                    return ClassChoice::switchTo(id);
            return ClassChoice::stay();
        });
    injector.get<ModuleOpeners>().add(PushNotification::DAILY_LOG, [in, navigator](const QJsonObject& payload) {
        const std::optional<QDate> day = PushPayload::day(
            payload.value(QStringLiteral("year")), payload.value(QStringLiteral("month")), payload.value(QStringLiteral("date")));
        ViewNavigator* nav = navigator ? navigator() : nullptr;
        // Checked before the model is touched: an unreadable day, a day still to come or no
        // navigator leaves the shown day and its logs as they were. Today itself passes.
        if (!day || *day > QDate::currentDate() || !nav)
            return;
        DailyLogModel& model = in->get<DailyLogModel>();
        // clean() drops the logs held for the former day but keeps the date, so the two lines
        // together leave the new day with an empty list. Both come before a screen is pushed or
        // switched, since its panels work from the model.
        model.currentSelectedDate = *day;
        model.clean();
        auto* open = qobject_cast<DailyLogView*>(nav->activeView());
        if (!open) {
            nav->pushView(new DailyLogView);
            return;
        }
        if (DailyLogList* list = open->dailyLogList())
            list->restart();
        // From another panel the switch to the list is enough, as the list loads when it is shown.
        // With the list already up no such switch happens, so the date and the request for the
        // first page are given by hand below.
        if (open->selectedState() != DailyLogStates::LIST) {
            open->setSelectedState(DailyLogStates::LIST);
            return;
        }
        if (DailyLogList* list = open->dailyLogList())
            list->setCurrentSelectedDate(*day);
        open->showSpinner();
        in->get<EventBus>().dispatch(
            DailyLogEvent(DailyLogEvent::GET_LISTS, std::nullopt,
                          {{QStringLiteral("offset"), 0}, {QStringLiteral("limit"), DailyLogList::PAGE}}));
    });
    addTileScreen<DailyLogView>(host, InboxType::DAILY_LOG);
}

// Names the two events that end a save, and a factory that builds a new hand-off from the host it
// is given at each call.
std::optional<ModuleJobs> DailyLogModule::jobs() const
{
    return ModuleJobs::of<DailyLogEvent>(
        MyConstants::MOD_DAILYLOG, DailyLogEvent::SAVE_LOG_COMPLETE, DailyLogEvent::SAVE_LOG_FAILED,
        [](const HandOffHost& host) { return new DailyLogSaveHandOff(host.injector, host.inform, host.owner); });
}
