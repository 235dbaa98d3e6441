#include "DemoPush.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTcpSocket>
#include <QTextStream>
#include <QUrlQuery>

namespace {

void answer(QTcpSocket* socket, int status, const QJsonObject& body)
{
    socket->write(HttpConnections::response(status, "application/json", QJsonDocument(body).toJson(QJsonDocument::Compact)));
}

void refuse(QTcpSocket* socket, int status, const QString& why)
{
    answer(socket, status, QJsonObject{{QStringLiteral("error"), why}});
}

std::optional<QJsonObject> jsonBody(const HttpRequest& request)
{
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(request.body, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    return doc.object();
}

// A tag value as text: the app sends texts, a caller may give numbers.
QString tagText(const QJsonValue& v)
{
    if (v.isDouble())
        return QString::number(v.toDouble(), 'g', 15);
    return v.toString();
}

}  // namespace

DemoPush::Device& DemoPush::device(const QString& token)
{
    Device& d = devices_[token];
    if (!d.hold) {
        d.hold = new QTimer(this);
        d.hold->setSingleShot(true);
        d.hold->setInterval(HOLD_MS);
        connect(d.hold, &QTimer::timeout, this, [this, token] { answerPoll(token); });
    }
    return d;
}

bool DemoPush::handle(QTcpSocket* socket, const HttpRequest& request)
{
    QTextStream out(stdout);
    if (request.path == QStringLiteral("/push/device") && request.method == "POST") {
        const auto body = jsonBody(request);
        const QString token = body ? body->value(QStringLiteral("token")).toString() : QString();
        if (token.isEmpty() || token.size() > 256) {
            refuse(socket, 400, QStringLiteral("a device needs its token"));
            return true;
        }
        Device& d = device(token);
        d.subscribed = body->value(QStringLiteral("subscribed")).toBool();
        const QJsonObject tags = body->value(QStringLiteral("tags")).toObject();
        for (auto it = tags.begin(); it != tags.end(); ++it)
            d.tags.insert(it.key(), tagText(it.value()));
        out << "push device " << token.left(8) << "... subscribed " << d.subscribed << Qt::endl;
        if (!d.subscribed)
            d.waiting.clear();
        answer(socket, 200, QJsonObject{{QStringLiteral("ok"), true}});
        return true;
    }
    if (request.path == QStringLiteral("/push/poll") && request.method == "GET") {
        const QString token = QUrlQuery(request.query).queryItemValue(QStringLiteral("token"));
        if (token.isEmpty() || !devices_.contains(token)) {
            refuse(socket, 404, QStringLiteral("unknown device"));
            return true;
        }
        Device& d = device(token);
        if (d.poll && d.poll != socket)
            answerPoll(token);  // a newer poll replaces the one held
        d.poll = socket;
        if (!d.waiting.isEmpty())
            answerPoll(token);
        else
            d.hold->start();
        return true;
    }
    if (request.path == QStringLiteral("/push/send") && request.method == "POST") {
        const auto body = jsonBody(request);
        if (!body) {
            refuse(socket, 400, QStringLiteral("the body must be a JSON object"));
            return true;
        }
        const Sent sent = send(*body);
        if (!sent.failure.isEmpty())
            refuse(socket, 400, sent.failure);
        else
            answer(socket, 200, QJsonObject{{QStringLiteral("sent"), sent.devices}});
        out << "push send -> " << sent.devices << " device(s)" << Qt::endl;
        return true;
    }
    return false;
}

DemoPush::Sent DemoPush::send(const QJsonObject& request)
{
    if (!request.value(QStringLiteral("text")).isString() || !request.value(QStringLiteral("data")).isObject())
        return {0, QStringLiteral("a notification needs \"text\" and a \"data\" object")};
    QMap<QString, QString> wanted;
    for (const QString& key : {QStringLiteral("teacherId"), QStringLiteral("centreId")})
        if (request.contains(key))
            wanted.insert(key, tagText(request.value(key)));
    const QJsonObject notification{{QStringLiteral("text"), request.value(QStringLiteral("text"))},
                                   {QStringLiteral("data"), request.value(QStringLiteral("data"))}};
    int devices = 0;
    for (auto it = devices_.begin(); it != devices_.end(); ++it) {
        Device& d = it.value();
        if (!d.subscribed)
            continue;
        bool matches = true;
        for (auto w = wanted.begin(); w != wanted.end(); ++w)
            matches = matches && d.tags.value(w.key()) == w.value();
        if (!matches)
            continue;
        d.waiting.append(notification);
        while (d.waiting.size() > QUEUE_LIMIT)
            d.waiting.removeFirst();
        ++devices;
    }
    const QStringList tokens = devices_.keys();
    for (const QString& token : tokens)
        if (!devices_[token].waiting.isEmpty() && devices_[token].poll)
            answerPoll(token);
    return {devices, QString()};
}

void DemoPush::answerPoll(const QString& token)
{
    Device& d = device(token);
    d.hold->stop();
    QPointer<QTcpSocket> socket = d.poll;
    d.poll = nullptr;
    if (!socket || socket->state() != QAbstractSocket::ConnectedState)
        return;  // the app went away: what waits stays for its next poll
    QJsonArray list;
    for (const QJsonObject& n : d.waiting)
        list.append(n);
    d.waiting.clear();
    answer(socket, 200, QJsonObject{{QStringLiteral("notifications"), list}});
}
