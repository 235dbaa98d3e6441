#pragma once

#include "DemoData.h"
#include "support/HttpRequestParser.h"

#include <QHash>
#include <QTcpServer>

#include <memory>

class QTcpSocket;

// HTTP/1.1 on loopback: form posts to the request endpoint are answered by DemoData, GET and
// HEAD of media paths serve the demo pictures, and GET or HEAD of the endpoint answers the
// app's reachability probe.
class DevServer : public QObject {
    Q_OBJECT
public:
    static inline const QString ENDPOINT_PATH = QStringLiteral("/vadu/teacherApp/teacherAppRequest.php");

    explicit DevServer(DemoData& data, QObject* parent = nullptr);
    bool listen(quint16 port, QString* error);
    quint16 port() const { return server_.serverPort(); }

private:
    void onConnection();
    void onReadable(QTcpSocket* socket);
    void handle(QTcpSocket* socket, const HttpRequest& request);
    static void send(QTcpSocket* socket, int status, const QByteArray& contentType, const QByteArray& body, bool headOnly);

    DemoData& data_;
    QTcpServer server_;
    QHash<QTcpSocket*, std::shared_ptr<HttpRequestParser>> parsers_;
};
