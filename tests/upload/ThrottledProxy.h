#pragma once

#include <QHostAddress>
#include <QObject>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <functional>

// A loopback TCP relay to a local port that lets the client's bytes through at a fixed rate
// (the answers go back at once), so that a small upload takes long enough to be cut. Counts
// the bytes it let through.
class ThrottledProxy : public QObject {
public:
    ThrottledProxy(quint16 target, qint64 bytesPerSecond, QObject* parent = nullptr)
        : QObject(parent), target_(target), perTick_(std::max<qint64>(1, bytesPerSecond / 100))
    {
        connect(&server_, &QTcpServer::newConnection, this, &ThrottledProxy::accept);
        tick_.setInterval(10);
        connect(&tick_, &QTimer::timeout, this, &ThrottledProxy::pump);
        tick_.start();
    }
    bool start() { return server_.listen(QHostAddress::LocalHost, 0); }
    QString baseUrl() const { return QStringLiteral("http://127.0.0.1:%1/").arg(server_.serverPort()); }
    qint64 forwarded() const { return forwarded_; }

    // Called with the running total after each piece let through.
    std::function<void(qint64 total)> onMoved;

private:
    struct Pair {
        QPointer<QTcpSocket> client;
        QPointer<QTcpSocket> upstream;
    };

    void accept()
    {
        while (QTcpSocket* client = server_.nextPendingConnection()) {
            client->setReadBufferSize(4 * perTick_);
            auto* upstream = new QTcpSocket(client);
            upstream->connectToHost(QHostAddress::LocalHost, target_);
            connect(upstream, &QTcpSocket::readyRead, client, [client, upstream] { client->write(upstream->readAll()); });
            connect(upstream, &QTcpSocket::disconnected, client, [client] { client->disconnectFromHost(); });
            connect(client, &QTcpSocket::disconnected, client, [client] { client->deleteLater(); });
            pairs_.append(Pair{client, upstream});
        }
    }

    void pump()
    {
        pairs_.removeIf([](const Pair& p) { return !p.client || !p.upstream; });
        for (const Pair& p : pairs_) {
            if (p.upstream->state() != QAbstractSocket::ConnectedState)
                continue;
            const QByteArray bytes = p.client->read(perTick_);
            if (bytes.isEmpty())
                continue;
            p.upstream->write(bytes);
            forwarded_ += bytes.size();
            if (onMoved)
                onMoved(forwarded_);
        }
    }

    quint16 target_;
    qint64 perTick_;
    QTcpServer server_;
    QTimer tick_;
    QList<Pair> pairs_;
    qint64 forwarded_ = 0;
};
