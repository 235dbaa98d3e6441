#include "http/HttpRequestParser.h"

#include <QTcpSocket>
#include <QUrl>

namespace {
constexpr int kMaxHeaderBytes = 64 * 1024;

QString decodeFormText(QByteArray text)
{
    text.replace('+', ' ');
    return QString::fromUtf8(QByteArray::fromPercentEncoding(text));
}
}  // namespace

QByteArray HttpRequest::header(const QByteArray& name) const
{
    for (const auto& h : headers)
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            return h.second;
    return {};
}

bool HttpRequest::hasField(const QString& name) const
{
    for (const auto& f : form)
        if (f.first == name)
            return true;
    return false;
}

QString HttpRequest::field(const QString& name) const
{
    for (const auto& f : form)
        if (f.first == name)
            return f.second;
    return {};
}

const HttpPart* HttpRequest::part(const QString& name) const
{
    for (const auto& p : parts)
        if (p.name == name)
            return &p;
    return nullptr;
}

HttpRequestParser::State HttpRequestParser::feed(const QByteArray& bytes)
{
    if (state_ == State::Error)
        return state_;
    buffer_.append(bytes);
    if (state_ == State::NeedMore)
        state_ = parse();
    return state_;
}

HttpRequest HttpRequestParser::take()
{
    HttpRequest done = std::move(current_);
    current_ = HttpRequest();
    headersDone_ = false;
    continueDue_ = false;
    bodyLength_ = 0;
    state_ = State::NeedMore;
    state_ = parse();
    return done;
}

HttpRequestParser::State HttpRequestParser::fail(int status, const QString& text)
{
    errorStatus_ = status;
    errorText_ = text;
    return State::Error;
}

HttpRequestParser::State HttpRequestParser::parse()
{
    if (!headersDone_) {
        // Bytes that cannot begin a request (a TLS handshake, binary noise) are refused at
        // once rather than waited on.
        const qsizetype lineEnd = buffer_.indexOf('\n');
        for (qsizetype i = 0, n = lineEnd < 0 ? buffer_.size() : lineEnd; i < n; ++i) {
            const uchar c = uchar(buffer_[i]);
            if ((c < 0x20 && c != '\r') || c > 0x7e)
                return fail(400, QStringLiteral("not an HTTP request"));
        }
        const qsizetype end = buffer_.indexOf("\r\n\r\n");
        if (end < 0)
            return buffer_.size() > kMaxHeaderBytes ? fail(431, QStringLiteral("headers too large")) : State::NeedMore;
        const QList<QByteArray> lines = buffer_.left(end).split('\n');
        buffer_.remove(0, end + 4);

        const QList<QByteArray> requestLine = lines.first().trimmed().split(' ');
        if (requestLine.size() != 3 || !requestLine[2].startsWith("HTTP/1."))
            return fail(400, QStringLiteral("bad request line"));
        current_.method = requestLine[0];
        current_.version = requestLine[2];
        const QByteArray target = requestLine[1];
        const qsizetype q = target.indexOf('?');
        current_.path = QUrl::fromPercentEncoding(q < 0 ? target : target.left(q));
        current_.query = q < 0 ? QString() : QString::fromUtf8(target.mid(q + 1));

        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QByteArray line = lines[i].trimmed();
            if (line.isEmpty())
                continue;
            const qsizetype colon = line.indexOf(':');
            if (colon <= 0)
                return fail(400, QStringLiteral("bad header line"));
            current_.headers.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
        }
        if (!current_.header("Transfer-Encoding").isEmpty())
            return fail(501, QStringLiteral("transfer encodings are not supported"));
        const QByteArray length = current_.header("Content-Length");
        bool ok = true;
        bodyLength_ = length.isEmpty() ? 0 : length.toLongLong(&ok);
        if (!ok || bodyLength_ < 0)
            return fail(400, QStringLiteral("bad Content-Length"));
        if (bodyLength_ > maxBody_)
            return fail(413, QStringLiteral("body too large"));
        headersDone_ = true;
        continueDue_ = current_.header("Expect").compare("100-continue", Qt::CaseInsensitive) == 0 &&
                       current_.version != "HTTP/1.0" && buffer_.size() < bodyLength_;
    }

    if (buffer_.size() < bodyLength_)
        return State::NeedMore;
    current_.body = buffer_.left(bodyLength_);
    buffer_.remove(0, bodyLength_);

    const QByteArray type = current_.header("Content-Type");
    if (type.startsWith("application/x-www-form-urlencoded")) {
        current_.form = parseUrlEncoded(current_.body);
    } else if (type.startsWith("multipart/form-data")) {
        const QByteArray boundary = headerParameter(type, "boundary");
        if (boundary.isEmpty() || !parseMultipart(current_.body, boundary, current_.parts))
            return fail(400, QStringLiteral("bad multipart body"));
        for (const HttpPart& p : current_.parts)
            if (p.fileName.isEmpty())
                current_.form.append({p.name, QString::fromUtf8(p.data)});
    }
    return State::Complete;
}

QList<QPair<QString, QString>> HttpRequestParser::parseUrlEncoded(const QByteArray& body)
{
    QList<QPair<QString, QString>> out;
    for (const QByteArray& pair : body.split('&')) {
        if (pair.isEmpty())
            continue;
        const qsizetype eq = pair.indexOf('=');
        if (eq < 0)
            out.append({decodeFormText(pair), QString()});
        else
            out.append({decodeFormText(pair.left(eq)), decodeFormText(pair.mid(eq + 1))});
    }
    return out;
}

