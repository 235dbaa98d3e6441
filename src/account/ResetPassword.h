#pragma once

#include "account/PasswordEvent.h"
#include "core/net/CustomCommand.h"

// Asks the server to send a new password to an e-mail address (PasswordEvent::RESET_PASSWORD),
// once, under the modal busy indicator. Ends with RESET_PASSWORD_COMPLETE or
// RESET_PASSWORD_FAILED carrying the text for the screen's message line.
class ResetPassword : public CustomCommand {
    Q_OBJECT
public:
    static constexpr int PASSWORD_SENT = 1;
    static constexpr int EMAIL_NOT_FOUND = 0;

    ResetPassword(const PasswordEvent& event, Injector& injector);

    void execute() override;

protected:
    void onAPIResult(const QJsonObject& reply) override;
    void onAPIFailed(bool isConnected, const QString& message) override;

private:
    const QString email_;
};
