#pragma once

#include "messages/CommunicationEvent.h"
#include "modules/ModuleLoad.h"

class CommunicationModel;

// The list loads of the messages of the selected class: a page (GET_LIST,
// searchCommunicationList with offset and limit, retried; the first page prunes the cached
// threads the server no longer lists, in every class) and the threads changed since the newest
// held one (GET_LIST_UPDATE, getcommunicationlistupdate, not retried). Each ends once on the
// bus: GET_LIST_COMPLETE or GET_LIST_FAILED (message), GET_LIST_UPDATE_COMPLETE or
// GET_LIST_UPDATE_FAILED.
class GetCommunications : public ModuleListLoad {
    Q_OBJECT
public:
    GetCommunications(const CommunicationEvent& event, Injector& injector);
    void execute() override;

protected:
    GetCommunications(const CommunicationEvent& event, Injector& injector, QString logName, QString doneType,
                      QString failedType, bool prune);

    void writePage(const QJsonArray& page, const QList<qint64>& ids, int classId) override;
    void readPage(const QJsonArray& page, int classId, std::function<void(bool)> merged) override;
    std::function<void()> snapshot() override;
    void takeTotal(int total) override;
    void takePageSize(int size) override;
    int classId() const override { return classId_; }
    void onUnreadCount(int count) override;
    void onLoaded() override;
    void onLoadFailed(const QString& message) override;

    CommunicationModel& model_;
    const QVariantMap searchVars_;
    const int classId_;
    const int userId_;

private:
    const QString doneType_;
    const QString failedType_;
    const bool prune_;
};

class GetCommunicationsUpdate : public GetCommunications {
    Q_OBJECT
public:
    GetCommunicationsUpdate(const CommunicationEvent& event, Injector& injector);
    void execute() override;

protected:
    // An update is no page: the paging rule keeps what the last page said.
    void takePageSize(int) override {}
};

// One thread with its messages (GET_CONVERSATION, getConversationMessages, retried): the
// thread of the event takes the reply (the model's open thread too when it is that thread),
// its row and messages are written, its inbox rows marked read in every class and the class's
// unread count reaches the home tile; then GET_CONVERSATION_COMPLETE, or
// GET_CONVERSATION_FAILED with the thread and the text, the model as it was.
class GetConversation : public ModuleLoad {
    Q_OBJECT
public:
    GetConversation(const CommunicationEvent& event, Injector& injector);
    void execute() override;

protected:
    void onAPIResult(const QJsonObject& reply) override;
    void onUnreadCount(int count) override;
    void onLoaded() override;
    void onLoadFailed(const QString& message) override;

private:
    CommunicationModel& model_;
    Communication thread_;
    const int classId_;
};
