#include "animation/AS2SwfLoader.h"
#include "animation/ByteDownload.h"
#include "support/EndsOnce.h"
#include "support/SwfFixtures.h"
#include "support/SuiteMain.h"
#include "support/LoopbackServer.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Loads `path` from the server with a manual clock and waits for the one ending.
struct Loaded {
    explicit Loaded(TestServer& server, const QString& path, bool loop = true, double w = 0, double h = 0, double x = 0,
                    double y = 0, double scale = 1)
        : loader(server.baseUrl() + path, w, h, x, y, scale, loop),
          ends(loader, {AS2SwfLoaderEvent::LOAD_COMPLETE}, {AS2SwfLoaderEvent::LOAD_ERROR})
    {
        ends.settledWhen([] { return true; });
        loader.setFrameClock(&clock);
        loader.load();
    }
    anim::ManualFrameClock clock;
    AS2SwfLoader loader;
    EndsOnce<AS2SwfLoaderEvent> ends;
};

}  // namespace

class TestAnimationLoader : public QObject {
    Q_OBJECT
private slots:
    void endsOnceForEachKindOfFile_data();
    void endsOnceForEachKindOfFile();
    void silentServerEndsInAnError();
    void missingAttributesRecordIsLoggedAndInserted();
    void cleanUpBeforeTheEndReportsNothing();
    void endLabelsDecideWhereTheAnimationRests_data();
    void endLabelsDecideWhereTheAnimationRests();
    void animateAndStopNeedALoadedFile();
    void sizeStretchesAndScaleCentres();
    void onlyWebAddressesAreFetched_data();
    void onlyWebAddressesAreFetched();
};

void TestAnimationLoader::endsOnceForEachKindOfFile_data()
{
    QTest::addColumn<TestResponse>("response");
    QTest::addColumn<bool>("completes");
    QTest::newRow("current, plain") << TestResponse::raw(swfw::labelledAnimation(10, false)) << true;
    QTest::newRow("current, zlib") << TestResponse::raw(swfw::labelledAnimation(10, true)) << true;
    QTest::newRow("old, zlib") << TestResponse::raw(swfw::labelledAnimation(6, true)) << true;
    QTest::newRow("old, trickled") << TestResponse::raw(swfw::labelledAnimation(7, false)).trickled(4, 5) << true;
    QTest::newRow("not found") << TestResponse::httpError(404) << false;
    QTest::newRow("server error") << TestResponse::httpError(500) << false;
    QTest::newRow("not an animation") << TestResponse::notJson() << false;
    QTest::newRow("cut off") << TestResponse::cutOffAnswer() << false;
    QTest::newRow("malformed body") << TestResponse::raw(swfw::labelledAnimation(10, true).left(100)) << false;
}

void TestAnimationLoader::endsOnceForEachKindOfFile()
{
    QFETCH(TestResponse, response);
    QFETCH(bool, completes);
    TestServer server;
    QVERIFY(server.start());
    server.serveFile("work/anim.swf", response);
    Loaded l(server, "work/anim.swf");
    QVERIFY2(l.ends.wait(), qPrintable(l.ends.why()));
    QCOMPARE(l.ends.completed(), completes);
    QCOMPARE(bool(l.loader.content()->content()), completes);
    if (completes) {
        QCOMPARE(l.loader.content()->content()->currentFrame(), 1);
        QVERIFY(!l.loader.content()->content()->isPlaying());
    }
}

void TestAnimationLoader::silentServerEndsInAnError()
{
    IdleLimitForTest idle(300);
    TestServer server;
    QVERIFY(server.start());
    server.serveFile("work/anim.swf", TestResponse::silence());
    Loaded l(server, "work/anim.swf");
    QVERIFY2(l.ends.wait(), qPrintable(l.ends.why()));
    QVERIFY(l.ends.failed());
}

void TestAnimationLoader::missingAttributesRecordIsLoggedAndInserted()
{
    // Version 9 without a file-attributes record: the search runs out, a line says so, and
    // the file still loads.
    TestServer server;
    QVERIFY(server.start());
    QByteArray v9 = swfw::labelledAnimation(7, false);
    v9[3] = 9;
    server.serveFile("v9.swf", v9);
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^AS2Loader: "));
    Loaded l(server, "v9.swf");
    QVERIFY2(l.ends.wait(), qPrintable(l.ends.why()));
    QVERIFY(l.ends.completed());
    QCOMPARE(l.loader.content()->content()->totalFrames(), 5);
}

void TestAnimationLoader::cleanUpBeforeTheEndReportsNothing()
{
    TestServer server;
    QVERIFY(server.start());
    server.serveFile("slow.swf", TestResponse::raw(swfw::labelledAnimation()).delayed(200));
    server.serveFile("fast.swf", TestResponse::raw(swfw::labelledAnimation()).delayed(400));
    AS2SwfLoader first(server.baseUrl() + "slow.swf", 0, 0, 0, 0, 1);
    QList<QString> firstEvents;
    QObject ctx;
    for (const QString& t : {AS2SwfLoaderEvent::LOAD_COMPLETE, AS2SwfLoaderEvent::LOAD_ERROR})
        first.listen<AS2SwfLoaderEvent>(t, &ctx, [&](const AS2SwfLoaderEvent& e) { firstEvents << e.type(); });
    first.load();
    QTRY_COMPARE_WITH_TIMEOUT(server.hits("slow.swf"), 1, 5000);
    first.cleanUp();
    QVERIFY(!first.content());
    // A later load's ending arrives after the slow answer would have.
    Loaded second(server, "fast.swf");
    QVERIFY2(second.ends.wait(), qPrintable(second.ends.why()));
    QVERIFY(second.ends.completed());
    QVERIFY(firstEvents.isEmpty());
}

