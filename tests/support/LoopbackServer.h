#pragma once

#include "http/HttpRequestParser.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QJsonObject>
#include <QObject>

#include <functional>
#include <memory>

class QTcpSocket;

// One scripted answer. Failure modes: drop (the request is taken, then the connection closes
// without an answer; Qt's client sends a request once more by itself after that unless it was
// posted with NetworkAccess::postOnce, as every change is),
// cutOff (close after the headers and part of the body: one arrival, a transport error on the
// client), silent (read the request and never answer, keeping the connection open), delayMs
// (answer late), trickled (the answer in pieces, one every gap), unannounced (the body in HTTP
// chunks, without a Content-Length), any status, extra headers (e.g. a redirect's Location), any body (e.g. not
// JSON).
struct TestResponse {
    int status = 200;
    QByteArray body;
    QByteArray contentType = "application/json";
    int delayMs = 0;
    bool drop = false;
    bool cutOff = false;
    bool silent = false;
    int trickleChunks = 0;
    int trickleGapMs = 0;
    // The body sent in HTTP chunks, its length not announced.
    bool chunked = false;
    QList<QPair<QByteArray, QByteArray>> headers;

    // {"talvenor": object}
    static TestResponse talvenor(const QJsonObject& object);
    // {"talvenor": {"result": 1, ...extra}}
    static TestResponse ok(const QJsonObject& extra = {});
    // {"talvenor": {"result": result, "reason": reason}}
    static TestResponse failure(const QString& reason, int result = -1);
    static TestResponse raw(const QByteArray& body, int status = 200, const QByteArray& contentType = "text/plain");
    static TestResponse notJson() { return raw("<html><body>Fatal error</body></html>", 200, "text/html"); }
    static TestResponse httpError(int status = 500) { return raw("Internal Server Error", status); }
    static TestResponse dropConnection();
    static TestResponse cutOffAnswer();
    static TestResponse silence();
    // status (301, 302, 303, 307, 308) with Location: location.
    static TestResponse redirect(const QString& location, int status = 307);

    TestResponse& delayed(int ms)
    {
        delayMs = ms;
        return *this;
    }
    TestResponse& unannounced()
    {
        chunked = true;
        return *this;
    }
    TestResponse& trickled(int chunks, int gapMs)
    {
        trickleChunks = chunks;
        trickleGapMs = gapMs;
        return *this;
    }
};

// Loopback HTTP/1.1 server for tests: answers form posts by their `action` from a script,
// serves files by path, and records every request.
class TestServer : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<TestResponse(const HttpRequest&)>;

    // The path of AppConfig::requestURL() once Sandbox::makeApplicationFolder(baseUrl()) ran.
    static inline const QString ENDPOINT_PATH = QStringLiteral("vadu/teacherApp/teacherAppRequest.php");

    explicit TestServer(QObject* parent = nullptr);
    ~TestServer() override;

    bool start() { return connections_.listen(); }  // 127.0.0.1 on a free port
    void stop() { connections_.close(); }           // the listener and every open connection
    quint16 port() const { return connections_.port(); }
    int connections() const { return connections_.accepted(); }  // accepted so far
    QString baseUrl() const;                                     // "http://127.0.0.1:PORT/"
    QString endpoint() const;                                    // baseUrl() + ENDPOINT_PATH

    // Answers for a form action (URL-encoded or multipart field "action"). A queued one-shot
    // answer goes first, in order; then the handler or the fixed answer. An action without a
    // script gets 404.
    void on(const QString& action, const TestResponse& response);
    void on(const QString& action, Handler handler);
    void queue(const QString& action, const TestResponse& response);

    // GET, HEAD or POST of this path (leading "/" optional; a full URL is reduced to its path)
    // answers with these bytes. A served path goes before any action.
    void serveFile(const QString& path, const QByteArray& bytes, int status = 200,
                   const QByteArray& contentType = "application/octet-stream");
    void serveFile(const QString& path, const TestResponse& response);
    int hits(const QString& path) const;

    // Every request in the order it arrived, recorded before it is answered (repeats included,
    // whatever an answer makes of them).
    const QList<HttpRequest>& requests() const { return requests_; }
    QList<HttpRequest> requests(const QString& action) const;
    // How many posts of this action arrived so far.
    int arrivals(const QString& action) const { return int(requests(action).size()); }
    void clearRequests() { requests_.clear(); }

    // Whether the answers that can merge a repeated save into the one held do so (TestUploads'
    // registrations by file name; a harness's own book): on by default. The kill harnesses
    // turn it off, as a server that promises no such merging, so that a save arriving twice
    // is held twice and shows.
    void setDeduplicate(bool on) { deduplicate_ = on; }
    bool deduplicates() const { return deduplicate_; }

signals:
    void requestReceived(const HttpRequest& request);

private:
    struct Script {
        QList<TestResponse> once;
        std::optional<TestResponse> fixed;
        Handler handler;
    };
    struct File {
        TestResponse response;
        int hits = 0;
    };

    static QString normalisePath(const QString& path);
    void onRequest(QTcpSocket* socket, const HttpRequest& request);
    TestResponse answer(const HttpRequest& request);
    void respond(QTcpSocket* socket, const TestResponse& response, bool headOnly);

    HttpConnections connections_;
    QHash<QString, Script> scripts_;
    QHash<QString, File> files_;
    QList<HttpRequest> requests_;
    bool deduplicate_ = true;
};
