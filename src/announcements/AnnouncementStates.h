#pragma once

// The states of the announcements screen, one panel each.
struct AnnouncementStates {
    // A screen state: its panel's number in the screen (ViewBase::addState).
    enum State : int {
        LIST = 0,
        DETAILS = 1,
        ACKNOWLEDGEMENT = 2,
        VIEWED = 3,
        REMINDER = 4,
    };
};
