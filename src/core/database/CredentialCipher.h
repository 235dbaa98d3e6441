#pragma once

#include "core/database/KeyStore.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

// The protected form of the stored password: MARKER followed by the Base64 text of the nonce,
// the AES-256-GCM ciphertext and the tag. The key is made on first use and lives only in the
// key store; this object keeps it in memory once read.
class CredentialCipher {
public:
    static const QString MARKER;
    static const QString DEFAULT_SERVICE;
    static const QString KEY_NAME;
    static constexpr int KEY_BYTES = 32;

    static CredentialCipher& instance();

    // Replaces the key store (tests); the key known so far is forgotten.
    void setKeyStore(std::shared_ptr<KeyStore> store);
    // Back to the start (tests): the system key store of DEFAULT_SERVICE, no key known and
    // nobody waiting.
    static void reset();

    // Starts reading the key when it is not known yet.
    void prefetch();
    // Runs `fn` once it is known whether the key store holds the key, in the order of the
    // calls; at once when that is known already. A store that could not be reached is asked
    // again by the next call. `fn` is skipped when `context` has gone.
    void whenReady(QObject* context, std::function<void()> fn);

    // After whenReady: makes sure the key store holds the key, creating and writing one when it
    // has none, and calls `fn` once the store has answered: with a null text when the key is
    // there, or with the reason it is not (the store cannot be reached, the write failed). A
    // new key counts only once the store has kept it, so nothing is ever protected under a key
    // that is lost at the next start. Later calls of whenReady wait for the write. `fn` is
    // skipped when `context` has gone.
    void whenKeyReady(QObject* context, std::function<void(const QString& failure)> fn);

    // Logout: deletes the key from the key store and forgets it here, so that nothing stored
    // under it can be read again; the next sign-in makes a new key. `done` gets a null text,
    // or the reason the store did not delete it. Skipped when `context` has gone.
    void removeKey(QObject* context, std::function<void(const QString& failure)> done);

    // After whenKeyReady answered with no failure: the protected form of `password`. Null for a
    // null password, or without a kept key: the password is then not stored at all rather
    // than stored in clear.
    QString protect(const QString& password);

    // Whether the key store's last answer was that it cannot be reached, and why (for the log).
    bool isUnavailable() const { return unavailable_; }
    QString unavailableReason() const { return unavailableReason_; }

    struct Unprotected {
        QString password;       // null when there is none or it cannot be recovered
        bool wasClear = false;  // the stored value had no marker: it should be rewritten
    };
    // After whenReady: the password of a stored value.
    Unprotected unprotect(const QString& stored) const;

    static bool isProtected(const QString& stored) { return stored.startsWith(MARKER); }

    // The cipher itself, for a given key.
    static QString encrypt(const QByteArray& key, const QString& password);
    static std::optional<QString> decrypt(const QByteArray& key, const QString& stored);

private:
    CredentialCipher();
    enum class KeyState { Unknown, Fetching, Writing, Found, Missing, Unavailable };
    struct Waiter {
        QPointer<QObject> context;
        bool hasContext = false;
        std::function<void()> fn;
    };
    void fetch();
    void flush();
    bool busy() const { return state_ == KeyState::Fetching || state_ == KeyState::Writing; }

    std::shared_ptr<KeyStore> store_;
    KeyState state_ = KeyState::Unknown;
    QByteArray key_;
    QList<Waiter> waiters_;
    quint64 generation_ = 0;
    bool unavailableLogged_ = false;
    bool unavailable_ = false;
    QString unavailableReason_;
};
