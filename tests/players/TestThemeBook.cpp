// The theme book: its three descriptions, the page layer and the player, on fake downloads,
// sounds, videos and clock.
#include "players/OrvuBookPlayView.h"
#include "players/Button.h"
#include "players/PageTemplate.h"
#include "players/Spinner.h"
#include "players/ThemeBook.h"
#include "platform/SoundPlayer.h"
#include "animation/Clip.h"
#include "support/fakes/FakeAudio.h"
#include "support/fakes/FakePlayerServices.h"

#include "PlayerTestSupport.h"

#include <QBuffer>

using namespace orvu;
using namespace orvu::book;

namespace {

// Each address has its own prefix, so the addresses in a test's expectations show which base a
// file name was joined to. The work's address is a whole one and is used as it stands.
const QString kBase = QStringLiteral("http://works.test/theme/");
const QString kRec = QStringLiteral("http://works.test/rec/");
const QString kWork = QStringLiteral("http://works.test/work.xml");

// Encodes a 32 x 20 picture in memory, so that a background served by the fake fetcher is a real
// PNG which can be decoded.
QByteArray png(const QColor& c)
{
    QImage image(32, 20, QImage::Format_RGB32);
    image.fill(c);
    QByteArray bytes;
    QBuffer b(&bytes);
    b.open(QIODevice::WriteOnly);
    image.save(&b, "PNG");
    return bytes;
}

// Runs the queued answers of the fakes until nothing more moves.
void pump()
{
    // One answer can lead to the next request: work, then theme, then page description, then the
    // page's files. A single round may therefore not reach the end, while a fixed number cannot
    // hang on events that keep coming. The fake clock stands still here; delays move only through
    // world.clock.advance().
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
}

// Fills the fetcher's map from address to body. Only the theme depends on the page count; the
// work, the three page descriptions and the pictures are served regardless. Tests call this first
// and then overwrite or remove single bodies, which must happen before the player asks for them.
void serveBook(FakeContentFetcher& f, int pages = 3)
{
    // The code "farm" leads to the theme: a player given only the work's address joins it to the
    // theme base and asks for farm.xml. The recording belongs to page 2, so that page has both a
    // narration and a recording to choose from.
    f.bodies[kWork] =
        "<work><info><code>farm</code></info><content>"
        "<page><number>2</number><recording><file>rec2.mp3</file></recording></page>"
        "</content></work>";
    QByteArray theme =
        "<theme><id>7</id><code>farm</code><name>Farm</name><content>"
        "<page number=\"1\"><template>1</template><xmlFile>p1.xml</xmlFile></page>";
    if (pages >= 2)
        theme += "<page number=\"2\"><template>2</template><xmlFile>p2.xml</xmlFile></page>";
    // The delay counts seconds: 3 means 3000 ms on the fake clock.
    if (pages >= 3)
        theme += "<page number=\"3\"><template>1</template><xmlFile>p3.xml</xmlFile><delay>3</delay></page>";
    theme += "</content></theme>";
    f.bodies[kBase + "farm.xml"] = theme;
    // The page's own template number never chooses the template.
    f.bodies[kBase + "p1.xml"] = "<page><template>9</template><background>bg1.png</background><audio>n1.mp3</audio></page>";
    // One video with play type 1, which makes it wait for the page's sound. Its place and size are
    // in page units, which the player scales to its own size.
    f.bodies[kBase + "p2.xml"] =
        "<page><template>2</template><background>bg2.png</background><audio>n2.mp3</audio>"
        "<video><resource>v.flv</resource><loc>100,50</loc><size>320,240</size>"
        "<playType>1</playType></video></page>";
    f.bodies[kBase + "p3.xml"] = "<page><background>bg3.png</background><audio>n3.mp3</audio></page>";
    for (const char* bg : {"bg1.png", "bg2.png", "bg3.png"})
        f.bodies[kBase + bg] = png(Qt::blue);
}

// One player with its sheet, fakes and scene. The struct does not delete the player, so each test
// does. Members are destroyed in reverse order: a player still in the scene goes with the scene,
// before the world whose services it was given.
struct Book {
    Book() : folder(sheetFile(playerSymbols()))
    {
        // The scene's area matches the 640 x 400 that make() gives the player.
        scene.setSceneRect(0, 0, 640, 400);
        ok = loadSheet(sheet);
        // The atlas holds one static pointer, so the last Book built decides the sheet. It points
        // into this object and must not be used for parts after the Book is gone.
        OrvuBookPlayerUIAtlas::assetBase = &sheet;
    }
    // Fills in what the test left open, builds the player and starts recording its events. Loading
    // begins only when the player enters a scene, so a test can still change bodies or add
    // listeners between make() and show().
    OrvuBookPlayView* make(OrvuBookPlayView::Options o = {})
    {
        // Null and empty differ here: a null work address means the test said nothing, while ""
        // means that there is no work. A test that gives a theme address keeps its work address as
        // it is, null or "".
        if (o.workUrl.isNull() && o.themeUrl.isEmpty())
            o.workUrl = kWork;
        if (o.themeBase.isEmpty())
            o.themeBase = kBase;
        // Only a null base is replaced, so "" can be passed to mean no recordings. The theme base
        // above is different: there an empty string is replaced too.
        if (o.recordingBase.isNull())
            o.recordingBase = kRec;
        // At this size page units are halved, as the video box in threePagesPlayInTurn shows.
        o.width = 640;
        o.height = 400;
        player = new OrvuBookPlayView(o, world.services());
        // The listeners are in place before the player enters the scene, so that events sent early
        // in the load are recorded as well. Only these four types are noted; a test that needs
        // another one, such as DECRYPT_PAGE, listens for itself.
        for (const QString& t : {PlayViewEvent::PAGE_LOAD_START, PlayViewEvent::PAGE_LOAD_FAILED,
                                 PlayViewEvent::SOUND_PLAY_COMPLETE, PlayViewEvent::EXIT})
            player->events().listen<PlayViewEvent>(t, &ctx, [this](const PlayViewEvent& e) {
                events << e.type();
                // The message names the address that failed, in some cases followed by the reason.
                // It is kept apart from the event types so that tests can compare it directly.
                if (e.type() == PlayViewEvent::PAGE_LOAD_FAILED)
                    failures << e.message;
            });
        return player;
    }
    // Entering the scene starts the load, and pump() then carries it as far as it gets without the
    // clock moving or a sound ending.
    void show()
    {
        scene.addItem(player);
        pump();
    }
    // Gives the newest sound made for an address, or null if there is none. The pointer is
    // borrowed: a page change may delete the sound, so a test that looks at it later needs a
    // QPointer.
    FakePlayerSound* soundOf(const QString& url) const
    {
        const QList<FakePlayerSound*> s = world.sounds.of(url);
        return s.isEmpty() ? nullptr : s.last();
    }
    // enabled flags of start, previous, next, end, speaker
    QList<bool> controls() const
    {
        return {player->startButton()->isEnabled(), player->previousButton()->isEnabled(), player->nextButton()->isEnabled(),
                player->endButton()->isEnabled(), player->speakerButton()->isEnabled()};
    }
    SheetFolder folder;
    OrvuAssetBase sheet;
    FakePlayerWorld world;
    QGraphicsScene scene;
    OrvuBookPlayView* player = nullptr;
    QObject ctx;
    QStringList events;
    QStringList failures;
    bool ok = false;
};

}  // namespace

