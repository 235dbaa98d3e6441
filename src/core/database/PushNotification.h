#pragma once

#include <QMetaType>
#include <QString>

// The push value type: the device's push token as stored in table `push_notification`, and the
// `source` values of a notification's payload.
struct PushNotification {
    static const QString MESSAGE;
    static const QString NEWS;
    static const QString ANNOUNCEMENT;
    static const QString EVENT;
    static const QString GALLERY;
    static const QString EPROJECT;
    static const QString EPORTFOLIO;
    static const QString ATTENDANCE;
    static const QString DAILY_LOG;

    QString token;
};
Q_DECLARE_METATYPE(PushNotification)
