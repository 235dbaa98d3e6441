#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QTcpServer>

#include <functional>
#include <memory>
#include <utility>

class QTcpSocket;

// One part of a multipart/form-data body.
struct HttpPart {
    QString name;
    QString fileName;  // empty for a plain field
    QByteArray contentType;
    QByteArray data;
};

// One HTTP/1.1 request as received, with its form decoded.
struct HttpRequest {
    QByteArray method;
    QString path;   // percent-decoded, without the query
    QString query;  // as sent, without "?"
    QByteArray version;
    QList<QPair<QByteArray, QByteArray>> headers;  // in order, names as sent
    QByteArray body;
    // Fields of a URL-encoded body, or the parts without a file name of a multipart body, in order.
    QList<QPair<QString, QString>> form;
    QList<HttpPart> parts;  // every part of a multipart body

    QByteArray header(const QByteArray& name) const;  // first of that name, any case
    bool hasField(const QString& name) const;
    QString field(const QString& name) const;  // first of that name; null when absent
    QString action() const { return field(QStringLiteral("action")); }
    const HttpPart* part(const QString& name) const;  // first of that name; nullptr when absent
};

// Incremental parser of requests on one connection: request line, headers, a body of
// Content-Length bytes, then the URL-encoded or multipart form. Bytes past one request stay
// for the next (keep-alive).
class HttpRequestParser {
public:
    enum class State { NeedMore, Complete, Error };

    explicit HttpRequestParser(qint64 maxBodyBytes = 256 * 1024 * 1024) : maxBody_(maxBodyBytes) {}

    // Adds received bytes and parses as far as they go.
    State feed(const QByteArray& bytes);
    State state() const { return state_; }
    // The completed request; parsing goes on with the bytes after it.
    HttpRequest take();
    // Once per request: its headers asked for "Expect: 100-continue", they were accepted and
    // its body is still to come. The connection then answers "100 Continue", as a server
    // does, instead of letting the client wait out its own delay before sending the body.
    bool takeContinue() { return std::exchange(continueDue_, false); }

    // After Error: the status to answer with (400, 413, 431, 501) and why.
    int errorStatus() const { return errorStatus_; }
    QString errorText() const { return errorText_; }

    static QList<QPair<QString, QString>> parseUrlEncoded(const QByteArray& body);
    // Parts of a multipart body; false when the body is not well formed.
    static bool parseMultipart(const QByteArray& body, const QByteArray& boundary, QList<HttpPart>& parts);
    // The value of a parameter ("boundary", "name", "filename") of a header value.
    static QByteArray headerParameter(const QByteArray& value, const QByteArray& name);

private:
    State parse();
    State fail(int status, const QString& text);

    QByteArray buffer_;
    HttpRequest current_;
    bool headersDone_ = false;
    bool continueDue_ = false;
    qint64 bodyLength_ = 0;
    qint64 maxBody_;
    State state_ = State::NeedMore;
    int errorStatus_ = 0;
    QString errorText_;
};

// A loopback listener that turns each connection's bytes into requests for a handler, which
// answers on the socket (or drops it). Bytes that do not form a request are answered with the
// parser's error status and the connection is closed. Keep-alive: several requests may come
// on one connection.
class HttpConnections {
public:
    using Handler = std::function<void(QTcpSocket*, const HttpRequest&)>;

    explicit HttpConnections(Handler handler);
    ~HttpConnections();

    bool listen(quint16 port = 0);  // 127.0.0.1; 0 picks a free port
    void close();                   // the listener and every open connection
    bool isListening() const { return server_.isListening(); }
    quint16 port() const { return server_.serverPort(); }
    QString errorString() const { return server_.errorString(); }

    bool isOpen(QTcpSocket* socket) const { return parsers_.contains(socket); }
    // Connections accepted since the listener was made.
    int accepted() const { return accepted_; }
    // Closes at once without an answer.
    void drop(QTcpSocket* socket);
    // No further requests on this connection: it closes once what was written has gone out.
    void closeAfterWrite(QTcpSocket* socket);

    // A whole HTTP/1.1 response with Content-Type and Content-Length (headOnly: without body).
    static QByteArray response(int status, const QByteArray& contentType, const QByteArray& body, bool headOnly = false);
    static QByteArray reasonPhrase(int status);

private:
    void onConnection();
    void onReadable(QTcpSocket* socket);

    Handler handler_;
    QTcpServer server_;
    QHash<QTcpSocket*, std::shared_ptr<HttpRequestParser>> parsers_;
    int accepted_ = 0;
};
