#pragma once

// The states of the announcements screen, one panel each.
struct AnnouncementStates {
    static constexpr int LIST = 0;
    static constexpr int DETAILS = 1;
    static constexpr int ACKNOWLEDGEMENT = 2;
    static constexpr int VIEWED = 3;
    static constexpr int REMINDER = 4;
};
