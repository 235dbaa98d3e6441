#pragma once

#include "framework/Event.h"

// The stored push token has been read (PushNotificationModel::pushNotification). No data.
class PushNotificationEvent : public Event {
public:
    static inline const QString GET_TOKEN_COMPLETE = QStringLiteral("getTokenComplete");

    explicit PushNotificationEvent(const QString& type) : Event(type) {}
};
