#include "core/database/PushNotificationDbManager.h"

#include "core/util/LogManager.h"

void PushNotificationDbManager::saveToken(const QString& token)
{
    // One list write, in issue order with the reads: only another token replaces the stored
    // one (the same token again writes nothing), and the delete is taken back with a failed
    // insert, which keeps the token the logout unregisters the device with.
    SqlListWrite write;
    write.insert = QStringLiteral(
        "INSERT INTO push_notification (token) SELECT ?1 WHERE NOT EXISTS "
        "(SELECT 1 FROM push_notification WHERE token IS ?1)");
    write.makeRows = [token] { return SqlRows{{QVariantList{token}}, std::nullopt}; };
    write.prune = [token](const QList<QVariantList>&) {
        return std::optional<SqlStatement>(SqlStatement(QStringLiteral("DELETE FROM push_notification WHERE token IS NOT @token"),
                                                        {{QStringLiteral("token"), token}}));
    };
    conn().writeList(std::move(write), nullptr, {}, [](const SqlError& e) {
        LogManager::log(QStringLiteral("PushNotificationDbManager.saveToken: ") + e.text);
    });
}

void PushNotificationDbManager::getToken()
{
    readOne<PushNotification>(
        conn(), SqlStatement(QStringLiteral("SELECT * FROM push_notification LIMIT 1")), SQLDataEvent::GET_DATA_COMPLETE,
        [](const QVariantMap& row) { return PushNotification{row.value(QStringLiteral("token")).toString()}; },
        QStringLiteral("PushNotificationDbManager.getToken"), OnError::RaiseNull);
}
