#include "core/database/KeyStore.h"

#include <qt6keychain/keychain.h>

void SystemKeyStore::read(const QString& key, ReadFn done)
{
    auto* job = new QKeychain::ReadPasswordJob(service_);
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    job->setKey(key);
    QObject::connect(job, &QKeychain::Job::finished, [done = std::move(done)](QKeychain::Job* j) {
        auto* r = static_cast<QKeychain::ReadPasswordJob*>(j);
        switch (r->error()) {
        case QKeychain::NoError:
            done(Status::Found, r->binaryData(), QString());
            break;
        case QKeychain::EntryNotFound:
            done(Status::NotFound, QByteArray(), QString());
            break;
        default:
            done(Status::Failed, QByteArray(), r->errorString());
            break;
        }
    });
    job->start();
}

void SystemKeyStore::write(const QString& key, const QByteArray& value, WriteFn done)
{
    auto* job = new QKeychain::WritePasswordJob(service_);
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    job->setKey(key);
    job->setBinaryData(value);
    QObject::connect(job, &QKeychain::Job::finished, [done = std::move(done)](QKeychain::Job* j) {
        done(j->error() == QKeychain::NoError, j->errorString());
    });
    job->start();
}

void SystemKeyStore::remove(const QString& key, WriteFn done)
{
    auto* job = new QKeychain::DeletePasswordJob(service_);
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    job->setKey(key);
    QObject::connect(job, &QKeychain::Job::finished, [done = std::move(done)](QKeychain::Job* j) {
        const bool gone = j->error() == QKeychain::NoError || j->error() == QKeychain::EntryNotFound;
        done(gone, gone ? QString() : j->errorString());
    });
    job->start();
}
