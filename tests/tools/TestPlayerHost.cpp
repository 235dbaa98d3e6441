#include "support/TestMain.h"
#include "tools/DevServerProcess.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

// The player host as a person starts it: each portfolio kind opened against the demo server,
// drawn, and the window closed. Under the sanitizers a screen torn down after what it hands
// itself back to ends the host with a failure.
class TestPlayerHost : public QObject {
    Q_OBJECT
    QProcess server;
    QString origin;

private slots:
    void initTestCase()
    {
        const auto started = startDevServer(server);
        QVERIFY2(started, "the demo server did not start");
        origin = *started;
    }

    void cleanupTestCase()
    {
        server.kill();
        server.waitForFinished(5000);
    }

    void opensAndClosesEachKind_data()
    {
        QTest::addColumn<QString>("kind");
        for (const char* kind : {"eprojects", "elearning", "eportfolio", "reports"})
            QTest::newRow(kind) << QString::fromLatin1(kind);
    }

    void opensAndClosesEachKind()
    {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString shot = dir.filePath(QStringLiteral("stage.png"));
        QProcess host;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("HOME"), dir.path());
        host.setProcessEnvironment(env);
        host.start(QStringLiteral(LINTRA_BUILD_DIR "/bin/lintra-playerhost"),
                   {QStringLiteral("--server"), origin, QStringLiteral("--kind"), kind, QStringLiteral("--snapshot"), shot,
                    QStringLiteral("--after"), QStringLiteral("1500")});
        QVERIFY(host.waitForStarted(5000));
        if (!host.waitForFinished(60000)) {
            host.kill();
            host.waitForFinished(5000);
            QFAIL("the host did not quit after its snapshot");
        }
        const QByteArray said = host.readAllStandardError();
        QVERIFY2(host.exitStatus() == QProcess::NormalExit && host.exitCode() == 0, said.constData());
        QImage stage(shot);
        QVERIFY2(!stage.isNull(), "no snapshot was drawn");
    }
};

LINTRA_TEST_MAIN(TestPlayerHost)
#include "TestPlayerHost.moc"
