#include "platform/desktop/SingleInstance.h"

#include "core/util/LogManager.h"
#include "start/Launch.h"

#include <QDataStream>
#include <QLocalSocket>
#include <QTimer>

SingleInstance::SingleInstance(const QString& name, QObject* parent) : QObject(parent), name_(name)
{
    server_.setSocketOptions(QLocalServer::UserAccessOption);
}

SingleInstance::~SingleInstance() { server_.close(); }

QString SingleInstance::defaultName()
{
    return Launch::instanceName();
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
                QStringList arguments;
                if (buffer->size() <= MAX_BYTES) {
                    QDataStream in(buffer, QIODevice::ReadOnly);
                    in >> arguments;
                    if (in.status() != QDataStream::Ok)
                        arguments.clear();
                }
                delete buffer;
                socket->deleteLater();
                if (!arguments.isEmpty())
                    Q_EMIT argumentsReceived(arguments);
            });
        }
    });
    return true;
}
