#pragma once

// The states of the gallery screen, one panel each.
struct GalleryStates {
    // A screen state: its panel's number in the screen (ViewBase::addState).
    enum State : int {
        LIST = 0,
        DETAIL = 1,
        EDIT = 2,
    };
};
