#include "support/TestServer.h"

#include <QJsonDocument>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

namespace {
QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200: return "OK";
    case 204: return "No Content";
    case 400: return "Bad Request";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 413: return "Payload Too Large";
    case 431: return "Request Header Fields Too Large";
    case 500: return "Internal Server Error";
    case 501: return "Not Implemented";
    case 502: return "Bad Gateway";
    case 503: return "Service Unavailable";
    default: return "Status";
    }
}
}  // namespace

TestResponse TestResponse::talvenor(const QJsonObject& object)
{
    TestResponse r;
    r.body = QJsonDocument(QJsonObject{{QStringLiteral("talvenor"), object}}).toJson(QJsonDocument::Compact);
    return r;
}

TestResponse TestResponse::ok(const QJsonObject& extra)
{
    QJsonObject o = extra;
    o.insert(QStringLiteral("result"), 1);
    return talvenor(o);
}

TestResponse TestResponse::failure(const QString& reason, int result)
{
    return talvenor({{QStringLiteral("result"), result}, {QStringLiteral("reason"), reason}});
}

TestResponse TestResponse::raw(const QByteArray& body, int status, const QByteArray& contentType)
{
    TestResponse r;
    r.body = body;
    r.status = status;
    r.contentType = contentType;
    return r;
}

TestResponse TestResponse::dropConnection()
{
    TestResponse r;
    r.drop = true;
    return r;
}

TestResponse TestResponse::cutOffAnswer()
{
    TestResponse r = ok();
    r.cutOff = true;
    return r;
}

TestServer::TestServer(QObject* parent) : QObject(parent)
{
    connect(&server_, &QTcpServer::newConnection, this, &TestServer::onConnection);
}

TestServer::~TestServer() { stop(); }

bool TestServer::start() { return server_.isListening() || server_.listen(QHostAddress::LocalHost, 0); }

void TestServer::stop()
{
    server_.close();
    const auto sockets = parsers_.keys();
    parsers_.clear();
    for (QTcpSocket* s : sockets) {
        s->disconnect(this);
        s->abort();
        s->deleteLater();
    }
}

quint16 TestServer::port() const { return server_.serverPort(); }

QString TestServer::baseUrl() const { return QStringLiteral("http://127.0.0.1:%1/").arg(port()); }

QString TestServer::endpoint() const { return baseUrl() + ENDPOINT_PATH; }

void TestServer::on(const QString& action, const TestResponse& response) { scripts_[action].fixed = response; }

void TestServer::on(const QString& action, Handler handler) { scripts_[action].handler = std::move(handler); }

void TestServer::queue(const QString& action, const TestResponse& response) { scripts_[action].once.append(response); }

QString TestServer::normalisePath(const QString& path)
{
    QString p = path.startsWith(QLatin1String("http://")) || path.startsWith(QLatin1String("https://"))
                    ? QUrl(path).path()
                    : path;
    if (!p.startsWith(QLatin1Char('/')))
        p.prepend(QLatin1Char('/'));
    return p;
}

void TestServer::serveFile(const QString& path, const QByteArray& bytes, int status, const QByteArray& contentType)
{
    serveFile(path, TestResponse::raw(bytes, status, contentType));
}

void TestServer::serveFile(const QString& path, const TestResponse& response)
{
    File& f = files_[normalisePath(path)];
    f.response = response;
}

int TestServer::hits(const QString& path) const { return files_.value(normalisePath(path)).hits; }

QList<HttpRequest> TestServer::requests(const QString& action) const
{
    QList<HttpRequest> out;
    for (const HttpRequest& r : requests_)
        if (r.action() == action && r.hasField(QStringLiteral("action")))
            out.append(r);
    return out;
}

void TestServer::onConnection()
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

void TestServer::onReadable(QTcpSocket* socket)
{
    const auto parser = parsers_.value(socket);
    if (!parser)
        return;
    auto state = parser->feed(socket->readAll());
    while (state == HttpRequestParser::State::Complete) {
        const HttpRequest request = parser->take();
        requests_.append(request);
        emit requestReceived(request);
        respond(socket, answer(request), request.method == "HEAD");
        if (!parsers_.contains(socket))
            return;  // dropped
        state = parser->state();
    }
    if (state == HttpRequestParser::State::Error) {
        TestResponse r = TestResponse::raw(parser->errorText().toUtf8(), parser->errorStatus());
        respond(socket, r, false);
        parsers_.remove(socket);
        socket->disconnectFromHost();
    }
}

TestResponse TestServer::answer(const HttpRequest& request)
{
    auto file = files_.find(request.path);
    if (file != files_.end() && (request.method == "GET" || request.method == "HEAD" || request.method == "POST")) {
        ++file->hits;
        return file->response;
    }
    if (request.method == "POST" && request.hasField(QStringLiteral("action"))) {
        auto script = scripts_.find(request.action());
        if (script != scripts_.end()) {
            if (!script->once.isEmpty())
                return script->once.takeFirst();
            if (script->handler)
                return script->handler(request);
            if (script->fixed)
                return *script->fixed;
        }
        return TestResponse::raw("no answer scripted for action " + request.action().toUtf8(), 404);
    }
    return TestResponse::raw("not found", 404);
}

void TestServer::respond(QTcpSocket* socket, const TestResponse& response, bool headOnly)
{
    if (response.drop) {
        parsers_.remove(socket);
        socket->disconnect(this);
        socket->abort();
        socket->deleteLater();
        return;
    }
    QByteArray out = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' + reasonPhrase(response.status) + "\r\n";
    out += "Content-Type: " + response.contentType + "\r\n";
    out += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
    out += "Connection: keep-alive\r\n\r\n";
    if (!headOnly)
        out += response.cutOff ? response.body.left(response.body.size() / 2) : response.body;
    const bool close = response.cutOff;
    if (close)
        parsers_.remove(socket);
    auto send = [out, close](QTcpSocket* s) {
        s->write(out);
        if (close)
            s->disconnectFromHost();  // after the bytes written so far
    };
    if (response.delayMs <= 0) {
        send(socket);
        return;
    }
    QPointer<QTcpSocket> guard(socket);
    QTimer::singleShot(response.delayMs, socket, [guard, send] {
        if (guard && guard->state() == QAbstractSocket::ConnectedState)
            send(guard);
    });
}
