#pragma once

#include <QByteArray>

#include <memory>
#include <optional>

// The Secret Service's "dh-ietf1024-sha256-aes128-cbc-pkcs7" session: a Diffie-Hellman
// exchange over the 1024-bit IETF group, HKDF-SHA256 (no salt, no info) to a 128-bit key, and
// secrets sent AES-128-CBC with PKCS#7 padding, the IV as the secret's parameters. Uses
// libgcrypt, which the process has loaded already (the system bus library needs it).
class SecretTransport {
public:
    // A fresh key pair; null when the library cannot be used.
    static std::unique_ptr<SecretTransport> create();
    ~SecretTransport();
    SecretTransport(const SecretTransport&) = delete;
    SecretTransport& operator=(const SecretTransport&) = delete;

    // Our public value, big-endian, for OpenSession.
    QByteArray publicKey() const;
    // Derives the key from the service's public value. False for a value outside the group, or
    // for a shared secret shorter than the group's 128 bytes: implementations differ on whether
    // its leading zeros count, so such a session is dropped and a new one opened instead.
    bool agree(const QByteArray& peerPublicKey);

    struct Sealed {
        QByteArray iv;
        QByteArray value;
    };
    // After agree().
    std::optional<Sealed> seal(const QByteArray& plain) const;
    // Nothing for a value of the wrong length or padding (a wrong key, most likely).
    std::optional<QByteArray> open(const QByteArray& iv, const QByteArray& value) const;

    // HKDF-SHA256 with no salt and no info (RFC 5869), `length` bytes of at most 32.
    static QByteArray hkdfSha256(const QByteArray& ikm, int length);
    // The group's prime, big-endian.
    static QByteArray prime();

private:
    SecretTransport() = default;
    struct Numbers;
    std::unique_ptr<Numbers> numbers_;
    QByteArray key_;
};
