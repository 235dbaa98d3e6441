#pragma once

// The states of the attendance screen, one panel each.
struct AttendanceStates {
    static constexpr int LIST_STATE = 0;
    static constexpr int RECORD_STATE = 1;
    static constexpr int CHANGE_ATTENDACE_STATUS = 2;
    static constexpr int VISUAL_CHECK = 3;
    static constexpr int TEMP_CHECK = 4;
    static constexpr int UPDATE_REMARKS = 5;
};
