#pragma once

#include <QDateTime>
#include <QString>
#include <QTimeZone>

// The server writes its date-times as wall-clock times of GMT+08:00, whatever the zone of the
// machine it runs on.
inline QString serverTimeText(const QDateTime& at = QDateTime::currentDateTime())
{
    return at.toTimeZone(QTimeZone(8 * 3600)).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}
