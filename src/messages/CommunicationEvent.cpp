/*
 * Gives the messages module's event names and the child grid's purposes their text. Listeners are
 * matched on these strings, so two events sharing a value would be taken for each other.
 */
#include "messages/CommunicationEvent.h"

// The load's request; it is answered under one of the two names that follow, COMPLETE or FAILED.
const QString CommunicationEvent::GET_CONVERSATION = QStringLiteral("getConversation");
const QString CommunicationEvent::GET_CONVERSATION_COMPLETE = QStringLiteral("getConversationComplete");
const QString CommunicationEvent::GET_CONVERSATION_FAILED = QStringLiteral("getConversationFailed");
const QString CommunicationEvent::NEW_CONVERSATION = QStringLiteral("newConversation");
const QString CommunicationEvent::EDIT_CONVERSATION = QStringLiteral("editConversation");
const QString CommunicationEvent::REPLY_CONVERSATION = QStringLiteral("replyConversation");
const QString CommunicationEvent::SELECT_RECIPIENT = QStringLiteral("selectRecipient");
const QString CommunicationEvent::SEND_MESSAGE = QStringLiteral("sendMessage");
const QString CommunicationEvent::SEND_MESSAGE_COMPLETE = QStringLiteral("sendMessageComplete");
const QString CommunicationEvent::SEND_MESSAGE_FAILED = QStringLiteral("sendMessageFailed");
const QString CommunicationEvent::CONFIRM_CHANGES = QStringLiteral("confirmChanges");
const QString CommunicationEvent::DELETE_CONVERSATION_MESSAGE = QStringLiteral("deleteConversationMessage");
// Success of a delete ends in DONE, whereas the load and the send use COMPLETE.
const QString CommunicationEvent::DELETE_CONVERSATION_MESSAGE_DONE = QStringLiteral("deleteConversationMessageDone");
const QString CommunicationEvent::DELETE_CONVERSATION_MESSAGE_FAILED = QStringLiteral("deleteConversationMessageFailed");
// These two are not event types; they tell one use of the child grid from the other.
const QString ChildSelectionType::COMMUNICATION_MESSAGES = QStringLiteral("communicationMessages");
const QString ChildSelectionType::COMMUNICATION_SWITCH_RECEPIENT = QStringLiteral("communicationSwitchRecepient");
