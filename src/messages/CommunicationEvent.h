#pragma once

#include "messages/Communication.h"
#include "modules/ModuleEvent.h"

#include <optional>

// The one event class of the messages module: on the bus for the loads (the list loads' names
// are the base's), the send and the delete with their endings, and on the messages panels for
// what their mediators hear.
class CommunicationEvent : public ModuleEvent<> {
public:
    // The thread's load (bus).
    static inline const QString GET_CONVERSATION = QStringLiteral("getConversation");  // communication
    static inline const QString GET_CONVERSATION_COMPLETE = QStringLiteral("getConversationComplete");
    static inline const QString GET_CONVERSATION_FAILED = QStringLiteral("getConversationFailed");

    // Panels.
    static inline const QString NEW_CONVERSATION = QStringLiteral("newConversation");
    static inline const QString EDIT_CONVERSATION = QStringLiteral("editConversation");
    static inline const QString REPLY_CONVERSATION = QStringLiteral("replyConversation");
    static inline const QString SELECT_RECIPIENT = QStringLiteral("selectRecipient");

    // Composer, send and delete.
    static inline const QString SEND_MESSAGE = QStringLiteral("sendMessage");  // searchVars: mode
    static inline const QString SEND_MESSAGE_COMPLETE = QStringLiteral("sendMessageComplete");
    static inline const QString SEND_MESSAGE_FAILED = QStringLiteral("sendMessageFailed");
    static inline const QString CONFIRM_CHANGES = QStringLiteral("confirmChanges");
    static inline const QString DELETE_CONVERSATION_MESSAGE = QStringLiteral("deleteConversationMessage");
    static inline const QString DELETE_CONVERSATION_MESSAGE_DONE = QStringLiteral("deleteConversationMessageDone");
    static inline const QString DELETE_CONVERSATION_MESSAGE_FAILED = QStringLiteral("deleteConversationMessageFailed");

    explicit CommunicationEvent(const QString& type, std::optional<Communication> communication = std::nullopt,
                                QVariantMap searchVars = {})
        : ModuleEvent(type, std::move(searchVars)), communication(std::move(communication))
    {
    }
    static CommunicationEvent failed(const QString& type, const QString& message)
    {
        CommunicationEvent e(type);
        e.message = message;
        return e;
    }

    std::optional<Communication> communication;
    int classId = 0;
    int userId = 0;
};

// What the child grid's picks are for.
struct ChildSelectionType {
    static inline const QString COMMUNICATION_MESSAGES = QStringLiteral("communicationMessages");
    static inline const QString COMMUNICATION_SWITCH_RECEPIENT = QStringLiteral("communicationSwitchRecepient");
};
