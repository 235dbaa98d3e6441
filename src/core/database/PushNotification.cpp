/*
 * Gives the `source` values their text; QString comparison is case-sensitive, so a payload must
 * match exactly: eProject and ePortfolio carry an inner capital, while dailylog is all lower case.
 */
#include "core/database/PushNotification.h"

const QString PushNotification::MESSAGE = QStringLiteral("message");
const QString PushNotification::NEWS = QStringLiteral("news");
const QString PushNotification::ANNOUNCEMENT = QStringLiteral("announcement");
const QString PushNotification::EVENT = QStringLiteral("event");
const QString PushNotification::GALLERY = QStringLiteral("gallery");
const QString PushNotification::EPROJECT = QStringLiteral("eProject");
const QString PushNotification::EPORTFOLIO = QStringLiteral("ePortfolio");
const QString PushNotification::ATTENDANCE = QStringLiteral("attendance");
const QString PushNotification::DAILY_LOG = QStringLiteral("dailylog");
