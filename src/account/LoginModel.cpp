#include "account/LoginModel.h"

#include "account/LoginEvent.h"
#include "framework/EventBus.h"
#include "framework/Injector.h"

LoginModel::LoginModel(Injector& injector) : bus_(injector.get<EventBus>())
{
    // Only processLogin reports on this manager, and its reads answer in call order: each
    // report ends the oldest waiting getLoginInfo().
    db_.listen<SQLDataEvent>(SQLDataEvent::DATA_COMPLETE, this, [this](const SQLDataEvent& e) {
        const QVariantMap row = e.data.toMap();
        username = row.isEmpty() ? QString() : row.value(LoginDBManager::USERNAME).toString();
        const QVariant stored = row.value(LoginDBManager::PASSWORD);
        password = stored.isNull() ? QString() : stored.toString();
        bus_.dispatch(LoginEvent(LoginEvent::GET_LOGIN_INFO_COMPLETE));
    });
}

LoginModel::~LoginModel() = default;

void LoginModel::getLoginInfo() { db_.processLogin(); }

void LoginModel::updateUsername(const QString& name) { db_.updateUsernameCache(name); }

void LoginModel::updatePassword(const QString& newPassword) { db_.updatePasswordCache(newPassword); }

void LoginModel::clearLogin()
{
    db_.clearLoginCache();
    clean();
}

void LoginModel::clean()
{
    username = QString();
    password = QString();
}
