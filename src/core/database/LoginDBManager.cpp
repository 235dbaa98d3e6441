#include "core/database/LoginDBManager.h"

#include "core/database/CredentialCipher.h"
#include "core/util/LogManager.h"

namespace {

CredentialCipher& cipher() { return CredentialCipher::instance(); }

QString text(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

// A null text binds as SQL NULL.
QVariant bound(const QString& s) { return s.isNull() ? QVariant() : QVariant(s); }

}  // namespace

void LoginDBManager::processLogin()
{
    cipher().whenReady(this, [this] {
        loginconn().execute(
            SqlStatement(QStringLiteral("SELECT rowid AS row_id, username, password FROM login LIMIT 1")), this,
            [this](const SqlResult& r) {
                if (!r.hasRows()) {
                    raise(SQLDataEvent::DATA_COMPLETE);
                    return;
                }
                const QVariantMap row = r.first();
                const QString stored = text(row.value(PASSWORD));
                const CredentialCipher::Unprotected u = cipher().unprotect(stored);
                if (u.wasClear) {
                    // Only while the row still holds that value: a later save may have replaced it.
                    loginconn().execute(SqlStatement(
                        QStringLiteral("UPDATE login SET password = @password WHERE rowid = @row AND password = @old"),
                        {{QStringLiteral("password"), bound(cipher().protect(u.password))},
                         {QStringLiteral("row"), row.value(QStringLiteral("row_id"))},
                         {QStringLiteral("old"), stored}}));
                }
                raise(SQLDataEvent::DATA_COMPLETE,
                      QVariantMap{{USERNAME, text(row.value(USERNAME))}, {PASSWORD, u.password}});
            },
            [this](const SqlError& e) {
                LogManager::log(QStringLiteral("LoginDBManager.processLogin: ") + LogManager::shorten(e.text));
                raise(SQLDataEvent::DATA_COMPLETE);
            });
    });
}

void LoginDBManager::saveLoginCache(const QString& username, const QString& password)
{
    // Not bound to this manager's life: a caller may drop the manager right after the call.
    QPointer<LoginDBManager> self(this);
    cipher().whenReady(nullptr, [self, username, password] {
        const QVariantMap values{{QStringLiteral("username"), bound(username)},
                                 {QStringLiteral("password"), bound(cipher().protect(password))}};
        SqlConnection& c = loginconn();
        // One row only: rows of other users go, the same user's row takes the new password,
        // and a missing row is added. Issued together, so nothing runs in between.
        c.execute(SqlStatement(QStringLiteral("DELETE FROM login WHERE username IS NOT @username"),
                               {{QStringLiteral("username"), bound(username)}}));
        c.execute(SqlStatement(QStringLiteral("UPDATE login SET password = @password WHERE username = @username"), values));
        auto report = [self](auto&&...) {
            if (self)
                self->raise(SQLDataEvent::DATA_COMPLETE);
        };
        c.execute(SqlStatement(QStringLiteral("INSERT INTO login (username, password) SELECT @username, @password "
                                              "WHERE NOT EXISTS (SELECT 1 FROM login WHERE username IS @username)"),
                               values),
                  nullptr, report, [report](const SqlError& e) {
                      LogManager::log(QStringLiteral("LoginDBManager.saveLoginCache: ") + LogManager::shorten(e.text));
                      report();
                  });
    });
}

void LoginDBManager::updateUsernameCache(const QString& username)
{
    cipher().whenReady(nullptr, [username] {
        loginconn().execute(SqlStatement(QStringLiteral("UPDATE login SET username = @username"),
                                         {{QStringLiteral("username"), bound(username)}}));
    });
}

void LoginDBManager::updatePasswordCache(const QString& password)
{
    cipher().whenReady(nullptr, [password] {
        loginconn().execute(SqlStatement(QStringLiteral("UPDATE login SET password = @password"),
                                         {{QStringLiteral("password"), bound(cipher().protect(password))}}));
    });
}

void LoginDBManager::clearLoginCache()
{
    cipher().whenReady(nullptr, [] { loginconn().execute(SqlStatement(QStringLiteral("DELETE FROM login"))); });
}