// The tests share no members. Each one that needs a player builds its own Book, so requests,
// sounds and clock start afresh; the slots ending in _data supply the rows for the test of the
// same name.
class TestThemeBook : public QObject {
    Q_OBJECT
private slots:
    void themeFormat();
    void recordingsAndPaths();
    void pageFormat_data();
    void pageFormat();
    void threePagesPlayInTurn();
    void onePageBookHasNowhereFurther();
    void pageDescriptionFailureEndsTheSpinner();
    void soundFailureEndsTheSpinner();
    void nonWebAddressIsALoadError();
    void narrationFirstVideosWaitForTheSound();
    void touchableReactsOnce();
    void removalCancelsTimersAndLateResults();
    void stoppingSoundsSparesTheAppsOwn();
    void gbCodedThemeIsDecoded();
    void workOrThemeFailureEndsTheSpinner_data();
    void workOrThemeFailureEndsTheSpinner();
    void themeWithoutPagesEndsTheSpinner();
    void withoutSoundOutputPagesShowAndPlay_data();
    void withoutSoundOutputPagesShowAndPlay();
};

void TestThemeBook::themeFormat()
{
    FakeContentFetcher f;
    // parse() works on a tree that is already read, so the empty fetcher is never needed for an
    // answer.
    Theme theme(kBase, kBase + "t.xml", &f);
    XmlResult two = readWorkXml("<t><content/><content/></t>");
    QVERIFY(two.root);
    QVERIFY(!theme.parse(*two.root));  // exactly one content element
    // The entries are called a and b on purpose: an entry is found by its place inside content,
    // not by its element name. The second leaves out the template number and the file so that the
    // defaults show.
    XmlResult ok = readWorkXml(
        "<t><id>12</id><code>c</code><localSndPath>s/</localSndPath><content>"
        "<a number=\"1\"><template>3</template><xmlFile>x.xml</xmlFile><delay>-2</delay></a>"
        "<b number=\"2\"><templateFile>t.swf</templateFile></b></content></t>");
    // The same Theme is parsed again after a refusal, which must not spoil the next result.
    QVERIFY(theme.parse(*ok.root));
    QCOMPARE(theme.Id, 12);
    QCOMPARE(theme.LocalSoundPath, QString("s/"));
    QCOMPARE(int(theme.Contents.size()), 2);
    QCOMPARE(theme.Contents[0]->Template, 3);
    // A negative delay is kept as read, not raised to zero.
    QCOMPARE(theme.Contents[0]->Delay, -2);
    // The file name in the entry is relative; url() puts the theme base before it.
    QCOMPARE(theme.Contents[0]->url(), kBase + "x.xml");
    QCOMPARE(theme.Contents[1]->PageNum, 2);
    QCOMPARE(theme.Contents[1]->TemplateFile, QString("t.swf"));
    QCOMPARE(theme.Contents[1]->Template, 0);
    // An empty content still completes.
    XmlResult empty = readWorkXml("<t><content></content></t>");
    // Parsing replaces the earlier entries: the two from above are gone, leaving none.
    QVERIFY(theme.parse(*empty.root));
    QCOMPARE(int(theme.Contents.size()), 0);
}

