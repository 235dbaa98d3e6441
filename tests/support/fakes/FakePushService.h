#pragma once

#include "platform/PushService.h"

#include <QList>
#include <QVariantList>

// A push service that records what the app asked and delivers what the test says. Made, it
// takes the place of the platform's push service; destroyed, the device has none until the
// test main's reset.
class FakePushService : public PushService {
    Q_OBJECT
public:
    struct Call {
        QString function;
        QVariantList args;
    };

    FakePushService();
    ~FakePushService() override;

    QList<Call> calls;
    QList<QVariantList> callsTo(const QString& function) const;
    QStringList functions() const;

    bool supported = true;
    bool initialised = false;
    bool subscribed = false;
    QMap<QString, QString> tags;  // every key sent so far, the last value of each

    // What the device reports.
    void reportIds(const QString& deviceId, const QString& pushToken) { emit idsAvailable(deviceId, pushToken); }
    void receive(const QString& text, bool appActive, const QJsonObject& data)
    {
        emit notificationReceived(ReceivedPush{text, appActive, data});
    }

    bool isSupported() const override { return supported; }
    bool isInitialised() const override { return initialised; }
    void configure(bool autoRegister, bool inAppAlerts, bool logging) override;
    void initialise(const QString& appId) override;
    void registerDevice() override;
    void requestIds() override;
    void setSubscription(bool on) override;
    void sendTags(const QMap<QString, QString>& tags) override;

private:
    void record(const QString& function, const QVariantList& args = {}) { calls.append({function, args}); }
};
