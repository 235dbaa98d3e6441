#include "account/LoginModel.h"

#include "account/LoginEvent.h"
#include "core/database/CredentialCipher.h"
#include "framework/EventBus.h"
#include "framework/Injector.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>

namespace {
QByteArray sessionDigest(const QString& password, const QByteArray& salt)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), salt, 20000, 32);
}
}  // namespace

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
    write(
        SQLDataEvent::UPDATE_COMPLETE, [name](LoginDBManager& m) { m.updateUsernameCache(name); }, std::move(done));
}

void LoginModel::updatePassword(const QString& newPassword, Done done)
{
    write(
        SQLDataEvent::UPDATE_COMPLETE, [newPassword](LoginDBManager& m) { m.updatePasswordCache(newPassword); }, std::move(done));
}

void LoginModel::clearLogin(Done done)
{
    write(
        SQLDataEvent::CLEAR_COMPLETE, [](LoginDBManager& m) { m.clearLoginCache(); }, std::move(done));
    clean();
}

void LoginModel::rememberForSession(const QString& typed)
{
    sessionSalt_ = QByteArray(16, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(sessionSalt_.data()), sessionSalt_.size() / 4);
    sessionDigest_ = sessionDigest(typed, sessionSalt_);
}

bool LoginModel::matchesSession(const QString& typed) const
{
    if (sessionDigest_.isEmpty())
        return false;
    const QByteArray d = sessionDigest(typed, sessionSalt_);
    // Compared in full, not stopping at the first difference.
    unsigned char diff = d.size() == sessionDigest_.size() ? 0 : 1;
    for (qsizetype i = 0; i < std::min(d.size(), sessionDigest_.size()); ++i)
        diff |= static_cast<unsigned char>(d.at(i) ^ sessionDigest_.at(i));
    return diff == 0;
}

void LoginModel::clean()
{
    username = QString();
    password = QString();
    sessionSalt_.clear();
    sessionDigest_.clear();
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
