#pragma once

#include <QMetaType>
#include <QString>

// The push value type: the device's push token as stored in table `push_notification`, and the
// `source` values of a notification's payload.
struct PushNotification {
    static inline const QString MESSAGE = QStringLiteral("message");
    static inline const QString NEWS = QStringLiteral("news");
    static inline const QString ANNOUNCEMENT = QStringLiteral("announcement");
    static inline const QString EVENT = QStringLiteral("event");
    static inline const QString GALLERY = QStringLiteral("gallery");
    static inline const QString EPROJECT = QStringLiteral("eProject");
    static inline const QString EPORTFOLIO = QStringLiteral("ePortfolio");
    static inline const QString ATTENDANCE = QStringLiteral("attendance");
    static inline const QString DAILY_LOG = QStringLiteral("dailylog");

    QString token;
};
Q_DECLARE_METATYPE(PushNotification)
