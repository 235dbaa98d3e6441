/*
 * Encrypts login passwords with AES-256-GCM under one random key that is held in a key store. The
 * key arrives asynchronously: whenReady queues work until a read of the store has been answered,
 * and whenKeyReady creates and stores a key when there is none yet. protect and unprotect are
 * synchronous and use whatever key is loaded at that moment, so callers wait first. State, key,
 * waiters and a generation counter are shared by all these steps; the counter makes answers from
 * before a reset or removal recognisable.
 */
#include "core/database/CredentialCipher.h"

#include "core/util/LogManager.h"
#include "core/util/SystemLibrary.h"

#include <openssl/evp.h>
#include <openssl/opensslv.h>
#include <openssl/rand.h>

// These strings name things that are already stored: the prefix of a protected value and the entry
// in the key store. Under changed strings the existing values and key would no longer be found.
const QString CredentialCipher::MARKER = QStringLiteral("lpw1:");
const QString CredentialCipher::DEFAULT_SERVICE = QStringLiteral("LintraTeacher");
const QString CredentialCipher::KEY_NAME = QStringLiteral("credentialKey");

namespace {

// libcrypto is opened on first use instead of linked: only a password being stored or read
// needs it.
struct Crypto {
    // The pointer types are taken from the OpenSSL headers, so a signature that differs between
    // versions follows the headers used for the build.
    decltype(&EVP_CIPHER_CTX_new) ctxNew = nullptr;
    decltype(&EVP_CIPHER_CTX_free) ctxFree = nullptr;
    decltype(&EVP_CIPHER_CTX_ctrl) ctxCtrl = nullptr;
    decltype(&EVP_aes_256_gcm) aes256Gcm = nullptr;
    decltype(&EVP_EncryptInit_ex) encryptInit = nullptr;
    decltype(&EVP_EncryptUpdate) encryptUpdate = nullptr;
    decltype(&EVP_EncryptFinal_ex) encryptFinal = nullptr;
    decltype(&EVP_DecryptInit_ex) decryptInit = nullptr;
    decltype(&EVP_DecryptUpdate) decryptUpdate = nullptr;
    decltype(&EVP_DecryptFinal_ex) decryptFinal = nullptr;
    decltype(&RAND_bytes) randBytes = nullptr;
};

// The library's functions, or null when it or one of them is missing: nothing is then
// protected or read, as with a key store that cannot be reached.
const Crypto* crypto()
{
#if OPENSSL_VERSION_MAJOR >= 3
    // The library opened must match the major version of those headers: built with version 3 this
    // is "3", with older headers "1.1".
    static const QString version = QString::number(OPENSSL_VERSION_MAJOR);
#else
    static const QString version = QStringLiteral("1.1");
#endif
    // A static initialiser runs once, so a failed open is remembered too and is not tried again
    // while the process lives.
    static const Crypto* const loaded = SystemLibrary::open<Crypto>(
        QStringLiteral("crypto"), version, QStringLiteral("CredentialCipher"), [](SystemLibrary& l, Crypto& c) {
            l.bind(c.ctxNew, "EVP_CIPHER_CTX_new");
            l.bind(c.ctxFree, "EVP_CIPHER_CTX_free");
            l.bind(c.ctxCtrl, "EVP_CIPHER_CTX_ctrl");
            l.bind(c.aes256Gcm, "EVP_aes_256_gcm");
            l.bind(c.encryptInit, "EVP_EncryptInit_ex");
            l.bind(c.encryptUpdate, "EVP_EncryptUpdate");
            l.bind(c.encryptFinal, "EVP_EncryptFinal_ex");
            l.bind(c.decryptInit, "EVP_DecryptInit_ex");
            l.bind(c.decryptUpdate, "EVP_DecryptUpdate");
            l.bind(c.decryptFinal, "EVP_DecryptFinal_ex");
            l.bind(c.randBytes, "RAND_bytes");
        });
    return loaded;
}

// Nonce and tag are stored with the value, so a change to either size makes values written earlier
// unreadable.
constexpr int kNonceBytes = 12;
constexpr int kTagBytes = 16;
// Binds the ciphertext to its use: a value moved to another column does not decrypt.
const QByteArray kAad = QByteArrayLiteral("lintra:login.password");

// Frees the context on every early return of encrypt and decrypt. Copying is deleted because two
// owners would free it twice. ctx is null when the allocation failed, which the callers test.
struct CipherCtx {
    explicit CipherCtx(const Crypto& c) : crypto(c), ctx(c.ctxNew()) {}
    ~CipherCtx() { crypto.ctxFree(ctx); }
    CipherCtx(const CipherCtx&) = delete;
    CipherCtx& operator=(const CipherCtx&) = delete;

