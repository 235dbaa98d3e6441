#pragma once

// The states of the gallery screen, one panel each.
struct GalleryStates {
    static constexpr int LIST = 0;
    static constexpr int DETAIL = 1;
    static constexpr int EDIT = 2;
};
