#pragma once

// The states of the daily-log screen, one panel each.
struct DailyLogStates {
    static constexpr int LIST = 0;
    static constexpr int LOG_TYPE_SELECTION = 1;
    static constexpr int MESSAGE = 2;
    static constexpr int TAG = 3;
    static constexpr int DATE = 4;
};
