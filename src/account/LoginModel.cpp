#include "account/LoginModel.h"

#include "account/LoginEvent.h"
#include "core/database/CredentialCipher.h"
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

void LoginModel::write(const QString& doneType, const std::function<void(LoginDBManager&)>& op, Done done)
{
    // One manager a write, so that its one ending cannot be taken for another write's.
    auto* m = new LoginDBManager(this);
    auto finish = [m, done = std::move(done)](const QString& failure) {
        m->deleteLater();
        if (done)
            done(failure);
    };
    m->listen<SQLDataEvent>(doneType, m, [finish](const SQLDataEvent&) { finish(QString()); });
    m->listen<SQLDataEvent>(SQLDataEvent::WRITE_FAILED, m, [finish](const SQLDataEvent& e) {
        const QString reason = e.data.toString();
        finish(reason.isEmpty() ? QStringLiteral("not stored") : reason);
    });
    op(*m);
}

void LoginModel::saveLogin(const QString& name, const QString& newPassword, Done done)
{
    write(
        SQLDataEvent::DATA_COMPLETE, [name, newPassword](LoginDBManager& m) { m.saveLoginCache(name, newPassword); },
        [this, done = std::move(done)](const QString& failure) {
            notRemembered_ = failure;
            if (done)
                done(failure);
        });
}

void LoginModel::updateUsername(const QString& name, Done done)
{
    write(SQLDataEvent::UPDATE_COMPLETE, [name](LoginDBManager& m) { m.updateUsernameCache(name); }, std::move(done));
}

void LoginModel::updatePassword(const QString& newPassword, Done done)
{
    write(SQLDataEvent::UPDATE_COMPLETE, [newPassword](LoginDBManager& m) { m.updatePasswordCache(newPassword); },
          std::move(done));
}

void LoginModel::clearLogin(Done done)
{
    write(SQLDataEvent::CLEAR_COMPLETE, [](LoginDBManager& m) { m.clearLoginCache(); }, std::move(done));
    clean();
}

void LoginModel::clean()
{
    username = QString();
    password = QString();
}

QString LoginModel::takePasswordNotice()
{
    if (noticeGiven_)
        return QString();
    QString reason;
    const CredentialCipher& cipher = CredentialCipher::instance();
    if (cipher.isUnavailable())
        reason = QStringLiteral("the key store cannot be reached: ") + cipher.unavailableReason();
    else if (!notRemembered_.isEmpty())
        reason = notRemembered_;
    else if (!username.isEmpty() && password.isNull())
        reason = QStringLiteral("the stored user name has no usable password");
    if (!reason.isEmpty())
        noticeGiven_ = true;
    return reason;
}
