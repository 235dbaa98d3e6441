#pragma once

// The states of the news screen, one panel each.
struct NewsStates {
    // A screen state: its panel's number in the screen (ViewBase::addState).
    enum State : int {
        LIST = 0,
        DETAILS = 1,
        MESSAGE = 2,
        ACKNOWLEDGEMENT = 3,
        TEMPLATE_SELECTION = 4,
        CLASS_SELECTION = 5,
        VIEWED = 6,
        REMINDER = 7,
        ACKNOWLEDGEMENT_OPTIONS = 8,
    };
};
