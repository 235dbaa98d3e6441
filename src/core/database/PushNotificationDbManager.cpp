#include "core/database/PushNotificationDbManager.h"

void PushNotificationDbManager::saveToken(const QString& token)
{
    // Issued one after the other: the deletion always runs before the insert.
    conn().execute(SqlStatement(QStringLiteral("DELETE FROM push_notification")));
    conn().execute(SqlStatement(QStringLiteral("INSERT INTO push_notification (token) VALUES (@token)"),
                                {{QStringLiteral("token"), token}}));
}

void PushNotificationDbManager::getToken()
{
    readOne<PushNotification>(
        conn(), SqlStatement(QStringLiteral("SELECT * FROM push_notification LIMIT 1")), SQLDataEvent::GET_DATA_COMPLETE,
        [](const QVariantMap& row) { return PushNotification{row.value(QStringLiteral("token")).toString()}; },
        QStringLiteral("PushNotificationDbManager.getToken"), OnError::RaiseNull);
}
