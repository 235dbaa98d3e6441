#pragma once

#include "core/database/DbManagerBase.h"

// The stored credentials of the last login (table `login` of the credential database). Callers
// pass and receive the password itself; only its protected form reaches the file. Operations
// run in call order across every instance, also while the key store is first asked.
class LoginDBManager : public DbManagerBase {
    Q_OBJECT
public:
    using DbManagerBase::DbManagerBase;

    // SQLDataEvent::DATA_COMPLETE with {"username", "password"} of the stored row (password
    // null when none is stored or it cannot be recovered), or null when nothing is stored or
    // the read failed. A password stored without protection is rewritten protected.
    void processLogin();
    // Keeps one row: another user's row is replaced, the same user's password is updated.
    // Then SQLDataEvent::DATA_COMPLETE with null.
    void saveLoginCache(const QString& username, const QString& password);
    void updateUsernameCache(const QString& username);
    void updatePasswordCache(const QString& password);
    void clearLoginCache();

    static inline const QString USERNAME = QStringLiteral("username");
    static inline const QString PASSWORD = QStringLiteral("password");
};
