#include "platform/InvocationService.h"
#include "platform/desktop/SingleInstance.h"
#include "start/Launch.h"
#include "support/SuiteMain.h"

#include <QDataStream>
#include <QFile>
#include <QLocalSocket>
#include <QRandomGenerator>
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

    // Bytes written to the running app's socket as they are, then the connection closed.
    static void writeRaw(const QString& name, const QByteArray& bytes)
    {
        QLocalSocket socket;
        socket.connectToServer(name);
        QVERIFY(socket.waitForConnected(2000));
        socket.write(bytes);
        socket.flush();
        QTRY_VERIFY(socket.bytesToWrite() == 0 || socket.state() != QLocalSocket::ConnectedState);
        socket.disconnectFromServer();
    }
    // `size` random bytes (drawn from `seed`) whose first four read as the list's count.
    static QByteArray randomWithCount(int size, quint32 seed, quint32 count)
    {
        QByteArray bytes(size, '\0');
        QRandomGenerator generator(seed);
        for (char& c : bytes)
            c = char(generator.bounded(256));
        for (int i = 0; i < 4; ++i)
            bytes[i] = char((count >> (8 * (3 - i))) & 0xFF);
        return bytes;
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
        // Random bytes whose first four read as a count of four billion entries: nothing may be
        // made for them before the bytes are seen to hold them.
        QTest::newRow("random bytes, a count of billions") << randomWithCount(5000, 50, 0xFFFFFFF0u);
        QTest::newRow("a text of two gigabytes") << QByteArray(
            "\x00\x00\x00\x01\x7F\xFF\xFF\xF0"
            "abcd",
            12);
    }

    // A count at the start of random bytes makes no room for that many entries: the bytes are
    // seen not to hold them first. (Qt's own list reading reserved it: here 64 million entries,
    // 1.5 GB of address space, which the process's peak size shows even though none of it is
    // ever touched.)
    void aCountBeyondTheBytesMakesNoRoom()
    {
#ifndef Q_OS_LINUX
        QSKIP("reads the peak size from /proc");
#else
        const auto peakKb = [] {
            QFile status(QStringLiteral("/proc/self/status"));
            if (!status.open(QIODevice::ReadOnly))
                return qint64(-1);
            for (const QByteArray& line : status.readAll().split('\n'))
                if (line.startsWith("VmPeak:"))
                    return line.mid(7).trimmed().split(' ').first().toLongLong();
            return qint64(-1);
        };
        const QString name = uniqueName();
        SingleInstance running(name);
        QVERIFY(running.listen());
        QSignalSpy received(&running, &SingleInstance::argumentsReceived);
        const QByteArray bytes = randomWithCount(5000, 7, 0x04000000u);
        const qint64 before = peakKb();
        QVERIFY(before > 0);
        writeRaw(name, bytes);
        if (QTest::currentTestFailed())
            return;
        handOverArrivesAlone(name, received, {QStringLiteral("after")});  // the bytes were read by then
        const qint64 grown = peakKb() - before;
        QVERIFY2(grown < 256 * 1024, qPrintable(QStringLiteral("the peak size grew by %1 MB").arg(grown / 1024)));
#endif
    }

    // What the running app takes from the socket: a list exactly as a start writes it.
    void readArguments_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("read");
        QTest::addColumn<QStringList>("arguments");
        const auto written = [](const QStringList& list) {
            QByteArray out;
            QDataStream stream(&out, QIODevice::WriteOnly);
            stream << list;
            return out;
        };
        const QStringList link{QStringLiteral("zovazadudozurirezad://x?a"), QString(), QStringLiteral("\u4e2d")};
        QTest::newRow("a link, a null text and a wide character") << written(link) << true << link;
        QTest::newRow("no arguments") << written({}) << true << QStringList();
        QByteArray extra = written({QStringLiteral("a")});
        QTest::newRow("bytes after the list") << extra + "z" << false << QStringList();
        QTest::newRow("count beyond the bytes") << QByteArray("\x00\x00\x00\x03\x00\x00\x00\x00", 8) << false << QStringList();
        QTest::newRow("odd text length") << QByteArray(
                                                "\x00\x00\x00\x01\x00\x00\x00\x01"
                                                "a",
                                                9)
                                         << false << QStringList();
        QTest::newRow("text beyond the bytes") << QByteArray(
                                                      "\x00\x00\x00\x01\x00\x00\x00\x08"
                                                      "ab",
                                                      10)
                                               << false << QStringList();
        QTest::newRow("no count") << QByteArray("\x00\x00", 2) << false << QStringList();
        QTest::newRow("more than a hand-over holds")
            << written({QString(SingleInstance::MAX_BYTES, QLatin1Char('x'))}) << false << QStringList();
    }
    void readArguments()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, read);
        QFETCH(QStringList, arguments);
        const std::optional<QStringList> got = SingleInstance::readArguments(bytes);
        QCOMPARE(got.has_value(), read);
        if (read) {
            QCOMPARE(*got, arguments);
            if (arguments.size() > 1)
                QVERIFY(got->at(1).isNull());  // a null text stays null
        }
    }
    void garbageIsDropped()
    {
        QFETCH(QByteArray, bytes);
        const QString name = uniqueName();
        SingleInstance running(name);
        QVERIFY(running.listen());
        QSignalSpy received(&running, &SingleInstance::argumentsReceived);
        writeRaw(name, bytes);
        if (QTest::currentTestFailed())
            return;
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
