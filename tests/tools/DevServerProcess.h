#pragma once

#include <QProcess>
#include <QString>
#include <QTcpServer>
#include <QTest>

#include <optional>

// Starts the demo server as scripts/run does, in its own process on a free loopback port, and
// waits until it listens; its origin ("http://127.0.0.1:PORT"), or nothing when it did not
// start.
inline std::optional<QString> startDevServer(QProcess& server)
{
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost))
        return std::nullopt;
    const quint16 port = probe.serverPort();
    probe.close();
    server.start(QStringLiteral(LINTRA_BUILD_DIR "/bin/lintra-devserver"), {QStringLiteral("--port"), QString::number(port)});
    if (!server.waitForStarted(5000))
        return std::nullopt;
    QByteArray said;  // kept whole: the word may arrive in two reads
    if (!QTest::qWaitFor([&] { return (said += server.readAllStandardOutput()).contains("listening"); }, 10000))
        return std::nullopt;
    return QStringLiteral("http://127.0.0.1:%1").arg(port);
}
