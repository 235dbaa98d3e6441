#pragma once

#include "authorisation/AuthorisationEvent.h"
#include "core/net/CustomCommand.h"

class AuthorisationModel;

// The half of the list load shared with the parent app: the request, the reply test, the
// transaction and the failure texts. Ends with GET_AUTHORISATION_LIST_DONE or _FAILED, each
// carrying the child's id.
class GetAuthorisationListBase : public CustomCommand {
    Q_OBJECT
public:
    GetAuthorisationListBase(const AuthorisationEvent& event, Injector& injector);

    void execute() override;

protected:
    void onAPIResult(const QJsonObject& reply) override;
    void onAPIFailed(bool isConnected, const QString& message) override;
    // Inside the open transaction: stores the list, calls awaitReadBack() and issues the
    // read-back of the child's rows.
    virtual void updateData(const QJsonArray& list) = 0;
    void awaitReadBack();
    void failed(const QString& text);

    const int childId_;

private:
    void finishIfBoth();
    void dropReadHold();
    bool readHeld_ = false;
    bool committed_ = false;
    bool readBack_ = false;
    bool ended_ = false;
};

// The teacher app's half: the child's id in the request; the list stored and read back.
class GetAuthorisationList : public GetAuthorisationListBase {
    Q_OBJECT
public:
    GetAuthorisationList(const AuthorisationEvent& event, Injector& injector);

protected:
    FormFields getParams(FormFields vars) override;
    void updateData(const QJsonArray& list) override;

private:
    AuthorisationModel& model_;
};
