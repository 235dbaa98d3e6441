#pragma once

#include "events/ScheduleStates.h"
#include "modules/ModuleScreen.h"

class ReminderView;
class ScheduleDetails;
class ScheduleList;

// The events screen of the selected class: the calendar (state 0), one event's details
// (state 1) and the reminder to the parents (state 2). It opens in the model's
// initialViewState (SchedulesMediator).
class SchedulesView : public ModuleScreen {
    Q_OBJECT
public:
    explicit SchedulesView(QWidget* parent = nullptr);

    // The panels once made, else null.
    ScheduleList* scheduleList() const;
    ScheduleDetails* scheduleDetail() const;
    ReminderView* reminderView() const;
};
