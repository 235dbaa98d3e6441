#pragma once

#include "http/HttpRequestParser.h"

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QTimer>

class QTcpSocket;

// The demo server's push service for the desktop app:
//   POST /push/device  {"token", "deviceId", "subscribed", "tags": {...}}  the app's device state
//   GET  /push/poll?token=T   long poll: answers {"notifications": [...]} at once when some are
//                              waiting, else when one arrives or after HOLD_MS with none
//   POST /push/send    {"text", "data": {...}, "teacherId"?, "centreId"?}  sends a notification
//                      to every subscribed device whose tags match every tag given; answers
//                      {"sent": n}
class DemoPush : public QObject {
    Q_OBJECT
public:
    static constexpr int HOLD_MS = 20000;
    // At most this many notifications wait for one device; older ones are dropped.
    static constexpr int QUEUE_LIMIT = 50;

    // True when the request was one of the push paths (and has been answered or held).
    bool handle(QTcpSocket* socket, const HttpRequest& request);

    // Sends as /push/send does; the number of devices it went to, or the reason it was refused.
    struct Sent {
        int devices = 0;
        QString failure;
    };
    Sent send(const QJsonObject& request);

private:
    struct Device {
        bool subscribed = false;
        QMap<QString, QString> tags;
        QList<QJsonObject> waiting;
        QPointer<QTcpSocket> poll;
        QTimer* hold = nullptr;
    };
    void answerPoll(const QString& token);
    Device& device(const QString& token);

    QHash<QString, Device> devices_;
};
