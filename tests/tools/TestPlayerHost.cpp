/*
 * Runs the built lintra-playerhost program as a separate process against one demo server and
 * judges it by its exit, its snapshot image and its output. The server is started before the first
 * row and its origin is handed to each host on the command line. Every row gets its own temporary
 * directory as home, so nothing a host stores reaches the next one. Both tests ask for a snapshot
 * after a delay and rely on the host quitting by itself afterwards.
 */
#include "support/SuiteMain.h"
#include "tools/DevServerProcess.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QSettings>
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
        // A failed check returns from the function here, so the result is dereferenced only when
        // it holds an origin.
        QVERIFY2(started, "the demo server did not start");
        origin = *started;
    }

    void cleanupTestCase()
    {
        server.kill();
        // Waiting lets the killed process be reaped before the QProcess member is destroyed.
        server.waitForFinished(5000);
    }

    void opensAndClosesEachKind_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("picture");  // the stage shows a child's picture, not black
        // These kinds need only a readable snapshot; the share of black points is not checked for
        // them.
        for (const char* kind : {"eprojects", "elearning", "eportfolio", "reports"})
            QTest::newRow(kind) << QString::fromLatin1(kind) << false;
        QTest::newRow("draw") << QStringLiteral("draw") << true;
        QTest::newRow("stamp") << QStringLiteral("stamp") << true;
    }

    void opensAndClosesEachKind()
    {
        QFETCH(QString, kind);
        QFETCH(bool, picture);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString shot = dir.filePath(QStringLiteral("stage.png"));
        QProcess host;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The offscreen platform lets the host draw without a display.
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("HOME"), dir.path());
        host.setProcessEnvironment(env);
        host.start(QStringLiteral(LINTRA_BUILD_DIR "/bin/lintra-playerhost"),
                   {QStringLiteral("--server"), origin, QStringLiteral("--kind"), kind, QStringLiteral("--snapshot"), shot,
                    QStringLiteral("--after"), QStringLiteral("1500")});
        QVERIFY(host.waitForStarted(5000));
        if (!host.waitForFinished(60000)) {
            // QFAIL returns at once, so a hanging host has to be killed and waited for before it.
            host.kill();
            host.waitForFinished(5000);
            QFAIL("the host did not quit after its snapshot");
        }
        const QByteArray said = host.readAllStandardError();
        // The exit code means something only after a normal exit, so a crash is ruled out first.
        // What the host wrote to standard error becomes the failure text.
        QVERIFY2(host.exitStatus() == QProcess::NormalExit && host.exitCode() == 0, said.constData());
        QImage stage(shot);
        QVERIFY2(!stage.isNull(), "no snapshot was drawn");
        if (picture) {
            qint64 black = 0;
            for (int y = 0; y < stage.height(); y += 4)
                for (int x = 0; x < stage.width(); x += 4)
                    black += stage.pixelColor(x, y) == QColor(Qt::black) ? 1 : 0;
            // Counts the points the loops visit, rounding up because they start at 0: a height of
            // 601 gives rows 0 to 600, which is (601 + 3) / 4 = 151.
            const qint64 seen = qint64((stage.height() + 3) / 4) * ((stage.width() + 3) / 4);
            // Black must stay strictly under half: of 30000 points, 14999 black ones pass and
            // 15000 fail.
            QVERIFY2(black * 2 < seen, qPrintable(QStringLiteral("%1 of %2 points black").arg(black).arg(seen)));
        }
    }

    // The portfolio screens' texts follow the language the teacher chose in the app; without a
    // choice, the configured one, whatever the host itself stored at an earlier start.
    void textsFollowTheAppsLanguage_data()
    {
        QTest::addColumn<QString>("appsChoice");  // empty: none
        QTest::addColumn<QString>("hostsOwn");    // what the host stored before; empty: none
        QTest::addColumn<QString>("shown");
        QTest::newRow("Chinese chosen") << "chinese"
                                        << ""
                                        << "chinese";
        QTest::newRow("English chosen over the host's Chinese") << "english"
                                                                << "chinese"
                                                                << "english";
        QTest::newRow("Chinese chosen over the host's English") << "chinese"
                                                                << "english"
                                                                << "chinese";
        // The host's own stored Chinese must not count as a choice, so English is expected.
        QTest::newRow("none chosen") << ""
                                     << "chinese"
                                     << "english";
    }
    void textsFollowTheAppsLanguage()
    {
        QFETCH(QString, appsChoice);
        QFETCH(QString, hostsOwn);
        QFETCH(QString, shown);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString data = dir.filePath(QStringLiteral("data"));
        // Writes a language file in the named application's folder under the test's data
        // directory; an empty language leaves no file at all, which is how a row expresses that
        // nothing was chosen.
        const auto store = [&data](const char* app, const QString& language) {
            if (language.isEmpty())
                return;
            QSettings s(data + QLatin1Char('/') + QLatin1String(app) + QStringLiteral("/settings/language.ini"),
                        QSettings::IniFormat);
            s.setValue(QStringLiteral("languageSelected"), language);
            // The file must be on disk before the host process starts and reads it.
            s.sync();
        };
        store("LintraTeacher", appsChoice);
        store("lintra-playerhost", hostsOwn);
        QProcess host;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("HOME"), dir.path());
        // Set explicitly so that a value inherited from the environment cannot lead the host away
        // from the files stored above.
        env.insert(QStringLiteral("XDG_DATA_HOME"), data);
        host.setProcessEnvironment(env);
        host.start(QStringLiteral(LINTRA_BUILD_DIR "/bin/lintra-playerhost"),
                   {QStringLiteral("--server"), origin, QStringLiteral("--kind"), QStringLiteral("reports"),
                    QStringLiteral("--snapshot"), dir.filePath(QStringLiteral("stage.png")), QStringLiteral("--after"),
                    QStringLiteral("500")});
        QVERIFY(host.waitForStarted(5000));
        if (!host.waitForFinished(60000)) {
            host.kill();
            host.waitForFinished(5000);
            QFAIL("the host did not quit after its snapshot");
        }
        QVERIFY2(host.exitStatus() == QProcess::NormalExit && host.exitCode() == 0, host.readAllStandardError().constData());
        const QByteArray said = host.readAllStandardOutput();
        // The line break in the expected text makes the language match to the end of its line, not
        // just as the start of a longer word.
        QVERIFY2(said.contains("texts: " + shown.toUtf8() + "\n"), said.constData());
    }
};

LINTRA_TEST_MAIN(TestPlayerHost)
#include "TestPlayerHost.moc"
