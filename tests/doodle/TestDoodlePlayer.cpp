/*
 * Puts players into a scene and checks what they show after button signals, answered or failed
 * loads, printing and removal. Board prepares what a player needs in a fixed order: fakes, sheet,
 * atlas pointer, queue. Works given as a parsed root with text pages are ready at once, so those
 * tests go on without waiting; tests with a picture or a work file set the timing by when they
 * answer the fetcher. The player counts pages from 1, its content from 0.
 */
#include "doodle/DoodleTestSupport.h"
#include "doodle/OrvuDoodlePlay.h"
#include "players/Button.h"
#include "players/Label.h"
#include "players/Spinner.h"
#include "players/OrvuSpriteBitmap.h"
#include "support/SuiteMain.h"

#include <QGraphicsScene>

using namespace orvuDoodlePlay;

namespace {

// Text pages need no file, so page 1 is up as soon as the player is in the scene. first is raw XML
// that goes into page 1 alone.
std::shared_ptr<const doodle::XmlElement> pages(int n, const QByteArray& first = {})
{
    QByteArray w = "<work><roles><student><name>Mei</name></student></roles><content>";
    for (int i = 0; i < n; ++i)
        w += "<page><text><name>page " + QByteArray::number(i + 1) +
             "</name><x>200</x><y>100</y><width>200</width><size>30</size></text>" + (i == 0 ? first : QByteArray()) + "</page>";
    return doodle::readXml(w + "</content></work>").root;
}

// The sheet, the queue and a scene for one player.
struct Board {
    PlayerFakes fakes;
    orvu::OrvuAssetBase sheet;
    // Declared after sheet and fakes, so it is destroyed before them: the scene deletes the
    // players still in it while both exist.
    QGraphicsScene scene;
    bool ok = false;
    Board()
    {
        // Kept in a flag because a failed QVERIFY here would leave the constructor and not the
        // test.
        ok = loadDoodleSheet(sheet, fakes);
        ScribbetUIAtlas::assetBase = &sheet;
        ScribbetLoader::init();
        scene.setSceneRect(0, 0, 1280, 800);
    }
    // The scene owns the player from here on and deletes it, unless a test takes it out again.
    OrvuDoodlePlay* add(OrvuDoodlePlay* player)
    {
        scene.addItem(player);
        return player;
    }
};

// A disabled button is dimmed too, so both signs have to agree. A null button gives false.
bool enabled(orvu::Button* b) { return b && b->isEnabled() && b->opacity() == 1.0; }
// Null counts as not shown, so a check with !shown passes for a hidden item and also for one that
// was not made.
bool shown(QGraphicsItem* item) { return item && item->isVisible(); }

}  // namespace

class TestDoodlePlayer : public QObject {
    Q_OBJECT
private slots:
    void eblogWrapsAround();
    void bookStopsAtBothEnds_data();
    void bookStopsAtBothEnds();
    void onePageHasNoNavigation();
    void anErrorShowsOnlyThePlaceholder();
    void aWorkThatFailsShowsThePlaceholderAndNoSpinner();
    void buttonsWaitForThePage();
    void printsThePageShown();
    void removalCleansOnce();
    void layoutAtScaleOne();
};

void TestDoodlePlayer::eblogWrapsAround()
{
    Board b;
    QVERIFY(b.ok);
    auto* p = b.add(new OrvuDoodlePlay(pages(5), {}, kHost, "eblog", true, false));
    QCOMPARE(p->pageNo(), 1);
    QVERIFY(!shown(p->startButton()) && !shown(p->endButton()));
    QCOMPARE(p->boardStrip()->opacity(), 0.1);
    // Back from page 1 goes to 5, and forward from 5 goes to 1. Emitting the signal directly skips
    // the button's own enabled state.
    emit p->previousButton()->clicked();
    QCOMPARE(p->pageNo(), 5);
    QCOMPARE(p->currentLabel()->text(), QString("5"));
    QCOMPARE(p->totalLabel()->text(), QString("5"));
    emit p->nextButton()->clicked();
    QCOMPARE(p->pageNo(), 1);
    QVERIFY(enabled(p->previousButton()) && enabled(p->nextButton()));
    // The page shown is the content's page 0.
    QCOMPARE(p->pageArea()->childItems().value(0), static_cast<QGraphicsItem*>(p->content()->page(0)));
}

