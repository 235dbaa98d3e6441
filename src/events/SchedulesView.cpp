/*
 * Registers a factory for each of the screen's three states and finds the panels again by the same
 * state numbers. The factories let ModuleScreen make a panel when it needs one.
 */
#include "events/SchedulesView.h"

#include "acknowledgement/AckPanels.h"
#include "events/ScheduleDetails.h"
#include "events/ScheduleList.h"
#include "inbox/InboxType.h"

SchedulesView::SchedulesView(QWidget* parent) : ModuleScreen(InboxType::EVENTS, parent)
{
    addState(ScheduleStates::LIST,
             [](ModuleScreen* s, QWidget* g, int state) -> ViewPanel* { return new ScheduleList(s, g, state); });
    addState(ScheduleStates::DETAILS,
             [](ModuleScreen* s, QWidget* g, int state) -> ViewPanel* { return new ScheduleDetails(s, g, state); });
    addState(ScheduleStates::REMINDER, [](ModuleScreen* s, QWidget* g, int state) -> ViewPanel* {
        // The host data carries the REMINDER state along with the module's type and title.
        return new ReminderView(s, g, state,
                                AckHost{InboxType::EVENTS, QStringLiteral("Events"), UiKey(), ScheduleStates::REMINDER});
    });
}

// The type asked for must be the one the factory of that state makes.
ScheduleList* SchedulesView::scheduleList() const { return panel<ScheduleList>(ScheduleStates::LIST); }

ScheduleDetails* SchedulesView::scheduleDetail() const { return panel<ScheduleDetails>(ScheduleStates::DETAILS); }

ReminderView* SchedulesView::reminderView() const { return panel<ReminderView>(ScheduleStates::REMINDER); }
