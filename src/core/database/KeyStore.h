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

// The desktop's Secret Service over D-Bus, the secret encrypted on the bus. Its entries keep
// the layout of the ones earlier versions wrote, so a kept key is found after an update. Never
// falls back to a plain file: without a reachable store every answer is Failed.
class SystemKeyStore : public KeyStore {
public:
    struct Settings {
        QString busName = QStringLiteral("org.freedesktop.secrets");
        int callWaitMs = 10000;     // each call
        int promptWaitMs = 120000;  // the user's answer to the store's prompt (unlock, new keyring)
    };
    explicit SystemKeyStore(QString service) : SystemKeyStore(std::move(service), Settings()) {}
    SystemKeyStore(QString service, Settings settings);
    void read(const QString& key, ReadFn done) override;
    void write(const QString& key, const QByteArray& value, WriteFn done) override;
    void remove(const QString& key, WriteFn done) override;

private:
    QString service_;
    Settings settings_;
};
