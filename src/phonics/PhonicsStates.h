#pragma once

// The phonics screen's sub-states.
struct PhonicsStates {
    static constexpr int LIST_STATE = 0;
    static constexpr int SELECTION_STATE = 1;
    static constexpr int COMMENT_STATE = 2;
    static constexpr int SPEECH_STATE = 3;
    static constexpr int STATISTICS_SELECTION_STATE = 4;
    static constexpr int CLASS_STATISTICS_STATE = 5;
    static constexpr int REVIEW_STATE = 6;
};
