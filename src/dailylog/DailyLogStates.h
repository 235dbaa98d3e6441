#pragma once

// The states of the daily-log screen, one panel each.
struct DailyLogStates {
    // A screen state: its panel's number in the screen (ViewBase::addState).
    enum State : int {
        LIST = 0,
        LOG_TYPE_SELECTION = 1,
        MESSAGE = 2,
        TAG = 3,
        DATE = 4,
    };
};
