#include "platform/InvocationService.h"
#include "platform/desktop/SingleInstance.h"
#include "start/Launch.h"
#include "support/TestMain.h"

#include <QLocalSocket>
#include <QSignalSpy>
#include <QUuid>
#include <QtTest>

#include <cstring>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

// One app per user: a second start hands its link over the local socket; what the running
// app was handed before anyone listened waits for the first listener.
class TestSingleInstance : public QObject {
    Q_OBJECT
    static QString uniqueName() { return QStringLiteral("lintra-test-") + QUuid::createUuid().toString(QUuid::Id128).left(12); }
    // A later start hands `arguments` over from the event loop (the running app answers there):
    // they arrive at `received`, alone.
    static void handOverArrivesAlone(const QString& name, QSignalSpy& received, const QStringList& arguments)
    {
        SingleInstance next(name);
        bool handed = false;
        QTimer::singleShot(0, [&] { handed = next.handOver(arguments); });
        QTRY_VERIFY(handed);
        QTRY_COMPARE(received.size(), 1);
        QCOMPARE(received.first().first().toStringList(), arguments);
    }

private slots:
    void aSecondStartHandsItsLinkToTheFirst()
    {
        const QString name = uniqueName();
        SingleInstance first(name);
        SingleInstance second(name);
        QVERIFY(!first.handOver({QStringLiteral("zovazadudozurirezad://x?a")}));  // nobody runs yet
        QVERIFY(first.listen());
        QSignalSpy received(&first, &SingleInstance::argumentsReceived);
        const QStringList link{QStringLiteral("zovazadudozurirezad://127.0.0.1?%7B%22source%22:%22news%22,%22newsId%22:1%7D")};
        // The hand-over waits for the running app, which answers in its event loop: run it
        // from there.
        bool handed = false;
        QTimer::singleShot(0, [&] { handed = second.handOver(link); });
        QTRY_COMPARE(received.size(), 1);
        QVERIFY(handed);
        QCOMPARE(received.first().first().toStringList(), link);
    }

    // Bytes that are not a hand-over, or too many, deliver nothing and leave the app listening.
    void garbageIsDropped_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("not a list") << QByteArray("\x00\x00\x00\x05hello", 9);
        QTest::newRow("too long") << QByteArray(SingleInstance::MAX_BYTES + 10, 'x');
    }
    void garbageIsDropped()
    {
        QFETCH(QByteArray, bytes);
        const QString name = uniqueName();
        SingleInstance running(name);
        QVERIFY(running.listen());
        QSignalSpy received(&running, &SingleInstance::argumentsReceived);
        QLocalSocket socket;
        socket.connectToServer(name);
        QVERIFY(socket.waitForConnected(2000));
        socket.write(bytes);
        socket.flush();
        QTRY_VERIFY(socket.bytesToWrite() == 0 || socket.state() != QLocalSocket::ConnectedState);
        socket.disconnectFromServer();
        // A proper hand-over afterwards still arrives, and alone.
        handOverArrivesAlone(name, received, {QStringLiteral("after")});
    }

    // Before it paints anything, a start asks whether an app answers on the socket: only then
    // does it show no window of its own. The question hands nothing over.
    void theStartProbeSeesOnlyAListeningApp()
    {
        const QString name = uniqueName();
        QVERIFY(!Launch::instanceAnswers(name));  // nobody ran
        {
            SingleInstance running(name);
            QVERIFY(running.listen());
            QSignalSpy received(&running, &SingleInstance::argumentsReceived);
            QVERIFY(Launch::instanceAnswers(name));
            handOverArrivesAlone(name, received, {QStringLiteral("after")});
            if (QTest::currentTestFailed())
                return;
        }
        QVERIFY(!Launch::instanceAnswers(name));  // it ended and took its socket

        // A socket an app left behind when it was killed refuses.
        const QByteArray path = QFile::encodeName(QDir::cleanPath(QDir::tempPath()) + QLatin1Char('/') + name);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        QVERIFY(fd >= 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
        QCOMPARE(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
        ::close(fd);
        QVERIFY(QFileInfo::exists(QString::fromLocal8Bit(path)));
        QVERIFY(!Launch::instanceAnswers(name));
        // The app started next takes the place over.
        SingleInstance after(name);
        QVERIFY(after.listen());
        QVERIFY(Launch::instanceAnswers(name));
    }

    void anEarlyInvocationWaitsForTheFirstHandler()
    {
        InvocationService links;
        links.invoke({QStringLiteral("one")});
        links.invoke({QStringLiteral("two")});  // the latest is kept
        QVERIFY(links.hasPending());
        QStringList got;
        {
            QObject screen;
            links.setHandler(&screen, [&](const QStringList& a) { got << a; });
            QCOMPARE(got, QStringList{QStringLiteral("two")});
            links.invoke({QStringLiteral("three")});
            QCOMPARE(got, (QStringList{QStringLiteral("two"), QStringLiteral("three")}));
        }
        // The screen has gone: the next one waits again.
        links.invoke({QStringLiteral("four")});
        QVERIFY(links.hasPending());
        QCOMPARE(got.size(), 2);
    }
};

LINTRA_TEST_MAIN(TestSingleInstance)
#include "TestSingleInstance.moc"
