#pragma once

// The phonics screen's sub-states.
struct PhonicsStates {
    // A screen state: its panel's number in the screen (ViewBase::addState).
    enum State : int {
        LIST_STATE = 0,
        SELECTION_STATE = 1,
        COMMENT_STATE = 2,
        SPEECH_STATE = 3,
        STATISTICS_SELECTION_STATE = 4,
        CLASS_STATISTICS_STATE = 5,
        REVIEW_STATE = 6,
    };
};