void TestThemeBook::recordingsAndPaths()
{
    FakeContentFetcher f;
    Theme theme(kBase, {}, &f);
    // The entries have to exist before recordings are matched, because matching looks them up by
    // page number and writes the file name into them.
    QVERIFY(theme.parse(*readWorkXml("<t><content><p number=\"1\"/><p number=\"2\"/></content></t>").root));
    // A later entry of the same number wins; an entry without number names page 0.
    theme.matchRecordings(*readWorkXml("<w><content><x><number>2</number><recording><file>a.mp3</file></recording></x>"
                                       "<x><number>2</number><recording><file>b.mp3</file></recording></x>"
                                       "<x><recording><file>c.mp3</file></recording></x></content></w>")
                               .root);
    // c.mp3 was given to page 0, which this theme does not have, so it lands nowhere and page 1
    // stays without a recording.
    QVERIFY(!theme.Contents[0]->hasRecording());
    QCOMPARE(theme.Contents[1]->RecordingFilename, QString("b.mp3"));

    ThemeContent* entry = theme.Contents[1];
    // Nothing was fetched, so the page description is attached by hand. getPaths() takes the
    // background, sound and video names from it, and the recording from the entry itself.
    entry->ContentPage = new Page(&f, entry);
    entry->ContentPage->parse(
        *readWorkXml("<p><background>bg.swf</background><audio>n.mp3</audio>"
                     "<video><resource>v1.flv</resource></video><video><resource>v2.flv</resource></video></p>")
             .root);
    // The order is fixed: background, narration, videos in page order, recording. Each name gets
    // the base of its own kind, so bg.swf becomes g/bg.swf and b.mp3 becomes r/b.mp3.
    QCOMPARE(entry->getPaths("g/", "s/", "v/", "r/"), QStringList({"g/bg.swf", "s/n.mp3", "v/v1.flv", "v/v2.flv", "r/b.mp3"}));
    // No recording base: no recording.
    QCOMPARE(entry->getPaths("g/", "s/", "v/", ""), QStringList({"g/bg.swf", "s/n.mp3", "v/v1.flv", "v/v2.flv"}));
}

void TestThemeBook::pageFormat_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<bool>("narration");
    QTest::addColumn<int>("videos");  // -1: no video list at all
    QTest::newRow("audio") << QByteArray("<p><audio>a.mp3</audio></p>") << true << -1;
    // An audio element without text counts as no narration, just like a missing one.
    QTest::newRow("empty audio") << QByteArray("<p><audio></audio></p>") << false << -1;
    QTest::newRow("no audio") << QByteArray("<p/>") << false << -1;
    // Empty video elements still count: two of them give a list of two.
    QTest::newRow("two videos") << QByteArray("<p><video/><video/></p>") << false << 2;
}

void TestThemeBook::pageFormat()
{
    QFETCH(QByteArray, xml);
    QFETCH(bool, narration);
    QFETCH(int, videos);
    FakeContentFetcher f;
    Page page(&f);
    page.parse(*readWorkXml(xml).root);
    QCOMPARE(page.hasAudio(), narration);
    // Videos is null when the page has no video element, so it must be checked before its size is
    // read. The -1 keeps that case apart from an empty list.
    QCOMPARE(page.Videos ? int(page.Videos->size()) : -1, videos);
}

