#pragma once

#include "core/database/PushNotification.h"
#include "core/database/PushNotificationDbManager.h"

#include <QObject>

#include <optional>

class EventBus;
class Injector;

// The device's push token: stored for the unregistration at logout, read back by it.
class PushNotificationModel : public QObject {
    Q_OBJECT
public:
    explicit PushNotificationModel(Injector& injector);
    ~PushNotificationModel() override;

    // Replaces the stored token (one row at most).
    void saveToken(const QString& token);
    // Reads the stored token into pushNotification(), then dispatches
    // PushNotificationEvent::GET_TOKEN_COMPLETE on the bus; a failed read answers too, with
    // no token.
    void getToken();

    // The token last read; none when none is stored (or before the first read).
    const std::optional<PushNotification>& pushNotification() const { return pushNotification_; }

private:
    EventBus& bus_;
    PushNotificationDbManager db_;
    std::optional<PushNotification> pushNotification_;
};
