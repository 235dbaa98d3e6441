/*
 * Runs the real DesktopPushService against a demo server in another process, so that registering,
 * tagging, polling and holding back a notification are checked over HTTP. For each test function
 * init() starts a new server and sets origin; signedInDevice() registers a device there, and
 * send() posts a notification and returns the answer, whose "sent" is the number of devices it
 * goes to. The service's requests run on the event loop, so the tests wait for that number before
 * they look at the signals. The table test of parsePoll() uses neither, as it checks the static
 * parser alone.
 */
#include "platform/desktop/DesktopPushService.h"
#include "support/SuiteMain.h"
#include "tools/DevServerProcess.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QSignalSpy>
#include <QTcpServer>

// The desktop push service against the demo server's push, each in its own process as
// scripts/run starts them.
class TestDesktopPush : public QObject {
    Q_OBJECT
    QProcess server;
    QNetworkAccessManager net;
    QString origin;

    // POST /push/send; the answer's object (empty when it did not come).
    QJsonObject send(const QJsonObject& request, int* status = nullptr)
    {
        QNetworkRequest req(QUrl(origin + QStringLiteral("/push/send")));
        req.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
        // A request that stalls is aborted after ten seconds, and an aborted reply emits finished
        // too, so the loop below always ends.
        req.setTransferTimeout(10000);
        QNetworkReply* r = net.post(req, QJsonDocument(request).toJson());
        // The local event loop blocks the caller but still lets the push service's own requests go
        // on meanwhile.
        QEventLoop loop;
        connect(r, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
        // Without an HTTP answer the attribute is missing and the status becomes 0.
        if (status)
            *status = r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const QJsonObject out = QJsonDocument::fromJson(r->readAll()).object();
        r->deleteLater();
        return out;
    }

    static QJsonObject notification(const QString& text, const QJsonValue& teacherId)
    {
        return {{QStringLiteral("text"), text},
                {QStringLiteral("teacherId"), teacherId},
                {QStringLiteral("data"),
                 QJsonObject{{QStringLiteral("source"), QStringLiteral("news")}, {QStringLiteral("newsId"), 77}}}};
    }

    // A device registered, tagged as teacher 501 of centre 31 and subscribed.
    std::unique_ptr<DesktopPushService> signedInDevice()
    {
        auto push = std::make_unique<DesktopPushService>();
        push->setOrigin(QUrl(origin));
        QSignalSpy ids(push.get(), &PushService::idsAvailable);
        push->initialise(QStringLiteral("0b7c3d9e-6f1a-4c2b-9d8e-1f2a3b4c5d6e"));
        push->registerDevice();
        // The ids must have been announced by the time registerDevice() returns, since no wait
        // stands in between. Otherwise the caller gets null and its QVERIFY ends the test.
        if (ids.size() != 1 || ids.first().at(1).toString().isEmpty())
            return nullptr;
        // The tag is the text "501" while the tests address the number 501; the two have to match
        // on the server.
        push->sendTags(
            {{QStringLiteral("centreId"), QStringLiteral("31")}, {QStringLiteral("teacherId"), QStringLiteral("501")}});
        push->setSubscription(true);
        return push;
    }

private slots:
    void init()
    {
        const auto started = startDevServer(server);
        QVERIFY2(started, qPrintable(server.errorString()));
        origin = *started;
    }
    void cleanup()
    {
        // The next init() starts the same QProcess again, so the old process must have ended by
        // then.
        server.terminate();
        QVERIFY(server.waitForFinished(5000));
        // Drops kept-alive connections to the server that has just ended.
        net.clearConnectionCache();
    }

    void aNotificationForTheTeacherArrivesWhileInUse()
    {
        auto push = signedInDevice();
        QVERIFY(push);
        push->applicationStateChanged(Qt::ApplicationActive);
        // The spy is in place before the first send, so an early arrival is not missed.
        QSignalSpy received(push.get(), &PushService::notificationReceived);

        // The device's state reaches the server in its own request: send until it counts it.
        QTRY_COMPARE_WITH_TIMEOUT(send(notification(QStringLiteral("New class news"), 501)).value(QStringLiteral("sent")).toInt(),
                                  1, 10000);
        // A "sent" of 1 tells that the server took the notification for the device; it arrives
        // later, with a poll. The macro above sends again on each try, so more than one may come,
        // and the check is for at least one.
        QTRY_VERIFY_WITH_TIMEOUT(!received.isEmpty(), 10000);
        const auto push0 = received.first().first().value<ReceivedPush>();
        QCOMPARE(push0.text, QStringLiteral("New class news"));
        QVERIFY(push0.appActive);
        QCOMPARE(push0.data.value(QStringLiteral("newsId")).toInt(), 77);
        QCOMPARE(push0.data.value(QStringLiteral("source")).toString(), QStringLiteral("news"));

        // Another teacher's notification is not sent to this device.
        QCOMPARE(send(notification(QStringLiteral("not mine"), QStringLiteral("502"))).value(QStringLiteral("sent")).toInt(), 0);
    }

    void oneArrivingInTheBackgroundIsOpenedWhenTheAppComesForward()
    {
        auto push = signedInDevice();
        QVERIFY(push);
        push->applicationStateChanged(Qt::ApplicationInactive);
        QSignalSpy received(push.get(), &PushService::notificationReceived);
        QTRY_COMPARE_WITH_TIMEOUT(send(notification(QStringLiteral("first"), 501)).value(QStringLiteral("sent")).toInt(), 1,
                                  10000);
        // Waiting for the held notification comes first: the empty spy after it then shows that it
        // arrived and was kept back, not that it is still on its way.
        QTRY_VERIFY_WITH_TIMEOUT(push->holdsNotification(), 10000);
        QVERIFY(received.isEmpty());

        // Coming forward emits the held notification within this call, so the spy is read without
        // a wait. Its appActive is false although the app is active by now, which tells an opened
        // notification from one that came during use.
        push->applicationStateChanged(Qt::ApplicationActive);
        QCOMPARE(received.size(), 1);
        const auto opened = received.first().first().value<ReceivedPush>();
        QVERIFY(!opened.appActive);
        QVERIFY(!push->holdsNotification());
    }

    // A restarted server has forgotten the device: its first poll is refused as unknown, and
    // the device tells its state again instead of being refused for ever.
    void aRestartedServerLearnsTheDeviceAgain()
    {
        auto push = signedInDevice();
        QVERIFY(push);
        push->applicationStateChanged(Qt::ApplicationActive);
        QTRY_COMPARE_WITH_TIMEOUT(send(notification(QStringLiteral("before"), 501)).value(QStringLiteral("sent")).toInt(), 1,
                                  10000);

        server.terminate();
        QVERIFY(server.waitForFinished(5000));
        net.clearConnectionCache();
        const auto restarted = startDevServer(server);
        QVERIFY2(restarted, qPrintable(server.errorString()));
        origin = *restarted;
        // The new server listens on a port probed afresh, so the device has to be told the new
        // origin.
        push->setOrigin(QUrl(origin));

        QSignalSpy received(push.get(), &PushService::notificationReceived);
        // Allows 20 s instead of 10, as the refused poll and the renewed registration come before
        // the count can reach 1.
        QTRY_COMPARE_WITH_TIMEOUT(send(notification(QStringLiteral("after"), 501)).value(QStringLiteral("sent")).toInt(), 1,
                                  20000);
        QTRY_VERIFY_WITH_TIMEOUT(!received.isEmpty(), 10000);
        QCOMPARE(received.last().first().value<ReceivedPush>().text, QStringLiteral("after"));
    }

    void switchedOffTheDeviceGetsNothing()
    {
        auto push = signedInDevice();
        QVERIFY(push);
        QTRY_COMPARE_WITH_TIMEOUT(send(notification(QStringLiteral("on"), 501)).value(QStringLiteral("sent")).toInt(), 1, 10000);
        push->setSubscription(false);
        // The change reaches the server in a request of its own, so the first tries may still
        // count 1.
        QTRY_COMPARE_WITH_TIMEOUT(send(notification(QStringLiteral("off"), 501)).value(QStringLiteral("sent")).toInt(), 0, 10000);
    }

    void badSendsAreRefused()
    {
        int status = 0;
        // The text is a number where a string is needed.
        const QJsonObject answer = send(QJsonObject{{QStringLiteral("text"), 5}}, &status);
        QCOMPARE(status, 400);
        QVERIFY(!answer.value(QStringLiteral("error")).toString().isEmpty());
    }

    void pollAnswersOfAnotherShapeAreRefused_data()
    {
        QTest::addColumn<QByteArray>("body");
        // An empty list is a good answer with 0 entries and must stay apart from a refused one. So
        // has_value() is compared with count >= 0, and the size is checked just for accepted
        // bodies.
        QTest::addColumn<int>("count");  // -1: refused
        QTest::newRow("empty list") << QByteArray(R"({"notifications":[]})") << 0;
        QTest::newRow("one") << QByteArray(R"({"notifications":[{"text":"t","data":{"source":"news"}}]})") << 1;
        QTest::newRow("not json") << QByteArray("<html>") << -1;
        QTest::newRow("no list") << QByteArray(R"({"notifications":{}})") << -1;
        QTest::newRow("entry without data") << QByteArray(R"({"notifications":[{"text":"t"}]})") << -1;
        QTest::newRow("text not text") << QByteArray(R"({"notifications":[{"text":1,"data":{}}]})") << -1;
        QTest::newRow("entry not object") << QByteArray(R"({"notifications":[3]})") << -1;
    }
    void pollAnswersOfAnotherShapeAreRefused()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, count);
        const auto got = DesktopPushService::parsePoll(body);
        QCOMPARE(got.has_value(), count >= 0);
        if (got)
            QCOMPARE(int(got->size()), count);
    }
};

LINTRA_TEST_MAIN(TestDesktopPush)
#include "TestDesktopPush.moc"
