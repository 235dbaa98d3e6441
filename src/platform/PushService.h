#pragma once

#include <QJsonObject>
#include <QMap>
#include <QMetaType>
#include <QObject>
#include <QString>

// One notification as the push service hands it over: its text, whether the app was in use
// when it arrived (false: the user opened it from the device's notification list), and the
// additional data the server attached (the payload).
struct ReceivedPush {
    QString text;
    bool appActive = false;
    QJsonObject data;
};
Q_DECLARE_METATYPE(ReceivedPush)

// The device's push-notification service. The service is initialised once per process; its
// signals stay connected for the whole run.
class PushService : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // False on a device without the service: nothing of push runs there.
    virtual bool isSupported() const = 0;
    // True once initialise() ran in this process.
    virtual bool isInitialised() const = 0;
    // Automatic registration, the service's own in-app alerts and its logging.
    virtual void configure(bool autoRegister, bool inAppAlerts, bool logging) = 0;
    virtual void initialise(const QString& appId) = 0;
    virtual void registerDevice() = 0;
    // idsAvailable follows, now or once the device has its ids (again each time they change).
    virtual void requestIds() = 0;
    // Off: nothing is delivered to this device until it is switched on again.
    virtual void setSubscription(bool on) = 0;
    // Sets these keys; earlier values of the same keys are overwritten, other keys are kept.
    virtual void sendTags(const QMap<QString, QString>& tags) = 0;

signals:
    void notificationReceived(const ReceivedPush& notification);
    // `pushToken` is empty until the device has one.
    void idsAvailable(const QString& deviceId, const QString& pushToken);
};
