#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

// The device's secure key store, reached asynchronously. Answers arrive on the calling thread.
class KeyStore {
public:
    enum class Status { Found, NotFound, Failed };
    using ReadFn = std::function<void(Status status, const QByteArray& value, const QString& error)>;
    using WriteFn = std::function<void(bool ok, const QString& error)>;

    virtual ~KeyStore() = default;
    virtual void read(const QString& key, ReadFn done) = 0;
    virtual void write(const QString& key, const QByteArray& value, WriteFn done) = 0;
    // Deletes the entry; a missing entry counts as deleted.
    virtual void remove(const QString& key, WriteFn done) = 0;
};

// The Secret Service (desktop), Keychain or Keystore (devices) through QtKeychain. Never falls
// back to a plain file: without a reachable store every answer is Failed.
class SystemKeyStore : public KeyStore {
public:
    explicit SystemKeyStore(QString service) : service_(std::move(service)) {}
    void read(const QString& key, ReadFn done) override;
    void write(const QString& key, const QByteArray& value, WriteFn done) override;
    void remove(const QString& key, WriteFn done) override;

private:
    QString service_;
};
