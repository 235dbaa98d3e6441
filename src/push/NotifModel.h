#pragma once

#include <QJsonObject>
#include <QString>

// The last notification received; a new one overwrites all three.
class NotifModel {
public:
    bool isAppActive = false;  // the app was in use when it arrived
    QString alertTitle;        // the notification's text
    QJsonObject data;          // the payload
};