    const Crypto& crypto;
    EVP_CIPHER_CTX* ctx;
};

}  // namespace

CredentialCipher::CredentialCipher() : store_(std::make_shared<SystemKeyStore>(DEFAULT_SERVICE)) {}

CredentialCipher& CredentialCipher::instance()
{
    static CredentialCipher cipher;
    return cipher;
}

// The waiters are dropped before the store is replaced; otherwise setKeyStore would start a read
// for them.
void CredentialCipher::reset()
{
    CredentialCipher& c = instance();
    c.waiters_.clear();
    c.setKeyStore(std::make_shared<SystemKeyStore>(DEFAULT_SERVICE));
}

void CredentialCipher::removeKey(QObject* context, std::function<void(const QString& failure)> done)
{
    // Forgotten at once: reads and writes that were waiting for the old key start afresh.
    key_.fill('\0');
    key_.clear();
    // From here on, an answer to an earlier read or write carries an old number and cannot bring
    // the removed key back.
    ++generation_;
    state_ = KeyState::Unknown;
    QPointer<QObject> guard(context);
    store_->remove(KEY_NAME, [guard, done = std::move(done)](bool ok, const QString& error) {
        if (guard && done)
            done(ok ? QString() : (error.isEmpty() ? QStringLiteral("not deleted") : error));
    });
    if (!waiters_.isEmpty())
        fetch();
}

void CredentialCipher::setKeyStore(std::shared_ptr<KeyStore> store)
{
    store_ = std::move(store);
    key_.fill('\0');
    key_.clear();
    ++generation_;
    state_ = KeyState::Unknown;
    unavailableLogged_ = false;
    unavailable_ = false;
    unavailableReason_.clear();
    // Waiters of the old store wait for the new one.
    if (!waiters_.isEmpty())
        fetch();
}

void CredentialCipher::prefetch()
{
    // Does nothing once the key is known to be there or missing, or while the store is at work. An
    // unavailable store is asked again.
    if (state_ == KeyState::Unknown || state_ == KeyState::Unavailable)
        fetch();
}

void CredentialCipher::whenReady(QObject* context, std::function<void()> fn)
{
    // Missing counts as known: the store has answered, and a key can now be created. With others
    // still waiting, fn queues behind them even when the state is known, which keeps the order of
    // the calls.
    const bool known = state_ == KeyState::Found || state_ == KeyState::Missing;
    if (known && waiters_.isEmpty()) {
        fn();
        return;
    }
    // The flag tells a caller that gave no context from one whose object has since been destroyed;
    // the pointer is null in both cases.
    waiters_.append(Waiter{context, context != nullptr, std::move(fn)});
    if (!busy() && !known)
        fetch();
}

void CredentialCipher::fetch()
{
    // Set before the read, so that an answer given inside the call is not overwritten afterwards.
    state_ = KeyState::Fetching;
    const quint64 gen = generation_;
    store_->read(KEY_NAME, [this, gen](KeyStore::Status status, const QByteArray& value, const QString& error) {
        // For example, a read started at generation 3 is ignored once setKeyStore has moved on to
        // 4. The waiters are not lost, as whoever raised the number started a new read for them.
        if (gen != generation_)
            return;
        unavailable_ = status == KeyStore::Status::Failed;
        unavailableReason_ = unavailable_ ? error : QString();
        switch (status) {
        case KeyStore::Status::Found:
            if (value.size() == KEY_BYTES) {
                key_ = value;
                state_ = KeyState::Found;
            } else {
                // Not a key of ours: a new one replaces it at the next save.
                LogManager::log(QStringLiteral("CredentialCipher: the stored key is not usable"));
                state_ = KeyState::Missing;
            }
            break;
        case KeyStore::Status::NotFound:
            state_ = KeyState::Missing;
            break;
        case KeyStore::Status::Failed:
            // Kept apart from Missing: a key may exist that cannot be read now, and whenKeyReady
            // must not replace it with a new one. The waiters still run and find no key.
            state_ = KeyState::Unavailable;
            if (!unavailableLogged_) {
                unavailableLogged_ = true;
                LogManager::log(QStringLiteral("CredentialCipher: key store unavailable: ") + LogManager::shorten(error));
            }
            break;
        }
        flush();
    });
}