// Walks through the whole book once. Each page opens the board by a different route: the end of a
// narration, the end of a recording, or the end of a delay.
void TestThemeBook::threePagesPlayInTurn()
{
    Book b;
    QVERIFY(b.ok);
    serveBook(b.world.fetcher);
    b.make();
    b.show();
    // Page 1 shows with its narration; the board is locked until the narration ends.
    QVERIFY(b.player->pageTemplate());
    QVERIFY(!b.player->spinner()->isVisible());
    QCOMPARE(b.player->pageCounterText(), QString("1/3"));
    // The page that made it may delete it when the next page comes.
    QPointer<FakePlayerSound> n1 = b.soundOf(kBase + "n1.mp3");
    QVERIFY(n1 && n1->playing);
    QCOMPARE(b.controls(), QList<bool>({false, false, false, false, false}));
    // Ending the sound is what counts the page as played. Start and previous stay off because page
    // 1 is the first.
    n1->reachEnd();
    QCOMPARE(b.controls(), QList<bool>({false, false, true, true, true}));
    QCOMPARE(b.events.count(PlayViewEvent::SOUND_PLAY_COMPLETE), 1);

    // Page 2: the child's recording plays instead of the narration; the video waits for it.
    b.player->pressNext();
    pump();
    QCOMPARE(b.player->pageCounterText(), QString("2/3"));
    // The recording replaces the narration completely: no sound for n2.mp3 is even created.
    QVERIFY(b.world.sounds.of(kBase + "n2.mp3").isEmpty());
    FakePlayerSound* rec = b.soundOf(kRec + "rec2.mp3");
    QVERIFY(rec && rec->playing);
    // The first narration may already be deleted, in which case the QPointer is null. If it still
    // exists, it must at least be silent.
    QVERIFY(!n1 || !n1->playing);
    QCOMPARE(b.world.videos.made.size(), 1);
    // The video is built together with the page but has not been started, as its play type is 1
    // and the recording is still playing.
    QCOMPARE(b.world.videos.made[0]->plays, 0);
    // The location 100,50 becomes 50,25 and the size 320,240 becomes 160,120.
    QCOMPARE(b.world.videos.made[0]->box, QRectF(50, 25, 160, 120));  // scale 0.5
    rec->reachEnd();
    QCOMPARE(b.world.videos.made[0]->plays, 1);
    // The board opens at the end of the recording, although the video has only just started. The
    // middle page has neighbours on both sides, so all five are enabled.
    QCOMPARE(b.controls(), QList<bool>({true, true, true, true, true}));

    // Page 3 has a delay: it has played after three ticks, while its narration still plays.
    b.player->pressNext();
    pump();
    FakePlayerSound* n3 = b.soundOf(kBase + "n3.mp3");
    QVERIFY(n3 && n3->playing);
    // One millisecond short of the three seconds, so the board must still be locked.
    b.world.clock.advance(2999);
    QCOMPARE(b.controls(), QList<bool>({false, false, false, false, false}));
    n3->reachEnd();  // the end of the sound does not count while the delay runs
    QCOMPARE(b.controls(), QList<bool>({false, false, false, false, false}));
    b.world.clock.advance(1);
    // On the last page next and end stay off, while start and previous lead back.
    QCOMPARE(b.controls(), QList<bool>({true, true, false, false, true}));
    // Start goes back to page 1; its description is not fetched again.
    b.player->pressStart();
    pump();
    QCOMPARE(b.player->pageCounterText(), QString("1/3"));
    // The description of page 1 was kept from the first visit, so the count stays at one.
    QCOMPARE(b.world.fetcher.count(kBase + "p1.xml"), 1);
    // removeItem() hands the player back to the caller, who then has to delete it.
    b.scene.removeItem(b.player);
    delete b.player;
}

void TestThemeBook::onePageBookHasNowhereFurther()
{
    Book b;
    QVERIFY(b.ok);
    // The work still carries a recording for page 2, which this theme lacks; that must not disturb
    // the load.
    serveBook(b.world.fetcher, 1);
    b.make();
    b.show();
    b.soundOf(kBase + "n1.mp3")->reachEnd();
    // start, previous, next, end, speaker
    QCOMPARE(b.controls(), QList<bool>({false, false, false, false, true}));
    delete b.player;
}

