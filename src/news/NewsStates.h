#pragma once

// The states of the news screen, one panel each.
struct NewsStates {
    static constexpr int LIST = 0;
    static constexpr int DETAILS = 1;
    static constexpr int MESSAGE = 2;
    static constexpr int ACKNOWLEDGEMENT = 3;
    static constexpr int TEMPLATE_SELECTION = 4;
    static constexpr int CLASS_SELECTION = 5;
    static constexpr int VIEWED = 6;
    static constexpr int REMINDER = 7;
    static constexpr int ACKNOWLEDGEMENT_OPTIONS = 8;
};
