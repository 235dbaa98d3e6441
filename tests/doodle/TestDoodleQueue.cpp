/*
 * Checks the load queue behind ScribbetLoader by watching which requests the fake fetcher holds.
 * Loaders carry a name, and pausing, resuming and cleaning pick them by it, which lets a content
 * handle its own loads and leave others alone. The queue is reached through static calls, so a
 * test makes its PlayerFakes, calls init and then appends. In the fetcher, open counts requests
 * still waiting, while asked also counts those already answered. Themes load in two stages, first
 * the list and then the file of each theme.
 */
#include "doodle/DoodleTestSupport.h"
#include "doodle/ScribbetContent.h"
#include "support/SuiteMain.h"

using namespace orvuDoodlePlay;

namespace {

QueueLoader* picture(const QString& name, int i)
{
    return new QueueLoader(LoadKind::Picture, kHost + QString("p%1.png").arg(i), name, true);
}

// The address is built from the name, so a name listed twice gives two themes with the same
// address, which themeLookups makes use of.
QByteArray themeList(const QStringList& names)
{
    QByteArray xml = "<themes>";
    for (const QString& n : names)
        xml += "<theme><name>" + n.toUtf8() + "</name><xmlpath>" + kHost.toUtf8() + "themes/" + n.toUtf8() +
               ".xml</xmlpath></theme>";
    return xml + "</themes>";
}

QByteArray themeXml(const QString& path) { return "<r><theme><path>" + path.toUtf8() + "</path></theme></r>"; }

}  // namespace

class TestDoodleQueue : public QObject {
    Q_OBJECT
private slots:
    void atMostTheConnectionsLoadAtOnce();
    void pauseResumeAndCleanByName();
    void resumeByTypeAndPauseExcept();
    void initOnAQueueResumesIt();
    void contentsGetNamesOfTheirOwn();
    void themesLoadOnceAndKeepOtherLoads();
    void themeLookups();
    void aFailedThemeListIsReported();
    void withoutAQueueAppendFails();
};

void TestDoodleQueue::atMostTheConnectionsLoadAtOnce()
{
    PlayerFakes fakes;
    ScribbetLoader::init();
    // 25 loaders meet the default limit of 20 connections: p0 to p19 start and five wait.
    for (int i = 0; i < 25; ++i)
        QVERIFY(ScribbetLoader::append(picture("eblog-1", i)));
    QCOMPARE(fakes.fetcher.open(), 20);
    QCOMPARE(ScribbetLoader::queue()->loadingCount(), 20);
    // Each finished load lets the next waiting one start; finished loaders leave the queue.
    fakes.fetcher.answer(kHost + "p0.png", pngOf(QSize(4, 4), Qt::red));
    // A failure frees its connection just as an answer does: p20 and p21 have started, so 20 are
    // open again. Of the 25 loaders only p0 has left, which gives 24.
    fakes.fetcher.fail(kHost + "p1.png");
    QCOMPARE(fakes.fetcher.open(), 20);
    QCOMPARE(fakes.fetcher.asked(kHost + "p21.png"), 1);
    QCOMPARE(ScribbetLoader::loadersCount(), 24);  // the failed one stays, skipped
}

void TestDoodleQueue::pauseResumeAndCleanByName()
{
    PlayerFakes fakes;
    // Two connections for three loaders, so p2 can't start until one of a's loads makes room.
    ScribbetLoader::init(2);
    ScribbetLoader::append(picture("a-1", 0));
    ScribbetLoader::append(picture("a-1", 1));
    ScribbetLoader::append(picture("b-2", 2));
    QCOMPARE(fakes.fetcher.open(), 2);
    // Pausing a's loads drops their requests and lets b's load go on (paused loaders are skipped).
    ScribbetLoader::pauseByName("a-1");
    QCOMPARE(fakes.fetcher.open(kHost + "p0.png"), 0);
    QCOMPARE(fakes.fetcher.open(kHost + "p2.png"), 1);
    for (QueueLoader* l : ScribbetLoader::getChildrenByName("a-1"))
        QCOMPARE(l->status(), LoadStatus::Paused);
    // p2 holds one connection, so the other goes to p0, which is requested afresh.
    ScribbetLoader::resumeByName("a-1");
    QCOMPARE(fakes.fetcher.open(kHost + "p0.png"), 1);
    // A name nobody carries changes nothing; a's name takes only a's loaders away.
    ScribbetLoader::cleanByName("nobody-0");
    QCOMPARE(ScribbetLoader::loadersCount(), 3);
    ScribbetLoader::cleanByName("a-1");
    QCOMPARE(ScribbetLoader::loadersCount(), 1);
    QCOMPARE(ScribbetLoader::getChildrenByName("b-2").size(), size_t(1));
}