void CredentialCipher::flush()
{
    // A waiter may call whenReady again: it runs at once, after those already waiting. A
    // waiter that starts a key write stops the round: the rest run once the store has answered.
    while (!waiters_.isEmpty() && !busy()) {
        // Taken off the list before it is called, because the waiter may itself append to the
        // list.
        Waiter w = waiters_.takeFirst();
        if (!w.hasContext || w.context)
            w.fn();
    }
}

// Does not wait for a read: in any state other than Found or Missing it answers with a failure at
// once. Call it from a whenReady callback, where the store has already answered.
void CredentialCipher::whenKeyReady(QObject* context, std::function<void(const QString& failure)> fn)
{
    const QPointer<QObject> guard(context);
    const bool hasContext = context != nullptr;
    auto answer = [guard, hasContext, fn = std::move(fn)](const QString& failure) {
        if (!hasContext || guard)
            fn(failure);
    };
    if (state_ == KeyState::Found) {
        answer(QString());
        return;
    }
    if (state_ != KeyState::Missing) {
        answer(QStringLiteral("the key store cannot be reached: ") +
               (unavailableReason_.isEmpty() ? QStringLiteral("no answer") : unavailableReason_));
        return;
    }
    QByteArray key(KEY_BYTES, '\0');
    const Crypto* api = crypto();
    if (!api || api->randBytes(reinterpret_cast<unsigned char*>(key.data()), KEY_BYTES) != 1) {
        answer(QStringLiteral("no random key"));
        return;
    }
    // Marks the store as busy before the write, which holds back the remaining waiters until the
    // answer.
    state_ = KeyState::Writing;
    const quint64 gen = generation_;
    store_->write(KEY_NAME, key, [this, gen, key, answer](bool ok, const QString& error) mutable {
        if (gen != generation_) {
            // The store was replaced meanwhile: the key is not the new store's.
            answer(QStringLiteral("the key store was replaced"));
            key.fill('\0');
            return;
        }
        QString failure;
        if (ok) {
            // The key comes into use only after the store has accepted it, so no password is
            // encrypted under a key that was not kept.
            key_ = key;
            state_ = KeyState::Found;
        } else {
            // The key is dropped: a password protected under it could never be read again.
            state_ = KeyState::Missing;
            failure = QStringLiteral("the key could not be stored: ") + error;
            LogManager::log(QStringLiteral("CredentialCipher: ") + LogManager::shorten(failure));
        }
        // Clears this copy only: a QByteArray detaches before it is changed, so key_ keeps its
        // bytes.
        key.fill('\0');
        // The caller that started the write hears the result before the queued waiters run.
        answer(failure);
        flush();
    });
}

// A null result means nothing was protected. An empty password that is not null is encrypted like
// any other.
QString CredentialCipher::protect(const QString& password)
{
    if (password.isNull() || state_ != KeyState::Found)
        return QString();
    return encrypt(key_, password);
}

// A value without the marker comes back as it stands, with true as the second member; a decrypted
// one comes back with false. An empty value, a key that is not loaded and a failed decryption all
// give the default result.
CredentialCipher::Unprotected CredentialCipher::unprotect(const QString& stored) const
{
    if (stored.isEmpty())
        return {};
    if (!isProtected(stored))
        return {stored, true};
    if (state_ != KeyState::Found)
        return {};
    if (auto clear = decrypt(key_, stored))
        return {*clear, false};
    return {};
}

