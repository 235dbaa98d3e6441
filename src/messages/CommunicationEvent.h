#pragma once

#include "framework/Event.h"
#include "messages/Communication.h"

#include <QVariantMap>

#include <optional>

// The one event class of the messages module: on the bus for the loads, the send and the
// delete with their endings, and on the messages panels for what their mediators hear.
class CommunicationEvent : public Event {
public:
    // Loads (bus).
    static inline const QString GET_LIST = QStringLiteral("getList");  // searchVars: offset, limit
    static inline const QString GET_LIST_COMPLETE = QStringLiteral("getListComplete");
    static inline const QString GET_LIST_FAILED = QStringLiteral("getListFailed");  // message
    static inline const QString GET_LIST_UPDATE = QStringLiteral("getListUpdate");  // searchVars: lastUpdate
    static inline const QString GET_LIST_UPDATE_COMPLETE = QStringLiteral("getListUpdateComplete");
    static inline const QString GET_LIST_UPDATE_FAILED = QStringLiteral("getListUpdateFailed");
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
        : Event(type), communication(std::move(communication)), searchVars(std::move(searchVars))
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
    QVariantMap searchVars;
    QString message;
};

// What the child grid's picks are for.
struct ChildSelectionType {
    static inline const QString COMMUNICATION_MESSAGES = QStringLiteral("communicationMessages");
    static inline const QString COMMUNICATION_SWITCH_RECEPIENT = QStringLiteral("communicationSwitchRecepient");
};
