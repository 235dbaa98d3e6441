#pragma once

// The numbered states of the messages screen.
namespace MessageStates {
constexpr int LIST_STATE = 0;
constexpr int CONVERSATION_STATE = 1;
constexpr int MESSAGE_STATE = 2;
constexpr int CHILD_SELECTION_STATE = 3;
constexpr int TEMPLATE_SELECTION_STATE = 4;
}  // namespace MessageStates