void TestThemeBook::pageDescriptionFailureEndsTheSpinner()
{
    Book b;
    QVERIFY(b.ok);
    serveBook(b.world.fetcher);
    // An address without a body is answered with a failure. The theme still lists page 2, so the
    // error appears only when that page is requested.
    b.world.fetcher.bodies.remove(kBase + "p2.xml");
    b.make();
    b.show();
    // Page 1 is now played and its board open. Finding the same five flags after the failed step
    // shows that the lock set for loading was lifted again.
    b.soundOf(kBase + "n1.mp3")->reachEnd();
    b.player->pressNext();
    pump();
    QCOMPARE(b.failures, QStringList{kBase + "p2.xml"});
    QVERIFY(!b.player->spinner()->isVisible());
    // Hidden and stopped are checked separately, because a hidden spinner could go on running its
    // animation.
    QVERIFY(!b.player->spinner()->isPlaying());
    // Page 1 stays shown and current, with its controls back.
    QCOMPARE(b.player->currentThemeContent()->PageNum, 1);
    QCOMPARE(b.controls(), QList<bool>({false, false, true, true, true}));
    // The entry loads again at its next request.
    b.world.fetcher.bodies[kBase + "p2.xml"] = "<page><background>bg2.png</background></page>";
    b.player->pressNext();
    pump();
    QCOMPARE(b.player->currentThemeContent()->PageNum, 2);
    delete b.player;
}

void TestThemeBook::soundFailureEndsTheSpinner()
{
    Book b;
    QVERIFY(b.ok);
    serveBook(b.world.fetcher);
    // Set before the player exists, because the sound is loaded as part of the first page.
    b.world.sounds.failing << kBase + "n1.mp3";
    b.make();
    b.show();
    QCOMPARE(b.failures.size(), 1);
    // Here the message holds the address and the reason, unlike a failed description, which
    // reports the address alone.
    QVERIFY2(b.failures[0].contains(kBase + "n1.mp3") && b.failures[0].contains(": no such sound"), qPrintable(b.failures[0]));
    QVERIFY(!b.player->spinner()->isVisible());
    // A page is put up only after its sound has settled, so a failure on the first page leaves
    // nothing shown.
    QVERIFY(!b.player->pageTemplate());
    // No page shown: everything but the speaker is enabled.
    QCOMPARE(b.controls(), QList<bool>({true, true, true, true, false}));
    delete b.player;
}

void TestThemeBook::nonWebAddressIsALoadError()
{
    Book b;
    QVERIFY(b.ok);
    serveBook(b.world.fetcher);
    // The theme names a background that joins into a local file's address.
    b.world.fetcher.bodies[kBase + "p1.xml"] = "<page><background>@evil/x.png</background></page>";
    OrvuBookPlayView::Options o;
    // The theme itself comes from a web address and loads. Only the base differs, so the first
    // address to be refused is the page description's.
    o.themeUrl = kBase + "farm.xml";
    o.themeBase = "file:///etc/";
    b.make(o);
    // The body is served under the local address as well. The failure can therefore come only from
    // the kind of address, not from a missing answer.
    b.world.fetcher.bodies["file:///etc/p1.xml"] = b.world.fetcher.bodies[kBase + "p1.xml"];
    b.show();
    // The description's own address is not http: it fails without being read.
    QVERIFY(!b.player->pageTemplate());

    QCOMPARE(b.failures, QStringList{"file:///etc/p1.xml"});
    delete b.player;

    // In editor mode the bases come from the theme: a local folder there is a load error too.
    Book c;
    serveBook(c.world.fetcher);
    // The page description is still found under the default theme base, and only the graphics base
    // is local. The load thus gets past the description and meets the local address at the
    // background.
    c.world.fetcher.bodies[kBase + "farm.xml"] =
        "<t><localGraphicsPath>file:///home/</localGraphicsPath><content>"
        "<p number=\"1\"><template>1</template><xmlFile>p1.xml</xmlFile></p></content></t>";
    OrvuBookPlayView::Options o2;
    o2.workUrl = "";
    o2.themeUrl = kBase + "farm.xml";
    o2.isEditor = true;
    c.make(o2);
    QStringList decrypted;
    // In editor mode the player hands the page's paths to a listener, which calls loadTemplate()
    // itself when it is done with them.
    c.player->events().listen<PlayViewEvent>(PlayViewEvent::DECRYPT_PAGE, &c.ctx, [&](const PlayViewEvent& e) {
        decrypted = e.paths;
        c.player->loadTemplate();
    });
    c.show();
    // The editor player is started by an explicit call; the other tests get by with show() alone.
    c.player->start();
    pump();
    QCOMPARE(decrypted.value(0), QString("file:///home/bg1.png"));
    // The size is checked first, so the first message is read only when there is exactly one.
    QVERIFY2(c.failures.size() == 1 && c.failures[0].endsWith("not an http or https address"), qPrintable(c.failures.join('|')));
    delete c.player;
}