void TestAnimationLoader::endLabelsDecideWhereTheAnimationRests_data()
{
    QTest::addColumn<QByteArray>("label");
    QTest::addColumn<bool>("loop");
    QTest::addColumn<int>("ticks");
    QTest::addColumn<int>("frame");
    QTest::addColumn<bool>("playing");
    QTest::newRow("outline, once") << QByteArray("outline") << false << 40 << 19 << false;
    QTest::newRow("stop, once") << QByteArray("stop") << false << 40 << 20 << false;
    QTest::newRow("outline, looping: back at anim") << QByteArray("outline") << true << 19 << 1 << true;
    QTest::newRow("stop, looping: back at anim") << QByteArray("stop") << true << 19 << 1 << true;
    QTest::newRow("stop, looping: plays on") << QByteArray("stop") << true << 22 << 4 << true;
}

void TestAnimationLoader::endLabelsDecideWhereTheAnimationRests()
{
    QFETCH(QByteArray, label);
    QFETCH(bool, loop);
    QFETCH(int, ticks);
    QFETCH(int, frame);
    QFETCH(bool, playing);
    TestServer server;
    QVERIFY(server.start());
    server.serveFile("a.swf", swfw::endLabelAnimation(label.constData(), 20, 30));
    Loaded l(server, "a.swf", loop);
    QVERIFY2(l.ends.wait(), qPrintable(l.ends.why()));
    anim::Clip* clip = l.loader.content()->content();
    l.loader.animate();
    l.loader.animate();  // a second call changes nothing
    l.clock.step(ticks);
    QCOMPARE(clip->currentFrame(), frame);
    QCOMPARE(clip->isPlaying(), playing);
}

void TestAnimationLoader::animateAndStopNeedALoadedFile()
{
    TestServer server;
    QVERIFY(server.start());
    server.serveFile("a.swf", swfw::endLabelAnimation("stop", 20, 30));
    Loaded l(server, "a.swf", false);
    l.loader.animate();  // before the file has arrived: nothing
    l.loader.stop();
    QVERIFY2(l.ends.wait(), qPrintable(l.ends.why()));
    anim::Clip* clip = l.loader.content()->content();
    l.clock.step(3);
    QCOMPARE(clip->currentFrame(), 1);
    l.loader.animate();
    l.clock.step(5);
    QCOMPARE(clip->currentFrame(), 6);
    l.loader.stop();
    QCOMPARE(clip->currentFrame(), 1);
    l.clock.step(30);
    QCOMPARE(clip->currentFrame(), 1);  // the handler went with stop
}

void TestAnimationLoader::sizeStretchesAndScaleCentres()
{
    TestServer server;
    QVERIFY(server.start());
    server.serveFile("a.swf", swfw::labelledAnimation());  // a 100 x 100 stage
    Loaded stretched(server, "a.swf", true, 300, 50, 10, 20, 3);
    Loaded centred(server, "a.swf", true, 300, 0, 10, 20, 0.5);
    QVERIFY2(stretched.ends.wait(), qPrintable(stretched.ends.why()));
    QVERIFY2(centred.ends.wait(), qPrintable(centred.ends.why()));
    AS2Stream* s = stretched.loader.content();
    QCOMPARE(s->pos(), QPointF(10, 20));
    QCOMPARE(s->content()->mapRectToParent(QRectF(0, 0, 100, 100)), QRectF(0, 0, 300, 50));
    AS2Stream* c = centred.loader.content();
    QCOMPARE(c->pos(), QPointF(10, 20));
    QCOMPARE(c->content()->mapRectToParent(QRectF(0, 0, 100, 100)), QRectF(-25, -25, 50, 50));
}

// The players' addresses come from the server: one naming a local file must not make them
// read it.
void TestAnimationLoader::onlyWebAddressesAreFetched_data()
{
    QTest::addColumn<QString>("address");  // %1: a local file holding a whole animation
    QTest::newRow("file address") << QStringLiteral("file://%1");
    QTest::newRow("file address, upper case") << QStringLiteral("FILE://%1");
    QTest::newRow("absolute path") << QStringLiteral("%1");
    QTest::newRow("ftp address") << QStringLiteral("ftp://127.0.0.1%1");
    QTest::newRow("data address") << QStringLiteral("data:application/octet-stream;base64,RldTCg==");
}

void TestAnimationLoader::onlyWebAddressesAreFetched()
{
    QFETCH(QString, address);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString local = folder.filePath(QStringLiteral("anim.swf"));
    {
        QFile file(local);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.write(swfw::labelledAnimation()) > 0);
    }
    int calls = 0;
    std::optional<QByteArray> got;
    QString why;
    bool returned = false;
    anim::ByteDownload download(address.arg(local), 1 << 20, [&](std::optional<QByteArray> bytes, const QString& reason) {
        QVERIFY(returned);  // never inside the call that started it
        ++calls;
        got = std::move(bytes);
        why = reason;
    });
    returned = true;
    QTRY_COMPARE(calls, 1);
    QVERIFY2(!got, "a local file was read");
    QVERIFY(!why.isEmpty());
    QTest::qWait(20);
    QCOMPARE(calls, 1);
}

LINTRA_TEST_MAIN(TestAnimationLoader)
#include "TestAnimationLoader.moc"
