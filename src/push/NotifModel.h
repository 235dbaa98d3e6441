#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

// The last notification received; a new one overwrites all three. A burst waits for one
// class-list refresh: the payloads of the in-use notifications it overwrote are kept, so that
// each still counts on its home tile when the last one is presented.
class NotifModel {
public:
    // Payloads overwritten beyond this many are only counted.
    static constexpr int MAX_OVERWRITTEN = 1000;

    bool isAppActive = false;        // the app was in use when it arrived
    QString alertTitle;              // the notification's text
    QJsonObject data;                // the payload
    bool refreshAsked = false;       // a class-list refresh for notifications is on its way
    QList<QJsonObject> overwritten;  // in-use payloads overwritten before presented, oldest first
    int dropped = 0;                 // overwritten past MAX_OVERWRITTEN

    // Keeps the in-use notification that a new one is about to overwrite.
    void keepOverwritten()
    {
        if (!isAppActive)
            return;
        if (overwritten.size() < MAX_OVERWRITTEN)
            overwritten.append(data);
        else
            ++dropped;
    }
};