void TestDoodleQueue::resumeByTypeAndPauseExcept()
{
    PlayerFakes fakes;
    ScribbetLoader::init();
    // The names share parts on purpose: two have the same type, and eblog-3 and ebook-3 have the
    // same number. resumeByType goes by the beginning, pauseExcept by the whole name.
    ScribbetLoader::append(picture("eblog-3", 0));
    ScribbetLoader::append(picture("eblog-12", 1));
    ScribbetLoader::append(picture("ebook-3", 2));
    ScribbetLoader::pauseLoaders();
    ScribbetLoader::resumeByType("eblog");
    auto status = [](const QString& name) { return ScribbetLoader::getChildrenByName(name).front()->status(); };
    QCOMPARE(status("eblog-3"), LoadStatus::Loading);
    QCOMPARE(status("eblog-12"), LoadStatus::Loading);
    QCOMPARE(status("ebook-3"), LoadStatus::Paused);
    // This does two things: it pauses the other loaders and also starts the named one, which was
    // paused until now.
    ScribbetLoader::pauseExcept("ebook-3");
    QCOMPARE(status("eblog-3"), LoadStatus::Paused);
    QCOMPARE(status("eblog-12"), LoadStatus::Paused);
    QCOMPARE(status("ebook-3"), LoadStatus::Loading);
}

void TestDoodleQueue::initOnAQueueResumesIt()
{
    PlayerFakes fakes;
    ScribbetLoader::init(3);
    ScribbetLoader::pause();
    ScribbetLoader::append(picture("x-1", 0));
    QCOMPARE(fakes.fetcher.open(), 0);
    LoadQueue* queue = ScribbetLoader::queue();
    // On an existing queue the argument is ignored, so the limit stays 3. The call just resumes,
    // and the loader accepted during the pause gets its request.
    ScribbetLoader::init(20);
    QCOMPARE(ScribbetLoader::queue(), queue);
    QCOMPARE(queue->maxConnections(), 3);
    QCOMPARE(fakes.fetcher.open(), 1);
}

void TestDoodleQueue::contentsGetNamesOfTheirOwn()
{
    PlayerFakes fakes;
    ScribbetLoader::init();
    // Two contents started while the queue holds as many loaders: each keeps its loads to itself.
    ScribbetContent a(nullptr, kHost + "a.xml", kHost, "eblog");
    ScribbetContent b(nullptr, kHost + "b.xml", kHost, "eblog");
    a.init();
    ScribbetLoader::cleanByName(a.loaderName());  // the queue is back to the count it had for a
    b.init();
    QVERIFY(a.loaderName().startsWith("eblog-"));
    QVERIFY(b.loaderName().startsWith("eblog-"));
    // Names made from the queue's count would be equal here, as both contents started at the same
    // count. Pausing or cleaning a would then hit b's loads too.
    QVERIFY(a.loaderName() != b.loaderName());
    // a's loader was cleaned away above, so it needs a new one before there is anything to pause.
    a.init();
    a.pause();
    QCOMPARE(ScribbetLoader::getChildrenByName(b.loaderName()).front()->status(), LoadStatus::Loading);
}

void TestDoodleQueue::themesLoadOnceAndKeepOtherLoads()
{
    PlayerFakes fakes;
    // The file has to be there before loadThemes, since Shapes::shapes() must be set once the
    // themes are complete.
    fakes.writeAppFile("Graphics/shapes", shapesFile());
    Constant::setContentHost("http://works.test");
    ScribbetLoader::init();
    int completes = 0;
    QObject ctx;
    ScribbetLoader::eventDispatcher().listen<ScribbetLoaderEvent>(ScribbetLoaderEvent::THEMES_COMPLETE, &ctx,
                                                                  [&](const auto&) { ++completes; });
    QVERIFY(ScribbetLoader::loadThemes());
    QCOMPARE(fakes.fetcher.asked(Constant::GLOBAL_THEME_URL()), 1);
    // A content's load that waits in the queue meanwhile.
    ScribbetLoader::append(picture("eblog-0", 9));
    fakes.fetcher.answer(Constant::GLOBAL_THEME_URL(), themeList({"sea", "farm"}));
    fakes.fetcher.answer(kHost + "themes/sea.xml", themeXml("http://works.test/sea/"));
    // A theme whose file fails still counts as done: completion arrives, farm stays in the list
    // and its cloudPath is left unset.
    fakes.fetcher.fail(kHost + "themes/farm.xml");
    QVERIFY(QTest::qWaitFor([&] { return completes == 1; }, 2000));
    QVERIFY(ScribbetLoader::themesLoaded());
    // cloudPath is optional, and the fallback text makes a missing path differ from one that was
    // read.
    QCOMPARE(ScribbetLoader::getTheme("sea")->cloudPath.value_or("unset"), QString("http://works.test/sea/"));
    QVERIFY(!ScribbetLoader::getTheme("farm")->cloudPath);
    QVERIFY(Shapes::shapes());
    // The themes' completion takes away only their own loaders.
    QCOMPARE(ScribbetLoader::getChildrenByName("eblog-0").size(), size_t(1));
    QCOMPARE(fakes.fetcher.open(kHost + "p9.png"), 1);
    // Loading again returns true without a new request. The wait below gives a second
    // THEMES_COMPLETE the time to show up, so that completes staying at 1 proves something.
    QVERIFY(ScribbetLoader::loadThemes());
    QCOMPARE(fakes.fetcher.asked(Constant::GLOBAL_THEME_URL()), 1);
    QTest::qWait(20);
    QCOMPARE(completes, 1);
}

