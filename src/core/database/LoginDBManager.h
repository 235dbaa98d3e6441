#pragma once

#include "core/database/DbManagerBase.h"

// The stored credentials of the last login (table `login` of the credential database). Callers
// pass and receive the password itself; only its protected form reaches the file. Operations
// run in call order across every instance, also while the key store is first asked or a new
// key is being written.
//
// Every write ends with exactly one event on the manager that was called: its completion, or
// SQLDataEvent::WRITE_FAILED with the reason. Nothing is half written: the statements of one
// write run in one transaction. A write runs to its end even when its manager has gone.
class LoginDBManager : public DbManagerBase {
    Q_OBJECT
public:
    using DbManagerBase::DbManagerBase;

    // SQLDataEvent::DATA_COMPLETE with {"username", "password"} of the stored row (password
    // null when none is stored or it cannot be recovered), or null when nothing is stored or
    // the read failed. A password stored without protection is rewritten protected.
    void processLogin();
    // Keeps one row: another user's row is replaced, the same user's password is updated.
    // Then SQLDataEvent::DATA_COMPLETE with null. When the password cannot be protected (no
    // reachable key store, the new key not kept) the user name is still kept, with no
    // password, and the save ends with WRITE_FAILED: the password is not remembered.
    void saveLoginCache(const QString& username, const QString& password);
    // SQLDataEvent::UPDATE_COMPLETE, or WRITE_FAILED: a failed statement leaves the row as it
    // was; a password that cannot be protected is not stored (the column is emptied).
    void updateUsernameCache(const QString& username);
    void updatePasswordCache(const QString& password);
    // SQLDataEvent::CLEAR_COMPLETE, or WRITE_FAILED.
    void clearLoginCache();

    static const QString USERNAME;
    static const QString PASSWORD;

private:
    // Runs `statements` (given the protected password, or null when `password` is null or
    // cannot be protected) in one transaction once the key is known, and raises `done` or
    // WRITE_FAILED on this manager while it lives. With `protectPassword` the key is made
    // sure of first; a key failure still runs the statements, then ends in WRITE_FAILED.
    void write(const QString& logName, const QString& done, bool protectPassword, const QString& password,
               std::function<QList<SqlStatement>(const QString& protectedPassword)> statements);
};
