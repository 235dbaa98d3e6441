/*
 * Runs fetches through the shared doodle fetcher against a loopback server and counts how often
 * the callbacks run. Each test starts the server first, because its base address goes into the
 * sandbox's application folder, and loads AppConfig before the first fetch. The callbacks write to
 * locals of the test by reference, so a test waits for them or ends the fetch before it returns.
 */
#include "core/config/AppConfig.h"
#include "doodle/DoodleServices.h"
#include "support/Sandbox.h"
#include "support/SuiteMain.h"
#include "support/LoopbackServer.h"

#include <QtTest>

// The fetcher the players use outside tests: the server's hosts only, one ending per fetch.
class TestDoodleServices : public QObject {
    Q_OBJECT
private slots:
    void fetchesFromTheServersHostsOnly();
    void aCancelledFetchEndsWithNothing();
};

void TestDoodleServices::fetchesFromTheServersHostsOnly()
{
    TestServer server;
    QVERIFY(server.start());
    Sandbox box;
    box.makeApplicationFolder(server.baseUrl());
    QVERIFY(AppConfig::loadNow());
    server.serveFile("works/w.xml", "<work/>", 200, "text/xml");
    struct Ending {
        int calls = 0;
        std::optional<QByteArray> bytes;
    };
    // The returned handle has to be kept by the caller: dropping it ends the fetch without a
    // callback.
    auto get = [](const QString& url, Ending& e) {
        return doodle::Services::fetcher().get(url, 1024, [&e](std::optional<QByteArray> bytes, const QString&) {
            ++e.calls;
            e.bytes = std::move(bytes);
        });
    };
    Ending ours, other, local, big;
    auto a = get(server.baseUrl() + "works/w.xml", ours);
    // The same server under another host name, so only the host text can make this fetch end
    // without bytes.
    auto b = get(QString(server.baseUrl()).replace("127.0.0.1", "localhost") + "works/w.xml", other);
    auto c = get("file:///etc/hostname", local);
    // 4096 bytes against the limit of 1024: the reply is a 200, yet no bytes are handed over.
    server.serveFile("works/big.xml", QByteArray(4096, 'x'), 200, "text/xml");
    auto d = get(server.baseUrl() + "works/big.xml", big);
    // Every ending comes after the call returned.
    QCOMPARE(ours.calls + other.calls + local.calls + big.calls, 0);
    QVERIFY(QTest::qWaitFor([&] { return ours.calls && other.calls && local.calls && big.calls; }, 5000));
    QCOMPARE(ours.bytes, std::optional<QByteArray>("<work/>"));
    QVERIFY(!other.bytes && !local.bytes && !big.bytes);
    // Gives a second callback time to show up, which would push the sum above 4.
    QTest::qWait(50);
    QCOMPARE(ours.calls + other.calls + local.calls + big.calls, 4);
}

void TestDoodleServices::aCancelledFetchEndsWithNothing()
{
    TestServer server;
    QVERIFY(server.start());
    Sandbox box;
    box.makeApplicationFolder(server.baseUrl());
    QVERIFY(AppConfig::loadNow());
    server.serveFile("works/w.xml", "<work/>", 200, "text/xml");
    int calls = 0;
    auto fetch = doodle::Services::fetcher().get(server.baseUrl() + "works/w.xml", 1024, [&](auto, const QString&) { ++calls; });
    fetch.reset();
    // A refusal also reports later rather than inside get(), so a cancel() straight after the call
    // still silences it.
    auto refused = doodle::Services::fetcher().get("http://elsewhere.test/x", 1024, [&](auto, const QString&) { ++calls; });
    refused->cancel();
    QTest::qWait(300);
    QCOMPARE(calls, 0);
}

LINTRA_TEST_MAIN(TestDoodleServices)
#include "TestDoodleServices.moc"
