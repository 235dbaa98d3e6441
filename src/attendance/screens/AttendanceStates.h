#pragma once

// The states of the attendance screen, one panel each.
struct AttendanceStates {
    // A screen state: its panel's number in the screen (ViewBase::addState).
    enum State : int {
        LIST_STATE = 0,
        RECORD_STATE = 1,
        CHANGE_ATTENDACE_STATUS = 2,
        VISUAL_CHECK = 3,
        TEMP_CHECK = 4,
        UPDATE_REMARKS = 5,
    };
};