void TestThemeBook::narrationFirstVideosWaitForTheSound()
{
    Book b;
    QVERIFY(b.ok);
    serveBook(b.world.fetcher);
    // Two videos and a page-level play type "0": videos and narration start together.
    b.world.fetcher.bodies[kBase + "p1.xml"] =
        "<page><background>bg1.png</background><audio>n1.mp3</audio>"
        "<video><resource>a.flv</resource><scaleMode>1</scaleMode><playType>1</playType></video>"
        "<video><resource>b.flv</resource></video></page>";
    b.world.fetcher.bodies[kBase + "farm.xml"] =
        "<t><content><p number=\"1\"><template>2</template><xmlFile>p1.xml</xmlFile></p></content></t>";
    b.make();
    b.show();
    QCOMPARE(b.world.videos.made.size(), 2);
    // Scale mode 1 stretches the video to its box; without the element it is not stretched.
    QVERIFY(b.world.videos.made[0]->stretch);
    QVERIFY(!b.world.videos.made[1]->stretch);
    // A video's own play type counts only when it is the page's one video.
    QCOMPARE(b.world.videos.made[0]->plays, 1);
    QCOMPARE(b.world.videos.made[1]->plays, 1);
    QCOMPARE(b.player->pageTemplate()->playType(), QString("0"));
    delete b.player;
}

void TestThemeBook::touchableReactsOnce()
{
    // An animation background whose "door" inside "house" has a frame labelled "open".
    swfw::Writer w(10, QRectF(0, 0, 1280, 800), 12);
    // The numbers link the parts: shape 1 lies in sprite 2, which lies in sprite 3 under the name
    // "door", which lies on the root as "house".
    w.rectShape(1, QRectF(0, 0, 200, 200), Qt::red);
    swfw::Stream doorLine;
    // Three frames. The label comes after the first showFrame(), so it belongs to the second frame
    // and a jump to it can be told from the start.
    doorLine.place(1, 1).showFrame().label("open").showFrame().showFrame();
    w.sprite(2, doorLine);
    swfw::Stream house;
    house.place(1, 2, QTransform::fromTranslate(100, 100), "door").showFrame();
    w.sprite(3, house);
    w.root().place(1, 3, {}, "house").showFrame();
    const QByteArray swf = w.file();

    Book b;
    QVERIFY(b.ok);
    serveBook(b.world.fetcher);
    b.world.fetcher.bodies[kBase + "farm.xml"] =
        "<t><content><p number=\"1\"><template>4</template><xmlFile>p1.xml</xmlFile></p></content></t>";
    b.world.fetcher.bodies[kBase + "p1.xml"] =
        "<page><background>bg.SWF</background><clickables>"
        "<click><object>house.door.x.y</object><playFrame>open</playFrame></click>"
        "<click><object>house.door</object><playFrame>open</playFrame></click>"
        "<click><object>nothing</object><playFrame>open</playFrame></click>"
        "</clickables></page>";
    // The extension is in capitals, and the background must still be taken for an animation:
    // backgroundClip() is checked below.
    b.world.fetcher.bodies[kBase + "bg.SWF"] = swf;
    anim::ManualFrameClock frames;
    OrvuBookPlayView::Options o;
    o.workUrl = "";
    o.themeUrl = kBase + "farm.xml";
    b.make(o);
    b.show();
    PageTemplate* page = b.player->pageTemplate();
    QVERIFY(page && page->backgroundClip());
    // Only the path that leads to a child is armed (four names: followed to the third, which is missing).
    QCOMPARE(page->armedObjects(), 1);
    // The armed count of 1 already shows that house.door was found, so both steps of this chain
    // have a clip to return.
    anim::Clip* door = page->backgroundClip()->childClip("house")->childClip("door");
    door->gotoAndStop(1);
    // 50,50 lies inside the 200 x 200 square in the door's own coordinates. mapToScene() adds the
    // shift by 100,100 and the scale of the page, so no scene numbers have to be worked out here.
    const QPointF onDoor = door->mapToScene(QPointF(50, 50));
    page->touch(onDoor);
    QCOMPARE(door->currentLabel(), QString("open"));
    // The first touch uses the object up: it is disarmed, not merely moved to its frame.
    QCOMPARE(page->armedObjects(), 0);
    // Back at frame 1, a second reaction would be visible as another jump to "open".
    door->gotoAndStop(1);
    page->touch(onDoor);
    QCOMPARE(door->currentFrame(), 1);
    delete b.player;
}

