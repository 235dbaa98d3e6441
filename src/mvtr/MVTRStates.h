#pragma once

#include <QString>

// The MVTR screen's sub-states.
struct MVTRStates {
    // A screen state: its panel's number in the screen (ViewBase::addState).
    enum State : int {
        LIST_STATE = 0,
        SELECTION_STATE = 1,
        COMMENT_STATE = 2,
        SPEECH_STATE = 3,
        WRITING_STATE = 4,
        RHYME_STATE = 5,
        STORY_STATE = 6,
        STATISTICS_STATE = 7,
        STATISTICS_MVTR_DETAILS_STATE = 8,
        REVIEW_STATE = 9,
    };
};

// The Chinese face of the items' text.
QString mvtrChineseFont();
