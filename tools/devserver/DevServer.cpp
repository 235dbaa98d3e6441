#include "DevServer.h"

#include <QJsonDocument>
#include <QTcpSocket>
#include <QTextStream>

namespace {
QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200: return "OK";
    case 400: return "Bad Request";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 413: return "Payload Too Large";
    case 431: return "Request Header Fields Too Large";
    default: return "Error";
    }
}
}  // namespace

DevServer::DevServer(DemoData& data, QObject* parent) : QObject(parent), data_(data)
{
    connect(&server_, &QTcpServer::newConnection, this, &DevServer::onConnection);
}

bool DevServer::listen(quint16 port, QString* error)
{
    if (!server_.listen(QHostAddress::LocalHost, port)) {
        *error = server_.errorString();
        return false;
    }
    return true;
}

void DevServer::onConnection()
{
    while (QTcpSocket* socket = server_.nextPendingConnection()) {
        parsers_.insert(socket, std::make_shared<HttpRequestParser>());
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadable(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            parsers_.remove(socket);
            socket->deleteLater();
        });
    }
}

void DevServer::onReadable(QTcpSocket* socket)
{
    const auto parser = parsers_.value(socket);
    if (!parser)
        return;
    auto state = parser->feed(socket->readAll());
    while (state == HttpRequestParser::State::Complete) {
        handle(socket, parser->take());
        state = parser->state();
    }
    if (state == HttpRequestParser::State::Error) {
        send(socket, parser->errorStatus(), "text/plain", parser->errorText().toUtf8(), false);
        parsers_.remove(socket);
        socket->disconnectFromHost();
    }
}

void DevServer::handle(QTcpSocket* socket, const HttpRequest& request)
{
    const bool head = request.method == "HEAD";
    const bool get = request.method == "GET" || head;
    QTextStream out(stdout);

    if (request.path == ENDPOINT_PATH) {
        if (get) {
            send(socket, 200, "text/plain", "OK", head);
            return;
        }
        if (request.method != "POST") {
            send(socket, 405, "text/plain", "Method Not Allowed", false);
            return;
        }
        const QJsonObject reply = data_.answer(request);
        // Never the form: it carries the password.
        out << request.action() << " -> " << reply.value(QStringLiteral("result")).toVariant().toString() << Qt::endl;
        const QByteArray body = QJsonDocument(QJsonObject{{QStringLiteral("talvenor"), reply}}).toJson(QJsonDocument::Compact);
        send(socket, 200, "application/json", body, false);
        return;
    }
    if (get) {
        if (const auto bytes = data_.file(request.path)) {
            send(socket, 200, "image/png", *bytes, head);
            return;
        }
    }
    out << request.method << ' ' << request.path << " -> 404" << Qt::endl;
    send(socket, 404, "text/plain", "Not Found", head);
}

void DevServer::send(QTcpSocket* socket, int status, const QByteArray& contentType, const QByteArray& body, bool headOnly)
{
    QByteArray out = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reasonPhrase(status) + "\r\n";
    out += "Content-Type: " + contentType + "\r\n";
    out += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    out += "Connection: keep-alive\r\n\r\n";
    if (!headOnly)
        out += body;
    socket->write(out);
}
