#pragma once

// The states of the events screen, one panel each.
struct ScheduleStates {
    // A screen state: its panel's number in the screen (ViewBase::addState).
    enum State : int {
        LIST = 0,
        DETAILS = 1,
        REMINDER = 2,
    };
};
