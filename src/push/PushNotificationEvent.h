#pragma once

#include "framework/Event.h"

// The stored push token has been read (PushNotificationModel::pushNotification). No data.
class PushNotificationEvent : public Event {
public:
    static const QString GET_TOKEN_COMPLETE;

    explicit PushNotificationEvent(const QString& type) : Event(type) {}
};
