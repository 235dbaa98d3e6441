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
    static const QString GET_CONVERSATION;  // communication
    static const QString GET_CONVERSATION_COMPLETE;
    static const QString GET_CONVERSATION_FAILED;

    // Panels.
    static const QString NEW_CONVERSATION;
    static const QString EDIT_CONVERSATION;
    static const QString REPLY_CONVERSATION;
    static const QString SELECT_RECIPIENT;

    // Composer, send and delete.
    static const QString SEND_MESSAGE;  // searchVars: mode
    static const QString SEND_MESSAGE_COMPLETE;
    static const QString SEND_MESSAGE_FAILED;
    static const QString CONFIRM_CHANGES;
    static const QString DELETE_CONVERSATION_MESSAGE;
    static const QString DELETE_CONVERSATION_MESSAGE_DONE;
    static const QString DELETE_CONVERSATION_MESSAGE_FAILED;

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
    static const QString COMMUNICATION_MESSAGES;
    static const QString COMMUNICATION_SWITCH_RECEPIENT;
};
