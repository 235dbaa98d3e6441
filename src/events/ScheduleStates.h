#pragma once

// The states of the events screen, one panel each.
struct ScheduleStates {
    static constexpr int LIST = 0;
    static constexpr int DETAILS = 1;
    static constexpr int REMINDER = 2;
};
