#pragma once

#include <QDebug>
#include <QProcess>
#include <QString>
#include <QTcpServer>
#include <QTest>

#include <optional>

// Starts the demo server as scripts/run does, in its own process on a free loopback port, and
// waits until it listens; its origin ("http://127.0.0.1:PORT"), or nothing when it did not
// start (what it said is logged). The probed port can be taken by a test running beside this
// one before the server binds it: a server that exits without listening is started again on
// another port. `extra`: more arguments (e.g. "--no-dedup").
inline std::optional<QString> startDevServer(QProcess& server, const QStringList& extra = {})
{
    for (int attempt = 0; attempt < 3; ++attempt) {
        QTcpServer probe;
        if (!probe.listen(QHostAddress::LocalHost))
            return std::nullopt;
        const quint16 port = probe.serverPort();
        probe.close();
        server.start(QStringLiteral(LINTRA_BUILD_DIR "/bin/lintra-devserver"),
                     QStringList{QStringLiteral("--port"), QString::number(port)} + extra);
        if (!server.waitForStarted(5000))
            return std::nullopt;
        QByteArray said;  // kept whole: the word may arrive in two reads
        const bool settled = QTest::qWaitFor(
            [&] {
                said += server.readAllStandardOutput();
                return said.contains("listening") || server.state() == QProcess::NotRunning;
            },
            30000);
        if (settled && said.contains("listening"))
            return QStringLiteral("http://127.0.0.1:%1").arg(port);
        const bool exited = server.state() == QProcess::NotRunning || server.waitForFinished(0);
        if (!exited) {
            server.kill();
            server.waitForFinished(5000);
        }
        qWarning().noquote() << "demo server on port" << port << (exited ? "exited:" : "did not listen in 30 s:")
                             << QString::fromUtf8(said + server.readAllStandardError()).trimmed();
        if (!exited)
            return std::nullopt;
    }
    return std::nullopt;
}
