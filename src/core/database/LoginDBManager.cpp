#include "core/database/LoginDBManager.h"

#include "core/database/CredentialCipher.h"
#include "core/util/LogManager.h"

const QString LoginDBManager::USERNAME = QStringLiteral("username");
const QString LoginDBManager::PASSWORD = QStringLiteral("password");

namespace {

CredentialCipher& cipher() { return CredentialCipher::instance(); }

QString text(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

// A null text binds as SQL NULL.
QVariant bound(const QString& s) { return s.isNull() ? QVariant() : QVariant(s); }

// The credential operations of every manager, one at a time in call order; each write once the
// key store has answered. A read asks the store only when the row needs the key: the key
// store's first answer takes milliseconds (a D-Bus round trip) and a start with no protected
// password should not wait for it. A write's statements are issued only once its transaction
// is open, so a later read must wait for the write's end, not only for its call. Each
// operation calls `next` exactly once, whether or not its manager still lives.
class Operations {
public:
    using Op = std::function<void(std::function<void()> next)>;

    static Operations& instance()
    {
        static Operations ops;
        return ops;
    }

    void add(Op op, bool needsKey = true)
    {
        queue_.append({std::move(op), needsKey});
        if (!running_)
            runNext();
    }

private:
    void runNext()
    {
        if (queue_.isEmpty()) {
            running_ = false;
            return;
        }
        running_ = true;
        Queued q = queue_.takeFirst();
        if (q.needsKey)
            cipher().whenReady(nullptr, [this, op = std::move(q.op)] { op([this] { runNext(); }); });
        else
            q.op([this] { runNext(); });
    }

    struct Queued {
        Op op;
        bool needsKey = true;
    };
    QList<Queued> queue_;
    bool running_ = false;
};

}  // namespace

void LoginDBManager::processLogin()
{
    QPointer<LoginDBManager> self(this);
    Operations::instance().add(
        [self](std::function<void()> next) {
            loginconn().execute(
                SqlStatement(QStringLiteral("SELECT rowid AS row_id, username, password FROM login LIMIT 1")), nullptr,
                [self, next](const SqlResult& r) {
                    if (!r.hasRows()) {
                        if (self)
                            self->raise(SQLDataEvent::DATA_COMPLETE);
                        next();
                        return;
                    }
                    const QVariantMap row = r.first();
                    const QString stored = text(row.value(PASSWORD));
                    auto answer = [self, next, row, stored] {
                        const CredentialCipher::Unprotected u = cipher().unprotect(stored);
                        if (self)
                            self->raise(SQLDataEvent::DATA_COMPLETE,
                                        QVariantMap{{USERNAME, text(row.value(USERNAME))}, {PASSWORD, u.password}});
                        if (!u.wasClear) {
                            next();
                            return;
                        }
                        const QVariant rowId = row.value(QStringLiteral("row_id"));
                        cipher().whenReady(nullptr, [rowId, stored, clear = u.password, next] {
                            cipher().whenKeyReady(nullptr, [rowId, stored, clear, next](const QString& failure) {
                                // Without a kept key it stays as it was until one can be kept. Only
                                // while the row still holds that value: a later save may have
                                // replaced it.
                                if (failure.isEmpty())
                                    loginconn().execute(SqlStatement(
                                        QStringLiteral(
                                            "UPDATE login SET password = @password WHERE rowid = @row AND password = @old"),
                                        {{QStringLiteral("password"), bound(cipher().protect(clear))},
                                         {QStringLiteral("row"), rowId},
                                         {QStringLiteral("old"), stored}}));
                                next();
                            });
                        });
                    };
                    if (CredentialCipher::isProtected(stored))
                        cipher().whenReady(nullptr, std::move(answer));
                    else
                        answer();
                },
                [self, next](const SqlError& e) {
                    LogManager::log(QStringLiteral("LoginDBManager.processLogin: ") + LogManager::shorten(e.text));
                    if (self)
                        self->raise(SQLDataEvent::DATA_COMPLETE);
                    next();
                });
        },
        false);
}

void LoginDBManager::write(const QString& logName, const QString& done, bool protectPassword, const QString& password,
                           std::function<QList<SqlStatement>(const QString&)> statements)
{
    // Not bound to this manager's life: a caller may drop the manager right after the call.
    QPointer<LoginDBManager> self(this);
    Operations::instance().add([=](std::function<void()> next) {
        auto run = [=](const QString& keyFailure) {
            const QString protectedPassword = keyFailure.isEmpty() ? cipher().protect(password) : QString();
            QString failure = keyFailure;
            if (failure.isEmpty() && !password.isNull() && protectedPassword.isNull())
                failure = QStringLiteral("the password could not be protected");
            auto fail = [self, logName](const QString& reason) {
                LogManager::log(logName + QStringLiteral(": ") + LogManager::shorten(reason));
                if (self)
                    self->raise(SQLDataEvent::WRITE_FAILED, reason);
            };
            SqlConnection& c = loginconn();
            c.transaction(
                nullptr,
                [&c, statements, protectedPassword] {
                    for (const SqlStatement& s : statements(protectedPassword))
                        c.execute(s);
                },
                [self, done, failure, fail, next] {
                    if (!failure.isEmpty())
                        fail(failure);
                    else if (self)
                        self->raise(done);
                    next();
                },
                [fail, next](const SqlError& e) {
                    fail(e.text);
                    next();
                });
        };
        if (protectPassword)
            cipher().whenKeyReady(nullptr, run);
        else
            run(QString());
    });
}

void LoginDBManager::saveLoginCache(const QString& username, const QString& password)
{
    write(QStringLiteral("LoginDBManager.saveLoginCache"), SQLDataEvent::DATA_COMPLETE, !password.isNull(), password,
          [username](const QString& protectedPassword) {
              const QVariantMap values{{QStringLiteral("username"), bound(username)},
                                       {QStringLiteral("password"), bound(protectedPassword)}};
              // One row only: rows of other users go, the same user's row takes the new
              // password, and a missing row is added.
              return QList<SqlStatement>{
                  SqlStatement(QStringLiteral("DELETE FROM login WHERE username IS NOT @username"),
                               {{QStringLiteral("username"), bound(username)}}),
                  SqlStatement(QStringLiteral("UPDATE login SET password = @password WHERE username = @username"), values),
                  SqlStatement(QStringLiteral("INSERT INTO login (username, password) SELECT @username, @password "
                                              "WHERE NOT EXISTS (SELECT 1 FROM login WHERE username IS @username)"),
                               values)};
          });
}

void LoginDBManager::updateUsernameCache(const QString& username)
{
    write(QStringLiteral("LoginDBManager.updateUsernameCache"), SQLDataEvent::UPDATE_COMPLETE, false, QString(),
          [username](const QString&) {
              return QList<SqlStatement>{SqlStatement(QStringLiteral("UPDATE login SET username = @username"),
                                                      {{QStringLiteral("username"), bound(username)}})};
          });
}

void LoginDBManager::updatePasswordCache(const QString& password)
{
    write(QStringLiteral("LoginDBManager.updatePasswordCache"), SQLDataEvent::UPDATE_COMPLETE, !password.isNull(), password,
          [](const QString& protectedPassword) {
              return QList<SqlStatement>{SqlStatement(QStringLiteral("UPDATE login SET password = @password"),
                                                      {{QStringLiteral("password"), bound(protectedPassword)}})};
          });
}

void LoginDBManager::clearLoginCache()
{
    write(QStringLiteral("LoginDBManager.clearLoginCache"), SQLDataEvent::CLEAR_COMPLETE, false, QString(),
          [](const QString&) { return QList<SqlStatement>{SqlStatement(QStringLiteral("DELETE FROM login"))}; });
}
