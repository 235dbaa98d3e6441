#pragma once

#include "core/database/DbManagerBase.h"
#include "core/database/PushNotification.h"

// The device's push token (table `push_notification` of the cache database, at most one row).
class PushNotificationDbManager : public DbManagerBase {
    Q_OBJECT
public:
    using DbManagerBase::DbManagerBase;

    // Replaces the stored token by this one, all or nothing; the same token again writes
    // nothing. Reports nothing (a failure is logged).
    void saveToken(const QString& token);
    // SQLDataEvent::GET_DATA_COMPLETE with a PushNotification, or null when none is stored or
    // the read failed (logged): the logout waiting for it always goes on.
    void getToken();
};