void TestThemeBook::removalCancelsTimersAndLateResults()
{
    Book b;
    QVERIFY(b.ok);
    serveBook(b.world.fetcher);
    b.world.fetcher.bodies[kBase + "farm.xml"] =
        "<t><content><p number=\"1\"><template>1</template><xmlFile>p1.xml</xmlFile><delay>5</delay></p></content></t>";
    b.make();
    b.show();
    QVERIFY(b.player->delayRunning());
    // The running delay is the one call waiting on the clock, which makes the zero after the
    // removal meaningful.
    QCOMPARE(b.world.clock.pendingCalls(), 1);
    b.scene.removeItem(b.player);
    // Checked before the delete: leaving the scene is enough to cancel the timer and release the
    // sounds.
    QCOMPARE(b.world.clock.pendingCalls(), 0);
    QVERIFY(b.player->isReleased());
    QCOMPARE(PlayerSound::liveSounds(), 0);
    // Ten seconds is well past the delay of five, so a tick left behind would have completed the
    // page by now.
    b.world.clock.advance(10000);
    QVERIFY(b.events.count(PlayViewEvent::SOUND_PLAY_COMPLETE) == 0);
    delete b.player;

    // Removed while its work is still on the way: the answer reaches nobody.
    Book c;
    serveBook(c.world.fetcher);
    // The fetcher keeps its answers back, so the player can be removed while its first request is
    // open. The request has to be settled after the removal; the other way round the theme would
    // be asked for.
    c.world.fetcher.hold = true;
    c.make();
    c.scene.addItem(c.player);
    QCOMPARE(c.world.fetcher.pending(), 1);
    c.scene.removeItem(c.player);
    c.world.fetcher.settleAll();
    pump();
    QCOMPARE(c.world.fetcher.requests.size(), 1);  // the theme was never asked for
    QVERIFY(c.events.isEmpty());
    delete c.player;
}

void TestThemeBook::stoppingSoundsSparesTheAppsOwn()
{
    Book b;
    QVERIFY(b.ok);
    serveBook(b.world.fetcher);
    // This sound is of another class than the players' own and is not made by world.sounds.
    FakeSoundPlayer appSound;  // a sound of the app, outside the players
    appSound.play();
    std::unique_ptr<PlayerSound> other = b.world.sounds.create();  // another player's sound
    other->play(0);
    b.make();
    b.show();
    FakePlayerSound* n1 = b.soundOf(kBase + "n1.mp3");
    QVERIFY(n1->playing);
    // The call reaches further than its name says: it also stops a sound that this player did not
    // make, as long as it is a PlayerSound.
    b.player->stopNarration();
    QVERIFY(!n1->playing);
    QVERIFY(!other->isPlaying());
    QVERIFY(appSound.playing);
    delete b.player;
}

void TestThemeBook::gbCodedThemeIsDecoded()
{
    // "农场" (farm) in GB2312.
    const QByteArray gb = QByteArray("<?xml version=\"1.0\" encoding=\"GB2312\"?><t><name>") + QByteArray("\xc5\xa9\xb3\xa1") +
                          QByteArray("</name><content/></t>");
    XmlResult r = readWorkXml(gb);
    QVERIFY2(r.root, qPrintable(r.error));
    QCOMPARE(r.root->textAt("name"), QString::fromUtf8("\xe5\x86\x9c\xe5\x9c\xba"));
    // Limits: too deep, too large, a broken document, entities that expand too far.
    XmlLimits small;
    // The document has four levels, a to d, one more than allowed.
    small.maxDepth = 3;
    QVERIFY(!readWorkXml("<a><b><c><d/></c></b></a>", small).root);
    // Resets the depth limit, so that only the size can be the reason for the next refusal.
    small = {};
    // The document has 17 bytes: ten digits and seven for the tags.
    small.maxBytes = 10;
    QVERIFY(!readWorkXml("<a>0123456789</a>", small).root);
    QVERIFY(!readWorkXml("<a><b></a>").root);
    // The input is short; its size comes from two layers, each y being a run of x and each x a run
    // of letters. A limit on the bytes read would not catch it, so the expansion must be limited
    // too. The default limits apply here.
    QByteArray bomb =
        "<!DOCTYPE a [<!ENTITY x \"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\">"
        "<!ENTITY y \"&x;&x;&x;&x;&x;&x;&x;&x;&x;&x;&x;&x;&x;&x;&x;&x;&x;&x;&x;&x;&x;&x;&x;&x;&x;&x;&x;&x;&x;&x;&x;&x;&x;&x;&x;&x;&x;&x;&x;&x;\">]><a>&y;&y;&y;&y;</a>";
    QVERIFY(!readWorkXml(bomb).root);
}

