#pragma once

#include "PlayerOpeners.h"

#include <QJsonObject>
#include <QList>
#include <QMap>

#include <functional>
#include <optional>

class QNetworkAccessManager;
class QObject;

// The demo server as the app's own server: the players and the portfolio screens fetch only
// from the configured hosts, and the screens post their requests to its endpoint.
namespace HostSettings {

// The server's origin without a trailing "/".
QString origin(const OpenRequest& r);
// Points the app's settings at the server (once; nothing when they already do).
void useServer(const OpenRequest& r);
// The doodle players' content host, resource base and graphics holders (DoodleOpeners.cpp).
void prepareDoodles(const OpenRequest& r);

// One form request to the app's endpoint; `done` runs once (unless `context` went first), with
// the object under "talvenor" when its result is 1.
void post(QNetworkAccessManager& net, QObject* context, const QString& action, const QMap<QString, QString>& fields,
          std::function<void(std::optional<QJsonObject>)> done);
// The objects of a reply's list.
QList<QJsonObject> entries(const QJsonObject& body, const char* key);

}  // namespace HostSettings
