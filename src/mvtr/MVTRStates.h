#pragma once

#include <QString>

// The MVTR screen's sub-states.
struct MVTRStates {
    static constexpr int LIST_STATE = 0;
    static constexpr int SELECTION_STATE = 1;
    static constexpr int COMMENT_STATE = 2;
    static constexpr int SPEECH_STATE = 3;
    static constexpr int WRITING_STATE = 4;
    static constexpr int RHYME_STATE = 5;
    static constexpr int STORY_STATE = 6;
    static constexpr int STATISTICS_STATE = 7;
    static constexpr int STATISTICS_MVTR_DETAILS_STATE = 8;
    static constexpr int REVIEW_STATE = 9;
};

// The Chinese face of the items' text.
QString mvtrChineseFont();