void TestDoodleQueue::themeLookups()
{
    PlayerFakes fakes;
    ScribbetLoader::init();
    QVERIFY(!ScribbetLoader::getTheme("sea"));
    ScribbetLoader::loadThemes();
    fakes.fetcher.answer(Constant::GLOBAL_THEME_URL(), themeList({"sea", "sea", "farm"}));
    QVERIFY(ScribbetLoader::getTheme("sea"));
    // Of two themes with one name the first in the list is found; comparing addresses tells them
    // apart where the names can't.
    QCOMPARE(ScribbetLoader::getTheme("sea"), &ScribbetLoader::themes()->front());
    QVERIFY(!ScribbetLoader::getTheme("moon"));
    // The first "sea" takes the first answer; an empty path is an empty cloud path.
    fakes.fetcher.answer(kHost + "themes/sea.xml", themeXml(""));
    QCOMPARE(ScribbetLoader::getTheme("sea")->cloudPath.value_or("unset"), QString());
}

void TestDoodleQueue::aFailedThemeListIsReported()
{
    PlayerFakes fakes;
    ScribbetLoader::init();
    QStringList messages;
    QObject ctx;
    ScribbetLoader::eventDispatcher().listen<ScribbetLoaderEvent>(ScribbetLoaderEvent::LOAD_ERROR, &ctx,
                                                                  [&](const ScribbetLoaderEvent& e) {
                                                                      // The shapes file is missing here too; only the list's errors count.
                                                                      if (e.message.startsWith("Global Theme Error:"))
                                                                          messages << e.message;
                                                                  });
    ScribbetLoader::loadThemes();
    fakes.fetcher.fail(Constant::GLOBAL_THEME_URL());
    // There is no wait before this check: the error is reported inside fail.
    QCOMPARE(messages.size(), 1);
    QVERIFY(!ScribbetLoader::themesLoaded());
    QVERIFY(!ScribbetLoader::getTheme("sea"));
    // A malformed list (an entity declaration here) fails the same way.
    QTest::qWait(10);
    // A failed list doesn't block another try: the address is requested again and can be answered.
    ScribbetLoader::loadThemes();
    fakes.fetcher.answer(Constant::GLOBAL_THEME_URL(), "<!DOCTYPE t [<!ENTITY a \"x\">]><themes>&a;</themes>");
    QCOMPARE(messages.size(), 2);
}

void TestDoodleQueue::withoutAQueueAppendFails()
{
    PlayerFakes fakes;
    // The tests before this one made queues in the same process, so none of those may be left over
    // here.
    QVERIFY(!ScribbetLoader::append(picture("x-0", 0)));
    // -1 stands for no queue, so it can't be mistaken for a number of loaders.
    QCOMPARE(ScribbetLoader::loadersCount(), -1);
    QVERIFY(!ScribbetLoader::loadThemes());
    // A content started before the queue reports its failure, after init returned.
    ScribbetContent content(nullptr, kHost + "w.xml", kHost, "eblog");
    QStringList results;
    QObject ctx;
    content.listen<ScribbetContentEvent>(ScribbetContentEvent::FAILED, &ctx, [&](const auto& e) { results << e.type(); });
    // The failure comes through the event loop and not inside init, so results is still empty
    // right after the call. qWaitFor runs the loop until it arrives.
    content.init();
    QVERIFY(results.isEmpty());
    QVERIFY(QTest::qWaitFor([&] { return !results.isEmpty(); }, 2000));
    QVERIFY(content.isError());
}

LINTRA_TEST_MAIN(TestDoodleQueue)
#include "TestDoodleQueue.moc"