QString CredentialCipher::encrypt(const QByteArray& key, const QString& password)
{
    const Crypto* api = crypto();
    // OpenSSL receives the key as a bare pointer without a length, so its size has to be checked
    // here.
    if (key.size() != KEY_BYTES || !api)
        return QString();
    const QByteArray plain = password.toUtf8();
    // The layout is nonce, ciphertext, tag. A password of 8 UTF-8 bytes takes 12 + 8 + 16 = 36
    // bytes, which become 48 Base64 characters after the marker.
    QByteArray out(kNonceBytes + plain.size() + kTagBytes, '\0');
    auto* nonce = reinterpret_cast<unsigned char*>(out.data());
    auto* body = nonce + kNonceBytes;
    // GCM must not see the same nonce twice under one key, so each call draws a new one. The same
    // password therefore gives a different value each time.
    if (api->randBytes(nonce, kNonceBytes) != 1)
        return QString();
    CipherCtx c(*api);
    int len = 0;
    int total = 0;
    const auto* k = reinterpret_cast<const unsigned char*>(key.constData());
    // The order matters: choose the cipher, set the nonce length, then give key and nonce. The
    // update with a null output adds kAad to the authentication without producing ciphertext, and
    // must come before the password.
    if (!c.ctx || api->encryptInit(c.ctx, api->aes256Gcm(), nullptr, nullptr, nullptr) != 1 ||
        api->ctxCtrl(c.ctx, EVP_CTRL_GCM_SET_IVLEN, kNonceBytes, nullptr) != 1 ||
        api->encryptInit(c.ctx, nullptr, nullptr, k, nonce) != 1 ||
        api->encryptUpdate(c.ctx, nullptr, &len, reinterpret_cast<const unsigned char*>(kAad.constData()), int(kAad.size())) !=
            1 ||
        api->encryptUpdate(c.ctx, body, &len, reinterpret_cast<const unsigned char*>(plain.constData()), int(plain.size())) != 1)
        return QString();
    // len now holds the count from the last update, the password's, and no longer that of the kAad
    // call.
    total = len;
    if (api->encryptFinal(c.ctx, body + total, &len) != 1)
        return QString();
    total += len;
    // The tag exists only after the final call, and goes directly behind the ciphertext.
    if (api->ctxCtrl(c.ctx, EVP_CTRL_GCM_GET_TAG, kTagBytes, body + total) != 1)
        return QString();
    out.resize(kNonceBytes + total + kTagBytes);
    return MARKER + QString::fromLatin1(out.toBase64());
}

std::optional<QString> CredentialCipher::decrypt(const QByteArray& key, const QString& stored)
{
    const Crypto* api = crypto();
    if (key.size() != KEY_BYTES || !isProtected(stored) || !api)
        return std::nullopt;
    // Decoding stops at an invalid character instead of skipping it, so a damaged value is
    // rejected here.
    const auto decoded =
        QByteArray::fromBase64Encoding(stored.mid(MARKER.size()).toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    // Anything below 28 bytes cannot hold nonce and tag, and bodyLen would become negative.
    // Exactly 28 bytes is an empty password.
    if (!decoded || decoded.decoded.size() < kNonceBytes + kTagBytes)
        return std::nullopt;
    const QByteArray& data = decoded.decoded;
    const auto* nonce = reinterpret_cast<const unsigned char*>(data.constData());
    const int bodyLen = int(data.size()) - kNonceBytes - kTagBytes;
    const auto* body = nonce + kNonceBytes;
    QByteArray tag = data.right(kTagBytes);
    QByteArray plain(bodyLen, '\0');
    CipherCtx c(*api);
    int len = 0;
    int total = 0;
    const auto* k = reinterpret_cast<const unsigned char*>(key.constData());
    // Mirrors the sequence in encrypt; nonce length and kAad must be the same there, or the tag
    // will not match.
    if (!c.ctx || api->decryptInit(c.ctx, api->aes256Gcm(), nullptr, nullptr, nullptr) != 1 ||
        api->ctxCtrl(c.ctx, EVP_CTRL_GCM_SET_IVLEN, kNonceBytes, nullptr) != 1 ||
        api->decryptInit(c.ctx, nullptr, nullptr, k, nonce) != 1 ||
        api->decryptUpdate(c.ctx, nullptr, &len, reinterpret_cast<const unsigned char*>(kAad.constData()), int(kAad.size())) !=
            1 ||
        api->decryptUpdate(c.ctx, reinterpret_cast<unsigned char*>(plain.data()), &len, body, bodyLen) != 1)
        return std::nullopt;
    total = len;
    // The expected tag has to be set before the final call, which does the comparison. Until that
    // succeeds the bytes in plain are unverified and must not be returned.
    if (api->ctxCtrl(c.ctx, EVP_CTRL_GCM_SET_TAG, kTagBytes, tag.data()) != 1)
        return std::nullopt;
    if (api->decryptFinal(c.ctx, reinterpret_cast<unsigned char*>(plain.data()) + total, &len) != 1)
        return std::nullopt;  // wrong key or damaged value
    total += len;
    plain.resize(total);
    return QString::fromUtf8(plain);
}