void TestDoodlePlayer::bookStopsAtBothEnds_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<bool>("back");  // start and previous enabled
    QTest::addColumn<bool>("on");    // next and end enabled
    QTest::newRow("first") << 1 << false << true;
    QTest::newRow("middle") << 3 << true << true;
    QTest::newRow("last") << 5 << true << false;
}

void TestDoodlePlayer::bookStopsAtBothEnds()
{
    QFETCH(int, page);
    QFETCH(bool, back);
    QFETCH(bool, on);
    Board b;
    auto* p = b.add(new OrvuDoodlePlay(pages(5), {}, kHost, "ebook", false, false));
    QVERIFY(shown(p->startButton()) && shown(p->endButton()));
    // This makes page - 1 clicks: for the middle row two, from page 1 to 3.
    for (int i = 1; i < page; ++i)
        emit p->nextButton()->clicked();
    QCOMPARE(p->pageNo(), page);
    QCOMPARE(enabled(p->startButton()), back);
    QCOMPARE(enabled(p->previousButton()), back);
    QCOMPARE(enabled(p->nextButton()), on);
    QCOMPARE(enabled(p->endButton()), on);
    // In the last row this button is disabled by now, but the emitted signal still gets through,
    // and the page has to stay at 5.
    emit p->endButton()->clicked();
    QCOMPARE(p->pageNo(), 5);
    emit p->startButton()->clicked();
    QCOMPARE(p->pageNo(), 1);
}

void TestDoodlePlayer::onePageHasNoNavigation()
{
    Board b;
    auto* silent = b.add(new OrvuDoodlePlay(pages(1), {}, kHost, "eblog"));
    // The items have different types, so the list type is spelled out to let the loop treat them
    // all as QGraphicsItem pointers.
    for (QGraphicsItem* item : std::initializer_list<QGraphicsItem*>{
             silent->boardStrip(), silent->counterPlate(), silent->previousButton(), silent->nextButton(), silent->startButton(),
             silent->endButton(), silent->speakerButton()})
        QVERIFY(!shown(item));
    // A page with a recording offers its replay, and the replay plays it again.
    auto* narrated = b.add(new OrvuDoodlePlay(pages(1, "<soundRec><name>rec1.mp3</name></soundRec>"), {}, kHost + "a/", "eblog"));
    QVERIFY(shown(narrated->speakerButton()) && enabled(narrated->speakerButton()));
    FakeSoundPlayer* sound = b.fakes.lastSound();
    QVERIFY(sound);
    QCOMPARE(sound->loads, QList<QUrl>{QUrl(kHost + "a/rec1.mp3")});
    // Nothing plays until the load has finished, so this call has to come before the first count.
    // The replay then brings plays from 1 to 2.
    sound->finishLoad();
    QCOMPARE(sound->plays, 1);
    emit narrated->speakerButton()->clicked();
    QCOMPARE(sound->plays, 2);
}

void TestDoodlePlayer::anErrorShowsOnlyThePlaceholder()
{
    Board b;
    // The last argument starts the player in its error state. The board is then not built at all,
    // so its accessors give null, and the work's address is not fetched.
    auto* p = b.add(new OrvuDoodlePlay(nullptr, kHost + "w.xml", kHost, "eblog", true, true, 1280, 800, true));
    QVERIFY(!p->spinner());
    QVERIFY(!p->boardStrip() && !p->pageArea());
    QVERIFY(b.fakes.fetcher.requests.empty());
    QCOMPARE(p->childItems().size(), 2);  // the white area and the placeholder with its logo
    QVERIFY(p->childItems().contains(p->content()->setEmptyContent()));
}

void TestDoodlePlayer::aWorkThatFailsShowsThePlaceholderAndNoSpinner()
{
    Board b;
    auto* p = b.add(new OrvuDoodlePlay(nullptr, kHost + "w.xml", kHost, "eblog", true, true));
    QVERIFY(p->isSpinning());
    b.fakes.fetcher.fail(kHost + "w.xml");
    QVERIFY(!p->isSpinning());
    QCOMPARE(p->totalLabel()->text(), QString("0"));
    // Unlike a start in the error state, the failure comes after the board was built, so these
    // parts exist and are hidden.
    QVERIFY(!shown(p->boardStrip()) && !shown(p->counterPlate()) && !shown(p->printButton()) && !shown(p->nextButton()));
    QCOMPARE(p->pageArea()->childItems(), QList<QGraphicsItem*>{p->content()->setEmptyContent()});
}

