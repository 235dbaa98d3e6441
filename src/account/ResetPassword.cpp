#include "account/ResetPassword.h"

#include "core/config/AppConfig.h"

ResetPassword::ResetPassword(const PasswordEvent& event, Injector& injector) : CustomCommand(injector), email_(event.username) {}

void ResetPassword::execute()
{
    FormFields vars;
    vars.set(QStringLiteral("action"), QStringLiteral("resetPwd"));
    vars.set(QStringLiteral("email"), email_);
    processAPI(AppConfig::requestURL(), vars, false, true, true, AppConfig::sys(msgkey::sys::Text6));
}

void ResetPassword::onAPIResult(const QJsonObject& reply)
{
    // A missing or unreadable result reads as 0: no account has the address.
    switch (resultOf(reply)) {
    case PASSWORD_SENT:
        dispatch(PasswordEvent(PasswordEvent::RESET_PASSWORD_COMPLETE, email_, AppConfig::sys(msgkey::sys::Text41)));
        break;
    case EMAIL_NOT_FOUND:
        dispatch(PasswordEvent(PasswordEvent::RESET_PASSWORD_FAILED, email_, AppConfig::sys(msgkey::sys::Text40)));
        break;
    default:
        dispatch(PasswordEvent(PasswordEvent::RESET_PASSWORD_FAILED, email_, AppConfig::sys(msgkey::sys::Text42)));
    }
}

void ResetPassword::onAPIFailed(bool isConnected, const QString&)
{
    dispatch(PasswordEvent(PasswordEvent::RESET_PASSWORD_FAILED, email_,
                           isConnected ? AppConfig::sys(msgkey::sys::Text8) : NO_CONNECTION_MESSAGE));
}
