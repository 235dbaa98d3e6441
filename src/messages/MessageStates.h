#pragma once

// The numbered states of the messages screen.
namespace MessageStates {
// A screen state: its panel's number in the screen (ViewBase::addState).
enum State : int {
    LIST_STATE = 0,
    CONVERSATION_STATE = 1,
    MESSAGE_STATE = 2,
    CHILD_SELECTION_STATE = 3,
    TEMPLATE_SELECTION_STATE = 4,
};
}  // namespace MessageStates
