#pragma once

#include "core/database/LoginDBManager.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>

class EventBus;
class Injector;

// The stored credentials of the signed-in teacher. The fields are null until getLoginInfo()
// has read the store (and stay null when nothing usable is stored); the table changes of
// updateUsername/updatePassword show in them only after the next getLoginInfo().
class LoginModel : public QObject {
    Q_OBJECT
public:
    // The end of a write: a null text when it was stored, else the reason (for the log; the
    // caller tells the teacher in its own words).
    using Done = std::function<void(const QString& failure)>;

    explicit LoginModel(Injector& injector);
    ~LoginModel() override;

    QString username;
    QString password;  // in memory only: the store keeps it protected

    // Reads the stored pair, then dispatches LoginEvent::GET_LOGIN_INFO_COMPLETE on the bus,
    // once per call; a failed read counts as nothing stored.
    void getLoginInfo();
    // Stores the pair of a sign-in the server accepted. Without a usable key store only the
    // user name is kept, and `done` gets the reason the password was not.
    void saveLogin(const QString& name, const QString& password, Done done = {});
    void updateUsername(const QString& name, Done done = {});
    void updatePassword(const QString& newPassword, Done done = {});
    // The password of this run's sign-in, kept only as a salted digest in memory: the check
    // of the password prompt when the store holds no password (no key store on this device).
    void rememberForSession(const QString& password);
    // True when the text is the password of this run's sign-in; false when none was kept.
    bool matchesSession(const QString& typed) const;
    bool hasSessionPassword() const { return !sessionDigest_.isEmpty(); }
    // Deletes the stored pair and empties the fields (logout).
    void clearLogin(Done done = {});
    // Empties the fields only.
    void clean();

    // Why the login screen should say that the password cannot be remembered on this device
    // (the key store cannot be reached, a stored user name has no usable password, a save of
    // the password failed), or a null text. Gives the reason once per run, then null: the
    // notice is said once.
    QString takePasswordNotice();

private:
    void write(const QString& doneType, const std::function<void(LoginDBManager&)>& op, Done done);

    EventBus& bus_;
    LoginDBManager db_;
    QString notRemembered_;  // the reason the last save kept no password
    QByteArray sessionSalt_;
    QByteArray sessionDigest_;
    bool noticeGiven_ = false;
};