void TestThemeBook::workOrThemeFailureEndsTheSpinner_data()
{
    QTest::addColumn<QString>("missing");
    QTest::newRow("work") << kWork;
    QTest::newRow("theme") << kBase + "farm.xml";
}

void TestThemeBook::workOrThemeFailureEndsTheSpinner()
{
    QFETCH(QString, missing);
    Book b;
    QVERIFY(b.ok);
    serveBook(b.world.fetcher);
    // Without the work the player has no code and so no theme address; without the theme the work
    // has been read but there are no pages. Both ends of that chain must put the spinner away.
    b.world.fetcher.bodies.remove(missing);
    b.make();
    b.show();
    QVERIFY(b.player->spinner());
    QVERIFY(!b.player->spinner()->isVisible());
    QVERIFY(!b.player->spinner()->isPlaying());
    QVERIFY(!b.player->pageTemplate());
    delete b.player;
}

void TestThemeBook::themeWithoutPagesEndsTheSpinner()
{
    Book b;
    QVERIFY(b.ok);
    serveBook(b.world.fetcher);
    // The theme is well formed and parses successfully with no entries, so no error path ends the
    // spinner. The player has to notice for itself that there is no page to load.
    b.world.fetcher.bodies[kBase + "farm.xml"] = "<theme><id>7</id><code>farm</code><name>Farm</name><content></content></theme>";
    b.make();
    b.show();
    QVERIFY(b.player->spinner());
    QVERIFY(!b.player->spinner()->isVisible());
    QVERIFY(!b.player->spinner()->isPlaying());
    QVERIFY(!b.player->pageTemplate());
    delete b.player;
}

// A device without a sound output still shows every page: the narration's file has loaded,
// it cannot be heard, and the page counts as played as far as its sound goes.
void TestThemeBook::withoutSoundOutputPagesShowAndPlay_data()
{
    QTest::addColumn<QString>("why");
    QTest::addColumn<bool>("shown");
    // The two rows differ only in the reason given. NO_OUTPUT is recognised as a device that
    // cannot play; any other text is an ordinary load failure and keeps the page from showing.
    QTest::newRow("no sound output") << SoundPlayer::NO_OUTPUT << true;
    QTest::newRow("a broken sound") << QStringLiteral("broken") << false;
}

void TestThemeBook::withoutSoundOutputPagesShowAndPlay()
{
    QFETCH(QString, why);
    QFETCH(bool, shown);
    Book b;
    QVERIFY(b.ok);
    serveBook(b.world.fetcher);
    // The sounds stay unloaded after they are created, so the test can pick the moment and the
    // reason of the failure.
    b.world.sounds.autoLoad = false;
    b.make();
    b.show();
    FakePlayerSound* n1 = b.soundOf(kBase + "n1.mp3");
    QVERIFY(n1);
    n1->failLoad(why);
    pump();
    QVERIFY(!b.player->spinner()->isVisible());
    QCOMPARE(bool(b.player->pageTemplate()), shown);
    // A missing output is not reported as a failure at all; the list is empty exactly when the
    // page is shown.
    QCOMPARE(b.failures.isEmpty(), shown);
    if (!shown) {
        delete b.player;
        return;
    }
    QCOMPARE(b.player->pageCounterText(), QString("1/3"));
    // The page reports its sound as complete once, although nothing was played, and that opens the
    // board.
    QCOMPARE(b.events.count(PlayViewEvent::SOUND_PLAY_COMPLETE), 1);
    QCOMPARE(b.controls(), QList<bool>({false, false, true, true, true}));
    // The narration-first video of page 2 starts without waiting for a sound that cannot play.
    b.player->pressNext();
    pump();
    FakePlayerSound* rec = b.soundOf(kRec + "rec2.mp3");
    QVERIFY(rec);
    // The recording fails for the same reason as the narration did; its end, which the video waits
    // for, would otherwise never come.
    rec->failLoad(why);
    pump();
    QCOMPARE(b.player->pageCounterText(), QString("2/3"));
    QCOMPARE(b.world.videos.made.size(), 1);
    QCOMPARE(b.world.videos.made[0]->plays, 1);
    QCOMPARE(b.controls(), QList<bool>({true, true, true, true, true}));
    b.scene.removeItem(b.player);
    delete b.player;
}

// Creates the application object before the tests run; the scene and processEvents() need it.
QTEST_MAIN(TestThemeBook)
#include "TestThemeBook.moc"