void TestDoodlePlayer::buttonsWaitForThePage()
{
    Board b;
    // Page 1 needs no file and page 2 waits for b.png, which holds the player between the two
    // pages until the test answers.
    QByteArray w = "<work><content><page><text><name>1</name></text></page><page><graphic><fileName>" + kHost.toUtf8() +
                   "b.png</fileName></graphic></page></content></work>";
    auto* p = b.add(new OrvuDoodlePlay(doodle::readXml(w).root, {}, kHost, "ebook", false, false));
    emit p->nextButton()->clicked();
    QVERIFY(p->isSpinning());
    // All four are off during the load, even start and previous, which come back on once page 2 is
    // there.
    for (orvu::Button* button : {p->startButton(), p->previousButton(), p->nextButton(), p->endButton()})
        QVERIFY(!enabled(button));
    b.fakes.fetcher.answer(kHost + "b.png", pngOf(QSize(8, 8), Qt::blue));
    QVERIFY(!p->isSpinning());
    QCOMPARE(p->pageNo(), 2);
    QVERIFY(enabled(p->previousButton()) && !enabled(p->nextButton()));
}

void TestDoodlePlayer::printsThePageShown()
{
    Board b;
    auto* p = b.add(new OrvuDoodlePlay(pages(2), {}, kHost, "eblog", true, true));
    QVERIFY(shown(p->printButton()));
    // Taken before the click, since printing must leave the page area in its place with its one
    // page still inside.
    const QPointF areaAt = p->pageArea()->scenePos();
    emit p->printButton()->clicked();
    QCOMPARE(b.fakes.printer.pages.size(), 1);
    QCOMPARE(p->pageArea()->scenePos(), areaAt);
    QCOMPARE(p->pageArea()->childItems().size(), 1);
    // Printing off: no button.
    auto* off = b.add(new OrvuDoodlePlay(pages(2), {}, kHost, "eblog", true, false));
    QVERIFY(!shown(off->printButton()));
}

void TestDoodlePlayer::removalCleansOnce()
{
    Board b;
    // slow.png is not answered, so its loader is still in the queue when the player is removed.
    QByteArray w =
        "<work><content><page><graphic><fileName>" + kHost.toUtf8() + "slow.png</fileName></graphic></page></content></work>";
    auto* p = b.add(new OrvuDoodlePlay(doodle::readXml(w).root, {}, kHost, "eblog"));
    const QString name = p->content()->loaderName();
    QCOMPARE(ScribbetLoader::getChildrenByName(name).size(), size_t(1));
    b.scene.removeItem(p);
    QVERIFY(p->isCleaned());
    QVERIFY(ScribbetLoader::getChildrenByName(name).empty());
    QVERIFY(p->childItems().isEmpty());
    // Going back into a scene doesn't rebuild a cleaned player, and the second removal must cope
    // with having nothing left to clean.
    b.scene.addItem(p);
    b.scene.removeItem(p);
    QVERIFY(p->childItems().isEmpty());
    // removeItem gave the ownership back, so the scene won't delete the player.
    delete p;
}

void TestDoodlePlayer::layoutAtScaleOne()
{
    Board b;
    auto* p = b.add(new OrvuDoodlePlay(pages(3), {}, kHost, "ebook", false, false, 1280, 800));
    // 1280 x 800 gives scale 1, so the positions and the font size below are the layout's unscaled
    // numbers.
    QCOMPARE(p->playerScale(), 1.0);
    QCOMPARE(p->counterPlate()->x(), 895.95);
    QCOMPARE(p->endButton()->x(), 1139.95);
    QCOMPARE(p->currentLabel()->format().size, 32);
    QCOMPARE(p->currentLabel()->format().color, QColor(0xFF0000));
    QCOMPARE(p->totalLabel()->format().color, QColor(0x666666));
}

LINTRA_TEST_MAIN(TestDoodlePlayer)
#include "TestDoodlePlayer.moc"