QByteArray HttpRequestParser::headerParameter(const QByteArray& value, const QByteArray& name)
{
    // Parameters are "; name=value" or "; name=\"value\"", the value possibly holding ';'.
    qsizetype i = value.indexOf(';');
    while (i >= 0 && i < value.size()) {
        ++i;
        while (i < value.size() && value[i] == ' ')
            ++i;
        const qsizetype eq = value.indexOf('=', i);
        if (eq < 0)
            return {};
        const QByteArray key = value.mid(i, eq - i).trimmed();
        QByteArray v;
        qsizetype next;
        if (eq + 1 < value.size() && value[eq + 1] == '"') {
            qsizetype j = eq + 2;
            while (j < value.size() && value[j] != '"') {
                if (value[j] == '\\' && j + 1 < value.size())
                    ++j;
                v.append(value[j]);
                ++j;
            }
            next = value.indexOf(';', j);
        } else {
            next = value.indexOf(';', eq);
            v = value.mid(eq + 1, next < 0 ? -1 : next - eq - 1).trimmed();
        }
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return v;
        i = next;
    }
    return {};
}

bool HttpRequestParser::parseMultipart(const QByteArray& body, const QByteArray& boundary, QList<HttpPart>& parts)
{
    const QByteArray delimiter = "--" + boundary;
    qsizetype pos = body.indexOf(delimiter);
    if (pos < 0)
        return false;
    pos += delimiter.size();
    while (true) {
        if (body.mid(pos, 2) == "--")
            return true;  // closing delimiter
        if (body.mid(pos, 2) != "\r\n")
            return false;
        pos += 2;
        const qsizetype headEnd = body.indexOf("\r\n\r\n", pos);
        const qsizetype next = body.indexOf("\r\n" + delimiter, pos);
        if (next < 0)
            return false;
        HttpPart part;
        qsizetype dataStart = pos;
        if (headEnd >= 0 && headEnd < next) {
            for (const QByteArray& line : body.mid(pos, headEnd - pos).split('\n')) {
                const qsizetype colon = line.indexOf(':');
                if (colon <= 0)
                    continue;
                const QByteArray key = line.left(colon).trimmed();
                const QByteArray value = line.mid(colon + 1).trimmed();
                if (key.compare("Content-Disposition", Qt::CaseInsensitive) == 0) {
                    part.name = QString::fromUtf8(headerParameter(value, "name"));
                    part.fileName = QString::fromUtf8(headerParameter(value, "filename"));
                } else if (key.compare("Content-Type", Qt::CaseInsensitive) == 0) {
                    part.contentType = value;
                }
            }
            dataStart = headEnd + 4;
        } else if (body.mid(pos, 2) == "\r\n") {
            dataStart = pos + 2;  // a part without headers
        }
        part.data = body.mid(dataStart, next - dataStart);
        parts.append(part);
        pos = next + 2 + delimiter.size();
    }
}

HttpConnections::HttpConnections(Handler handler) : handler_(std::move(handler))
{
    QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] { onConnection(); });
}

HttpConnections::~HttpConnections() { close(); }

bool HttpConnections::listen(quint16 port) { return server_.isListening() || server_.listen(QHostAddress::LocalHost, port); }

void HttpConnections::close()
{
    server_.close();
    const auto sockets = parsers_.keys();
    for (QTcpSocket* s : sockets)
        drop(s);
}

void HttpConnections::drop(QTcpSocket* socket)
{
    parsers_.remove(socket);
    socket->disconnect(&server_);
    socket->abort();
    socket->deleteLater();
}

void HttpConnections::closeAfterWrite(QTcpSocket* socket)
{
    parsers_.remove(socket);
    socket->disconnectFromHost();
}

void HttpConnections::onConnection()
{
    while (QTcpSocket* socket = server_.nextPendingConnection()) {
        ++accepted_;
        parsers_.insert(socket, std::make_shared<HttpRequestParser>());
        QObject::connect(socket, &QTcpSocket::readyRead, &server_, [this, socket] { onReadable(socket); });
        QObject::connect(socket, &QTcpSocket::disconnected, &server_, [this, socket] {
            parsers_.remove(socket);
            socket->deleteLater();
        });
    }
}

void HttpConnections::onReadable(QTcpSocket* socket)
{
    const auto parser = parsers_.value(socket);
    if (!parser)
        return;
    auto state = parser->feed(socket->readAll());
    while (state == HttpRequestParser::State::Complete) {
        handler_(socket, parser->take());
        if (!parsers_.contains(socket))
            return;  // dropped or closed by the handler
        state = parser->state();
    }
    if (parser->takeContinue())
        socket->write("HTTP/1.1 100 Continue\r\n\r\n");
    if (state == HttpRequestParser::State::Error) {
        socket->write(response(parser->errorStatus(), "text/plain", parser->errorText().toUtf8()));
        closeAfterWrite(socket);
    }
}

QByteArray HttpConnections::response(int status, const QByteArray& contentType, const QByteArray& body, bool headOnly)
{
    QByteArray out = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reasonPhrase(status) + "\r\n";
    out += "Content-Type: " + contentType + "\r\n";
    out += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    out += "Connection: keep-alive\r\n\r\n";
    if (!headOnly)
        out += body;
    return out;
}

QByteArray HttpConnections::reasonPhrase(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 204:
        return "No Content";
    case 400:
        return "Bad Request";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 405:
        return "Method Not Allowed";
    case 413:
        return "Payload Too Large";
    case 431:
        return "Request Header Fields Too Large";
    case 500:
        return "Internal Server Error";
    case 501:
        return "Not Implemented";
    case 502:
        return "Bad Gateway";
    case 503:
        return "Service Unavailable";
    default:
        return "Status";
    }
}
