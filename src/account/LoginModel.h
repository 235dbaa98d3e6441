#pragma once

#include "core/database/LoginDBManager.h"

#include <QObject>
#include <QString>

class EventBus;
class Injector;

// The stored credentials of the signed-in teacher. The fields are null until getLoginInfo()
// has read the store (and stay null when nothing usable is stored); the table changes of
// updateUsername/updatePassword show in them only after the next getLoginInfo().
class LoginModel : public QObject {
    Q_OBJECT
public:
    explicit LoginModel(Injector& injector);
    ~LoginModel() override;

    QString username;
    QString password;  // in memory only: the store keeps it protected

    // Reads the stored pair, then dispatches LoginEvent::GET_LOGIN_INFO_COMPLETE on the bus,
    // once per call; a failed read counts as nothing stored.
    void getLoginInfo();
    void updateUsername(const QString& name);
    void updatePassword(const QString& newPassword);
    // Deletes the stored pair and empties the fields (logout).
    void clearLogin();
    // Empties the fields only.
    void clean();

private:
    EventBus& bus_;
    LoginDBManager db_;
};
