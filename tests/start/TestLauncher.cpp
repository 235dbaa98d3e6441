#include "support/SuiteMain.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// The program a teacher starts, run as a teacher would run it: how each way through it ends.
class TestLauncher : public QObject {
    Q_OBJECT

    static QString program() { return QStringLiteral(LINTRA_BUILD_DIR "/bin/lintra-teacher"); }

    struct Run {
        bool finished = false;
        int code = -1;
        QString out;
        QString err;
    };
    // In a home folder of its own (a first start), ended by itself within the limit or killed.
    static Run run(const QString& executable, const QStringList& arguments, const QString& home)
    {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), home);
        for (const char* xdg : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"})
            env.remove(QString::fromLatin1(xdg));
        process.setProcessEnvironment(env);
        process.start(executable, arguments);
        Run r;
        r.finished = process.waitForStarted(10000) && process.waitForFinished(90000);
        if (!r.finished) {
            process.kill();
            process.waitForFinished(10000);
        }
        r.code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        r.out = QString::fromUtf8(process.readAllStandardOutput());
        r.err = QString::fromUtf8(process.readAllStandardError());
        return r;
    }

private slots:
    void eachWayThroughTheStartEnds_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("alone");  // the program copied to a folder without the rest of the app
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("output");  // expected on stdout or stderr
        QTest::newRow("help") << QStringList{QStringLiteral("--help")} << false << 0 << QStringLiteral("--scale");
        QTest::newRow("a scale out of range")
            << QStringList{QStringLiteral("--scale"), QStringLiteral("0")} << false << 1 << QStringLiteral("--scale");
        QTest::newRow("a scale that is no number")
            << QStringList{QStringLiteral("--scale"), QStringLiteral("big")} << false << 1 << QStringLiteral("--scale");
        // Nobody is there to close a message box in a measuring run; a module of another build
        // is not looked for elsewhere.
        QTest::newRow("no app beside the program")
            << QStringList{QStringLiteral("--scale"), QStringLiteral("1"), QStringLiteral("--quit-after-first-paint")} << true
            << 1 << QStringLiteral("the app cannot be loaded");
        QTest::newRow("the app up to the login screen")
            << QStringList{QStringLiteral("--scale"), QStringLiteral("1"), QStringLiteral("--quit-after-first-paint")} << false
            << 0 << QStringLiteral("login-ready");
    }
    void eachWayThroughTheStartEnds()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, alone);
        QFETCH(int, code);
        QFETCH(QString, output);
        QTemporaryDir home;
        QTemporaryDir folder;
        QVERIFY(home.isValid() && folder.isValid());
        QString executable = program();
        if (alone) {
            executable = folder.filePath(QStringLiteral("lintra-teacher"));
            QVERIFY(QFile::copy(program(), executable));
        }
        const Run r = run(executable, arguments, home.path());
        QVERIFY2(r.finished, qPrintable(r.out + r.err));
        QCOMPARE(r.code, code);
        QVERIFY2(r.out.contains(output) || r.err.contains(output), qPrintable(r.out + r.err));
        if (output == QStringLiteral("login-ready")) {
            // The start-up window's frame first, then the login screen's.
            const qsizetype first = r.out.indexOf(QStringLiteral("first-paint "));
            QVERIFY2(first >= 0 && first < r.out.indexOf(QStringLiteral("login-ready ")), qPrintable(r.out));
        }
    }
};

LINTRA_TEST_MAIN(TestLauncher)
#include "TestLauncher.moc"
