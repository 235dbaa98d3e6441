#include "platform/desktop/SingleInstance.h"

#include "core/util/LogManager.h"
#include "start/Launch.h"

#include <QBuffer>
#include <QDataStream>
#include <QLocalSocket>
#include <QTimer>

SingleInstance::SingleInstance(const QString& name, QObject* parent) : QObject(parent), name_(name)
{
    server_.setSocketOptions(QLocalServer::UserAccessOption);
}

SingleInstance::~SingleInstance() { server_.close(); }

QString SingleInstance::defaultName() { return Launch::instanceName(); }

std::optional<QStringList> SingleInstance::readArguments(const QByteArray& bytes)
{
    if (bytes.size() > MAX_BYTES)
        return std::nullopt;
    // Read by hand: QDataStream's own list reading makes room for as many entries as the
    // count says, whatever follows (four random bytes asked for tens of gigabytes).
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    QDataStream in(&buffer);
    const auto left = [&] { return quint32(buffer.size() - buffer.pos()); };
    quint32 count = 0;
    in >> count;
    // Every entry takes at least the four bytes of its length.
    if (in.status() != QDataStream::Ok || count > left() / 4)
        return std::nullopt;
    QStringList arguments;
    arguments.reserve(qsizetype(count));
    for (quint32 i = 0; i < count; ++i) {
        const qint64 at = buffer.pos();
        quint32 size = 0;
        in >> size;
        if (in.status() != QDataStream::Ok)
            return std::nullopt;
        if (size != 0xFFFFFFFFu && (size % 2 != 0 || size > left()))  // (all ones: a null text)
            return std::nullopt;
        buffer.seek(at);
        QString text;
        in >> text;
        if (in.status() != QDataStream::Ok)
            return std::nullopt;
        arguments.append(text);
    }
    if (!buffer.atEnd())
        return std::nullopt;
    return arguments;
}

bool SingleInstance::handOver(const QStringList& arguments) const
{
    QLocalSocket socket;
    socket.connectToServer(name_);
    if (!socket.waitForConnected(WAIT_MS))
        return false;
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << arguments;
    if (bytes.size() > MAX_BYTES)
        return true;  // the running app would drop it: there is nothing more to do
    socket.write(bytes);
    socket.flush();
    const bool sent = socket.bytesToWrite() == 0 || socket.waitForBytesWritten(WAIT_MS);
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(WAIT_MS);
    return sent;
}

bool SingleInstance::listen()
{
    if (server_.isListening())
        return true;
    if (!server_.listen(name_)) {
        // A socket left behind by an app that ended without closing it.
        QLocalServer::removeServer(name_);
        if (!server_.listen(name_)) {
            LogManager::log(QStringLiteral("SingleInstance: %1").arg(LogManager::shorten(server_.errorString())));
            return false;
        }
    }
    connect(&server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = server_.nextPendingConnection()) {
            auto* buffer = new QByteArray;
            auto* limit = new QTimer(socket);
            limit->setSingleShot(true);
            connect(limit, &QTimer::timeout, socket, &QLocalSocket::abort);
            limit->start(WAIT_MS);
            connect(socket, &QLocalSocket::readyRead, socket, [socket, buffer] {
                buffer->append(socket->readAll());
                if (buffer->size() > MAX_BYTES)
                    socket->abort();
            });
            connect(socket, &QLocalSocket::disconnected, this, [this, socket, buffer] {
                buffer->append(socket->readAll());
                const QStringList arguments = readArguments(*buffer).value_or(QStringList());
                delete buffer;
                socket->deleteLater();
                if (!arguments.isEmpty())
                    emit argumentsReceived(arguments);
            });
        }
    });
    return true;
}
