#include "support/fakes/FakePushService.h"

#include "platform/DeviceServices.h"

FakePushService::FakePushService() { DeviceServices::set<PushService>(this); }

FakePushService::~FakePushService()
{
    if (DeviceServices::get<PushService>() == this)
        DeviceServices::set<PushService>(nullptr);
}

QList<QVariantList> FakePushService::callsTo(const QString& function) const
{
    QList<QVariantList> out;
    for (const Call& c : calls)
        if (c.function == function)
            out.append(c.args);
    return out;
}

QStringList FakePushService::functions() const
{
    QStringList out;
    for (const Call& c : calls)
        out.append(c.function);
    return out;
}

void FakePushService::configure(bool autoRegister, bool inAppAlerts, bool logging)
{
    record(QStringLiteral("configure"), {autoRegister, inAppAlerts, logging});
}

void FakePushService::initialise(const QString& appId)
{
    initialised = true;
    record(QStringLiteral("initialise"), {appId});
}

void FakePushService::registerDevice() { record(QStringLiteral("registerDevice")); }
void FakePushService::requestIds() { record(QStringLiteral("requestIds")); }

void FakePushService::setSubscription(bool on)
{
    subscribed = on;
    record(QStringLiteral("setSubscription"), {on});
}

void FakePushService::sendTags(const QMap<QString, QString>& newTags)
{
    QVariantMap sent;
    for (auto it = newTags.begin(); it != newTags.end(); ++it) {
        tags.insert(it.key(), it.value());
        sent.insert(it.key(), it.value());
    }
    record(QStringLiteral("sendTags"), {sent});
}
