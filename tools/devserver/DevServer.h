#pragma once

#include "DemoData.h"
#include "DemoPush.h"
#include "http/HttpRequestParser.h"

#include <QHash>

#include <optional>

// HTTP/1.1 on loopback: form posts to the request endpoint are answered by DemoData (each
// logged with its action and how many of that action arrived so far, "saveLogs #3 -> 1"), GET
// and HEAD of media paths serve the demo pictures, and GET or HEAD of the endpoint answers the
// app's reachability probe.
class DevServer {
public:
    static inline const QString ENDPOINT_PATH = QStringLiteral("/vadu/teacherApp/teacherAppRequest.php");

    explicit DevServer(DemoData& data);
    std::optional<QString> listen(quint16 port);
    quint16 port() const { return connections_.port(); }

private:
    void handle(QTcpSocket* socket, const HttpRequest& request);

    DemoData& data_;
    DemoPush push_;
    HttpConnections connections_;
    QHash<QString, int> arrivals_;  // action -> posts of it received
};
