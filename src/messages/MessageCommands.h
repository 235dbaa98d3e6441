#pragma once

#include "core/net/CustomCommand.h"
#include "messages/CommunicationEvent.h"

class CommunicationModel;

// Sends the thread of the running message job (SEND_MESSAGE from the upload driver, once the
// job's files are registered): a new thread to its recipients, a reply, or a change of a
// draft or waiting message, to publish ("Send") or to keep ("Draft"). The mode, the edit
// flag, the message index, the class and the child-id list come from the job. Sent once,
// under a modal busy indicator. Ends with SEND_MESSAGE_COMPLETE (the sent thread) once the
// reply says result 1, whatever the rest of the reply holds, or SEND_MESSAGE_FAILED with
// sysMsg Text12 (the no-connection text when the server cannot be reached); a failed send
// changes nothing in the model or the cache.
class SendMessage : public CustomCommand {
    Q_OBJECT
public:
    SendMessage(const CommunicationEvent& event, Injector& injector);
    void execute() override;

protected:
    void onAPIResult(const QJsonObject& reply) override;
    void onAPIFailed(bool isConnected, const QString& message) override;

private:
    void failed(const QString& message);

    CommunicationModel& model_;
    Communication thread_;
    const int eventClassId_;
    const int eventUserId_;
    QString mode_;
    bool isEditMode_ = false;
    int messageIndex_ = 0;
    int classId_ = 0;
    QString childIds_;
};

// Deletes the message at the model's currentMessageIndex of its open thread (retried, modal
// busy indicator): DELETE_CONVERSATION_MESSAGE_DONE with the message taken out of the open
// thread in memory, or DELETE_CONVERSATION_MESSAGE_FAILED with the server's reason, sysMsg
// Text27, or the no-connection text; the thread as it was.
class DeleteConversationMessage : public CustomCommand {
    Q_OBJECT
public:
    DeleteConversationMessage(const CommunicationEvent& event, Injector& injector);
    void execute() override;

protected:
    void onAPIResult(const QJsonObject& reply) override;
    void onAPIFailed(bool isConnected, const QString& message) override;

private:
    void failed(const QString& message);

    CommunicationModel& model_;
    const int threadId_;
    const int index_;
    int messageId_ = 0;  // the message at index_ when the request went
};
