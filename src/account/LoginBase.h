#pragma once

#include "account/LoginEvent.h"
#include "core/net/CustomCommand.h"

// The sign-in request shared by the product's apps: posts the pair under the modal busy
// indicator, saves a successful reply inside one cache transaction (initData, supplied by the
// app's own command, with what takeReply took of the reply) and reports with onComplete or
// loginFailed. A failure leaves the stored pair as it is. A sign-in without a usable answer
// (a silent or failing server, a reply that is not one) says so (sysMsg Text55, or the
// no-connection text), never that the password is wrong; the wait may be left (the busy
// indicator's cancel, the back key): the request is aborted and the sign-in ends failed
// without a text.
class LoginBase : public CustomCommand {
    Q_OBJECT
public:
    // The refusal the server reports with result -3 (number or text).
    static constexpr int REFUSED = -3;

    LoginBase(const LoginEvent& event, Injector& injector);

    void execute() override;

protected:
    void onAPIResult(const QJsonObject& reply) override;
    void onAPIFailed(bool isConnected, const QString& message) override;
    void onCancelled() override;
    // Whether a success reply carries what initData needs, keeping that for it (the reply
    // itself is not kept: a large one is freed off this thread); otherwise the login fails
    // with sysMsg Text55 and nothing is written.
    virtual bool takeReply(const QJsonObject& reply) { return true; }
    // Logs "Login: " and the text (Text4 when empty), then dispatches LoginEvent::FAILED.
    void loginFailed(const QString& text);

    const QString username_;
    const QString password_;
};
