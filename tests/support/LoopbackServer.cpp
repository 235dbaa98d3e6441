#include "support/LoopbackServer.h"

#include <QJsonDocument>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

#include <memory>

TestResponse TestResponse::talvenor(const QJsonObject& object)
{
    TestResponse r;
    r.body = QJsonDocument(QJsonObject{{QStringLiteral("talvenor"), object}}).toJson(QJsonDocument::Compact);
    return r;
}

TestResponse TestResponse::ok(const QJsonObject& extra)
{
    // A "result" already in extra is overwritten with 1.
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
    // Starts from ok() because there must be a body to cut in half.
    TestResponse r = ok();
    r.cutOff = true;
    return r;
}

TestResponse TestResponse::silence()
{
    TestResponse r;
    r.silent = true;
    return r;
}

TestResponse TestResponse::redirect(const QString& location, int status)
{
    TestResponse r = raw("moved", status);
    r.headers.append({"Location", location.toUtf8()});
    return r;
}

TestServer::TestServer(QObject* parent)
    : QObject(parent), connections_([this](QTcpSocket* socket, const HttpRequest& r) { onRequest(socket, r); })
{
}

TestServer::~TestServer() { stop(); }

QString TestServer::baseUrl() const { return QStringLiteral("http://127.0.0.1:%1/").arg(port()); }

QString TestServer::endpoint() const { return baseUrl() + ENDPOINT_PATH; }

void TestServer::on(const QString& action, const TestResponse& response) { scripts_[action].fixed = response; }

void TestServer::on(const QString& action, Handler handler) { scripts_[action].handler = std::move(handler); }

void TestServer::queue(const QString& action, const TestResponse& response) { scripts_[action].once.append(response); }

QString TestServer::normalisePath(const QString& path)
{
    // A full URL is reduced to its path, losing host and query; "photos/a.png" becomes
    // "/photos/a.png".
    QString p =
        path.startsWith(QLatin1String("http://")) || path.startsWith(QLatin1String("https://")) ? QUrl(path).path() : path;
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
    // An existing entry is reused, so serving a path again changes its response but keeps its hit
    // count.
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

void TestServer::onRequest(QTcpSocket* socket, const HttpRequest& request)
{
    // Recorded and announced before an answer is chosen, so dropped and silent requests count too,
    // and a directly connected slot can still script the answer.
    requests_.append(request);
    emit requestReceived(request);
    respond(socket, answer(request), request.method == "HEAD");
}

TestResponse TestServer::answer(const HttpRequest& request)
{
    auto file = files_.find(request.path);
    // Files come before scripts: a POST to a served path gets the file even if it carries an
    // action.
    if (file != files_.end() && (request.method == "GET" || request.method == "HEAD" || request.method == "POST")) {
        ++file->hits;
        return file->response;
    }
    if (request.method == "POST" && request.hasField(QStringLiteral("action"))) {
        auto script = scripts_.find(request.action());
        if (script != scripts_.end()) {
            // Queued responses are used up first, in order, one per request; then the handler,
            // then the fixed response.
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
        connections_.drop(socket);
        return;
    }
    // Nothing is written and the socket is left open, so the client has to end the wait itself.
    if (response.silent)
        return;
    QByteArray out = HttpConnections::response(response.status, response.contentType, response.body, headOnly);
    if (response.chunked) {
        // Keeps the headers with their last line end, but not the blank line or the body, which is
        // rebuilt below as chunks.
        out = out.left(out.indexOf("\r\n\r\n") + 2);
        out.replace(QByteArray("Content-Length: ") + QByteArray::number(response.body.size()) + "\r\n",
                    "Transfer-Encoding: chunked\r\n");
        out += "\r\n";
        if (!headOnly) {
            constexpr qsizetype piece = 16 * 1024;
            // A body of 40000 bytes goes out as chunks of 16384, 16384 and 7232 bytes, with the
            // sizes written in hex: 4000, 4000, 1c40.
            for (qsizetype at = 0; at < response.body.size(); at += piece) {
                const QByteArray part = response.body.mid(at, piece);
                out += QByteArray::number(part.size(), 16) + "\r\n" + part + "\r\n";
            }
            out += "0\r\n\r\n";
        }
    }
    if (!response.headers.isEmpty()) {
        QByteArray extra;
        for (const auto& [name, value] : response.headers)
            extra += name + ": " + value + "\r\n";
        out.insert(out.indexOf("\r\n") + 2, extra);  // right after the status line
    }
    // The headers were built from the whole body, so the client sees fewer bytes than announced:
    // of the 25 bytes of a plain ok(), 13 are chopped and 12 sent.
    if (response.cutOff && !headOnly)
        out.chop(response.body.size() - response.body.size() / 2);
    const bool close = response.cutOff;
    const int chunks = response.trickleChunks;
    const int gap = response.trickleGapMs;
    // Captures copies, since a delayed send runs after the response reference has gone.
    auto send = [this, out, close, chunks, gap](QTcpSocket* s) {
        if (chunks > 1) {
            // One piece now, the rest one per gap, until all of it is out.
            auto* timer = new QTimer(s);
            // Rounded up so that no more than `chunks` pieces are needed: 100 bytes in 8 chunks
            // gives seven of 13 and one of 9.
            const qsizetype piece = (out.size() + chunks - 1) / chunks;
            // Shared because connect() copies the lambda; the direct call and the timer's copy
            // must advance one offset.
            auto sent = std::make_shared<qsizetype>(0);
            auto next = [s, out, piece, sent, timer] {
                s->write(out.mid(*sent, piece));
                *sent += piece;
                if (*sent >= out.size())
                    timer->stop();
            };
            connect(timer, &QTimer::timeout, s, next);
            next();
            timer->start(gap);
            return;
        }
        s->write(out);
        if (close)
            connections_.closeAfterWrite(s);  // after the bytes written so far
    };
    if (response.delayMs <= 0) {
        send(socket);
        return;
    }
    QPointer<QTcpSocket> guard(socket);
    // The socket as context cancels the send if it is destroyed; the state check covers a client
    // that disconnected during the delay.
    QTimer::singleShot(response.delayMs, socket, [guard, send] {
        if (guard && guard->state() == QAbstractSocket::ConnectedState)
            send(guard);
    });
}
