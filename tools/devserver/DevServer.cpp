#include "DevServer.h"

#include "DemoMedia.h"
#include "DemoWorks.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonDocument>
#include <QTcpSocket>
#include <QTextStream>

DevServer::DevServer(DemoData& data)
    : data_(data), connections_([this](QTcpSocket* socket, const HttpRequest& request) { handle(socket, request); })
{
}

std::optional<QString> DevServer::listen(quint16 port)
{
    if (!connections_.listen(port))
        return connections_.errorString();
    return std::nullopt;
}

void DevServer::handle(QTcpSocket* socket, const HttpRequest& request)
{
    const bool head = request.method == "HEAD";
    const bool get = request.method == "GET" || head;
    QTextStream out(stdout);

    if (push_.handle(socket, request))
        return;
    if (request.path == ENDPOINT_PATH) {
        if (get) {
            socket->write(HttpConnections::response(200, "text/plain", "OK", head));
        } else if (request.method != "POST") {
            socket->write(HttpConnections::response(405, "text/plain", "Method Not Allowed"));
        } else {
            // Counted as it arrives, before the answer merges a repeat into what is held.
            const int arrival = ++arrivals_[request.action()];
            const QJsonObject reply = data_.answer(request);
            // Never the form: it carries the password.
            out << request.action() << " #" << arrival << " -> " << reply.value(QStringLiteral("result")).toVariant().toString()
                << Qt::endl;
            const QByteArray body =
                QJsonDocument(QJsonObject{{QStringLiteral("talvenor"), reply}}).toJson(QJsonDocument::Compact);
            socket->write(HttpConnections::response(200, "application/json", body));
        }
        return;
    }
    if (get && request.path.startsWith(QLatin1String("/works/"))) {
        static const QString media =
            DemoMedia::folderBeside(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("devserver/fixtures")));
        const QString origin = QStringLiteral("http://") + QString::fromLatin1(request.header("Host"));
        if (const auto work = DemoWorks::file(request.path, media, origin)) {
            socket->write(HttpConnections::response(200, work->contentType, work->bytes, head));
            return;
        }
    }
    if (request.method == "POST" && request.path == DemoWorks::CONVERT_PATH) {
        out << "POST " << request.path << " -> converted" << Qt::endl;
        socket->write(
            HttpConnections::response(200, "application/xml", DemoWorks::convert(request.field(QStringLiteral("text")))));
        return;
    }
    if (get) {
        if (const auto bytes = data_.file(request.path)) {
            socket->write(HttpConnections::response(200, "image/png", *bytes, head));
            return;
        }
    }
    out << request.method << ' ' << request.path << " -> 404" << Qt::endl;
    socket->write(HttpConnections::response(404, "text/plain", "Not Found", head));
}
