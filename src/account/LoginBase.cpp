#include "account/LoginBase.h"

#include "core/config/AppConfig.h"
#include "core/database/DBConnection.h"
#include "core/util/LogManager.h"

LoginBase::LoginBase(const LoginEvent& event, Injector& injector)
    : CustomCommand(injector), username_(event.username), password_(event.password)
{
    cancellable = true;
}

void LoginBase::execute()
{
    FormFields vars;
    vars.set(QStringLiteral("action"), QStringLiteral("login"));
    vars.set(QStringLiteral("username"), username_);
    vars.set(QStringLiteral("password"), password_);
    processAPI(AppConfig::requestURL(), vars, true, true, true, AppConfig::sys(msgkey::sys::Text5));
}

void LoginBase::onAPIResult(const QJsonObject& reply)
{
    const int result = resultOf(reply);
    if (result == SUCCESS) {
        if (!takeReply(reply)) {
            LogManager::log(QStringLiteral("Login: the reply holds no teacher or no class"));
            // The server took the pair; its answer cannot be used.
            loginFailed(AppConfig::sys(msgkey::sys::Text55));
            return;
        }
        DBConnection::conn().transaction(
            this, [this] { initData(); }, [this] { onComplete(username_, password_); },
            [this](const SqlError& e) {
                LogManager::log(QStringLiteral("Login: the reply could not be stored: ") + LogManager::shorten(e.text));
                // The server accepted the sign-in: the device's storage failed, not the password.
                loginFailed(e.writeFailureText());
            });
    } else if (result == EXPIRED) {
        loginFailed(AppConfig::sys(msgkey::sys::Text48));
    } else if (result == REFUSED) {
        loginFailed(AppConfig::sys(msgkey::sys::Text71));
    } else if (result == FAILED) {
        loginFailed(AppConfig::sys(msgkey::sys::Text4));
    } else {
        // No result the server gives: the reply says nothing about the pair.
        LogManager::log(QStringLiteral("Login: the reply holds no known result"));
        loginFailed(AppConfig::sys(msgkey::sys::Text55));
    }
}

void LoginBase::onAPIFailed(bool isConnected, const QString& message)
{
    // No answer came (or none that could be read): the pair was never judged.
    loginFailed(isConnected ? AppConfig::sys(msgkey::sys::Text55) : NO_CONNECTION_MESSAGE);
}

void LoginBase::onCancelled()
{
    onClearLoginData(username_, password_);
    dispatch(LoginEvent::failed(QString()));
}

void LoginBase::loginFailed(const QString& text)
{
    const QString shown = text.isEmpty() ? AppConfig::sys(msgkey::sys::Text4) : text;
    LogManager::log(QStringLiteral("Login: ") + LogManager::shorten(shown));
    onClearLoginData(username_, password_);
    dispatch(LoginEvent::failed(shown));
}
