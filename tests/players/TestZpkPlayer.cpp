// The card, mail and workshop player: the conversion post's rules, the workshop's buttons,
// object placement, texts, the ducked background sound and the print, on fake downloads,
// sounds and printer.
#include "players/ZPKPlayer.h"
#include "platform/DeviceServices.h"
#include "players/Button.h"
#include "players/Spinner.h"
#include "animation/Clip.h"
#include "support/fakes/FakePlayerServices.h"
#include "support/fakes/FakePrintService.h"

#include "PlayerTestSupport.h"

#include <QGraphicsTextItem>

using namespace orvu;

namespace {

// The fake fetcher answers by exact address, so a test's body must be stored under the same string
// the player builds. kRes and kAudio end in a slash because folder and file names are appended
// straight to them: kRes + "objs/thing.swf".
const QString kWork = QStringLiteral("http://zpk.test/work.xml");
const QString kRes = QStringLiteral("http://zpk.test/res/");
const QString kAudio = QStringLiteral("http://zpk.test/audio/");
// The host here, content.test, is the one the rows of conversionPost_data set or leave out;
// changing one without the other turns the expected counts of posts around.
const QString kConvert = QStringLiteral("https://content.test/orvuPlay/convertGbToUtf.php");

// A movie whose magenta rectangle covers its whole stage. Mapping QRectF(0, 0, w, h) through the
// loaded content therefore gives the place of the magenta on screen, and a magenta pixel proves
// that the object was drawn.
QByteArray object(double w, double h)
{
    swfw::Writer wr(10, QRectF(0, 0, w, h), 12);
    wr.rectShape(1, QRectF(0, 0, w, h), Qt::magenta);
    wr.root().place(1, 1).showFrame();
    return wr.file();
}

// Value and extra go into the XML as they are, without escaping. Text with angle brackets must
// come in already escaped, while extra is meant to carry elements such as transform or font.
QByteArray item(const QString& kind, const QString& value, const QString& extra = {})
{
    return QStringLiteral("<item><type><name>%1</name></type><value>%2</value>%3</item>").arg(kind, value, extra).toUtf8();
}

// Each entry of pages becomes one page element, and an entry may hold several items joined with +.
// A list of two entries whose first joins a text and an object gives two pages, the first with two
// items.
QByteArray zpk(const QString& type, const QList<QByteArray>& pages)
{
    QByteArray x = "<work><technical><software><name>" + type.toUtf8() + "</name></software></technical><content>";
    for (const QByteArray& p : pages)
        x += "<page>" + p + "</page>";
    return x + "</content></work>";
}

// One handled event may post the next, so a single round would stop halfway through a chain of
// replies. The fixed 20 rounds also end when something keeps posting. No time is waited for; timed
// behaviour is driven through the fake clocks.
void pump()
{
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
}

// The print logos of the three products, in colours of their own.
const QColor kPosteloLogo(255, 128, 0);
const QColor kTesselLogo(0, 128, 255);
const QColor kWorkshopLogo(128, 64, 0);

// The three logos share one size and differ only in colour, so a printed page tells by colour
// alone which one it carries. The colours must stay further apart than the tolerance of 8 used in
// pixelsNear.
QList<SheetSymbol> zpkSymbols()
{
    return playerSymbols() << SheetSymbol{"Postelo_logo_print", QRectF(0, 0, 200, 40), kPosteloLogo}
                           << SheetSymbol{"Tessel_logo_print", QRectF(0, 0, 200, 40), kTesselLogo}
                           << SheetSymbol{"Workshop_logo_print", QRectF(0, 0, 200, 40), kWorkshopLogo};
}

// Counts the pixels close to a colour. An area without width or height is not valid and stands for
// the whole image, not for no pixels, so a caller must check a computed area before passing it.
// The loops run to right() and bottom() inclusive, as QRect counts them.
int pixelsNear(const QImage& image, const QColor& colour, const QRect& area = {})
{
    const QRect r = area.isValid() ? area : image.rect();
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += nearColour(image.pixelColor(x, y), colour, 8) ? 1 : 0;
    return n;
}

// Returns the smallest rectangle around all pixels near the colour, grown one pixel at a time.
// Anything drawn over the middle does not shrink it as long as the colour still shows at the outer
// edges. With no match the result is an empty rectangle.
QRect boxOf(const QImage& image, const QColor& colour)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (nearColour(image.pixelColor(x, y), colour, 8))
                box |= QRect(x, y, 1, 1);
    return box;
}

// The world of one test. Members are destroyed from the bottom up, so the scene goes first and
// deletes a player still in it while the frames, fakes and sheet that the player was given exist.
// That is what happens when a failed check leaves a test before its own delete.
struct Zpk {
    Zpk() : folder(sheetFile(zpkSymbols()))
    {
        // A failed check in here would leave only the constructor and let the test run on. The
        // result is kept instead, and each test verifies ok before it does anything else.
        ok = loadSheet(sheet);
        ZPKPlayerUIAtlas::assetBase = &sheet;
        DeviceServices::set<PrintService>(&printer);
        scene.setSceneRect(0, 0, 1280, 960);
    }
    // The body runs before any member is destroyed, so the device services are reset while the
    // printer registered with them still exists.
    ~Zpk() { DeviceServices::reset(); }
    // Creates the player at the scene's own size, 1280 x 960, so that its bottom-right corner is
    // the scene's. The default language, "zh", takes the path without a conversion post, so a test
    // that needs one has to pass "en". Call it once per Zpk, since a second call would overwrite
    // the only pointer to the first player.
    ZPKPlayer* make(const QString& language = "zh", const QString& host = "content.test", bool printing = false)
    {
        player = new ZPKPlayer(kWork, kRes, kAudio, kConvert, printing, 1280, 960, world.services(language, host), &frames);
        return player;
    }
    // The fetcher's answers must be set before this, because they are delivered while the events
    // are pumped. A test that looks at the state before the reply adds the player to the scene
    // itself and pumps later.
    void show()
    {
        scene.addItem(player);
        pump();
    }
    SheetFolder folder;
    OrvuAssetBase sheet;
    FakePlayerWorld world;
    FakePrintService printer;
    anim::ManualFrameClock frames;
    QGraphicsScene scene;
    // Owned by the scene while the player is in it. Deleting it by hand is fine there too, as a
    // deleted item leaves its scene; after removeItem the test alone has to delete it.
    ZPKPlayer* player = nullptr;
    bool ok = false;
};

}  // namespace

// Each slot builds its own Zpk, so every data row starts with fresh requests, sounds, clocks and
// print counts. The class is declared in a source file, which is why its moc output is included at
// the very end.
class TestZpkPlayer : public QObject {
    Q_OBJECT
private slots:
    void conversionPost_data();
    void conversionPost();
    void workshopButtons();
    void largeObjectFillsTheContent_data();
    void largeObjectFillsTheContent();
    void cardTextsAndObjects();
    void backgroundDucksUnderNarration();
    void lateReplyReachesNobody();
    void failedWorkEndsTheSpinner();
    void printButtonWhereTheDevicePrints_data();
    void printButtonWhereTheDevicePrints();
    void printsThePageAreaAsShown_data();
    void printsThePageAreaAsShown();
};

// The first row meets every condition for the post. Each other row changes just one of them, the
// language or the host, and so shows that this one alone is enough to stop it.
void TestZpkPlayer::conversionPost_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("posts");
    QTest::newRow("english") << "en"
                             << "content.test" << 1;
    QTest::newRow("chinese") << "zh"
                             << "content.test" << 0;
    QTest::newRow("english, no content host set") << "en"
                                                  << "" << 0;
    QTest::newRow("english, another host") << "en"
                                           << "elsewhere.test" << 0;
}

// The work and its conversion carry different texts, so the text on the page tells which document
// the player ended up using.
void TestZpkPlayer::conversionPost()
{
    QFETCH(QString, language);
    QFETCH(QString, host);
    QFETCH(int, posts);
    Zpk z;
    QVERIFY(z.ok);
    const QByteArray original = zpk("postelo", {item("text", "Original")});
    z.world.fetcher.bodies[kWork] = original;
    z.world.fetcher.bodies[kConvert] = zpk("postelo", {item("text", "Converted")});
    z.make(language, host);
    z.show();
    QList<FakeContentFetcher::Request> sent;
    // The log holds the download of the work as well, so only the posts are picked out for the
    // count.
    for (const auto& r : z.world.fetcher.requests)
        if (r.method == "POST")
            sent << r;
    QCOMPARE(sent.size(), posts);
    // value(0) gives null on an empty page and the cast passes that on, so a missing text fails at
    // the check below and does not crash the test.
    auto* text = qgraphicsitem_cast<QGraphicsTextItem*>(z.player->pageContainer()->childItems().value(0));
    QVERIFY(text);
    if (posts) {
        QCOMPARE(sent[0].url, kConvert);
        QCOMPARE(sent[0].field, QString("text"));
        // The document is posted exactly as it was received, byte for byte, not rebuilt from what
        // was parsed.
        QCOMPARE(sent[0].value, original);
        QVERIFY(sent[0].timeoutMs > 0);
        QCOMPARE(text->toPlainText(), QString("Converted"));
    } else {
        QCOMPARE(text->toPlainText(), QString("Original"));
    }
    delete z.player;
}

void TestZpkPlayer::workshopButtons()
{
    Zpk z;
    QVERIFY(z.ok);
    z.world.fetcher.bodies[kWork] = zpk("workshop", {item("text", "1"), item("text", "2"), item("text", "3")});
    z.make();
    z.show();
    QCOMPARE(z.player->pageCount(), 3);
    // Nine page buttons exist whatever the length of the work, and those beyond the last page are
    // disabled: with three pages, 1 to 3 answer and 4 to 9 do not.
    for (int n = 1; n <= 9; ++n)
        QCOMPARE(z.player->pageButton(n)->isEnabled(), n <= 3);
    QVERIFY(!z.player->previousButton()->isEnabled());
    QVERIFY(z.player->nextButton()->isEnabled());
    QVERIFY(z.player->pageButton(1)->selected());
    // Raises the signal directly, without the mouse or any hit testing. Buttons count from 1 and
    // pageIndex from 0, so button 3 leads to index 2, the last page, where only the way back stays
    // enabled.
    emit z.player->pageButton(3)->clicked();
    QCOMPARE(z.player->pageIndex(), 2);
    QVERIFY(z.player->previousButton()->isEnabled());
    QVERIFY(!z.player->nextButton()->isEnabled());
    QVERIFY(z.player->pageButton(3)->selected());
    QVERIFY(!z.player->pageButton(1)->selected());
    emit z.player->previousButton()->clicked();
    QCOMPARE(z.player->pageIndex(), 1);
    // The board's bottom-right corner: 10 and 80 board units in from the player's.
    QGraphicsItem* boardItem = z.player->pageButton(1)->parentItem();
    // Taken from the children of the board item and mapped to the scene, so all scaling is
    // included. One board unit is two scene units here, which puts the corner at 1260, 800.
    const QRectF board = boardItem->mapRectToScene(boardItem->childrenBoundingRect());
    QCOMPARE(board.right(), 1280 - 10 * 2.0);
    QCOMPARE(board.bottom(), 960 - 80 * 2.0);
    delete z.player;
}

// Measured against the 500 x 350 area checked below, 600 x 200 is too wide only, 300 x 360 too
// tall only, and 400 x 300 fits both ways. Exceeding one side is enough to count as large.
void TestZpkPlayer::largeObjectFillsTheContent_data()
{
    QTest::addColumn<double>("w");
    QTest::addColumn<double>("h");
    QTest::addColumn<bool>("large");
    QTest::newRow("600x200") << 600.0 << 200.0 << true;
    QTest::newRow("300x360") << 300.0 << 360.0 << true;
    QTest::newRow("400x300") << 400.0 << 300.0 << false;
}

void TestZpkPlayer::largeObjectFillsTheContent()
{
    QFETCH(double, w);
    QFETCH(double, h);
    QFETCH(bool, large);
    Zpk z;
    QVERIFY(z.ok);
    // The transform asks for 100 x 80 at 300, 200. A large object ignores it and is stretched over
    // the content area without keeping its proportions: 600 x 200 becomes 500 x 350 board units.
    z.world.fetcher.bodies[kWork] =
        zpk("workshop",
            {item("orvuobj", "thing",
                  "<urlpath>objs/</urlpath><transform><x>300</x><y>200</y><width>100</width><height>80</height></transform>")});
    z.world.fetcher.bodies[kRes + "objs/thing.swf"] = object(w, h);
    z.make();
    z.show();
    QCOMPARE(z.player->scale(), 2.0);
    QCOMPARE(z.player->pageContainer()->isVisible(), large);
    if (large) {
        // A plain graphics item is no QObject, so it has to be turned into a graphics object
        // before qobject_cast can tell whether it is a loader.
        auto* loader = qobject_cast<ObjectLoader*>(z.player->pageContainer()->childItems().value(0)->toGraphicsObject());
        QVERIFY(loader && loader->content());
        const QRectF shown = loader->content()->mapRectToScene(QRectF(0, 0, w, h));
        QCOMPARE(shown.topLeft(), QPointF(10 * 2, 10 * 2));
        QCOMPARE(shown.size(), QSizeF(500 * 2, 350 * 2));
        // Drawn there, over the background, also as its frames go on.
        z.frames.step(3);
        // The black fill keeps an undrawn pixel from passing for the object. The pixel tested, 30,
        // 30, lies ten pixels inside the object's corner at 20, 20.
        QImage image(1280, 960, QImage::Format_ARGB32);
        image.fill(Qt::black);
        QPainter painter(&image);
        z.scene.render(&painter, QRectF(0, 0, 1280, 960), QRectF(0, 0, 1280, 960));
        painter.end();
        QCOMPARE(QColor(image.pixel(30, 30)), QColor(Qt::magenta));
    }
    delete z.player;
}

void TestZpkPlayer::cardTextsAndObjects()
{
    Zpk z;
    QVERIFY(z.ok);
    // The XML parser undoes the escaping once, so the player receives literal b tags. The page's
    // children follow the order of its items: the text is child 0 and the object child 1.
    z.world.fetcher.bodies[kWork] = zpk(
        "tessel", {item("text", "&lt;b&gt;Hi&lt;/b&gt;",
                        "<font><size>30</size></font><transform><x>5</x><y>6</y><width>200</width></transform>") +
                       item("orvuobj", "o", "<transform><x>100</x><y>100</y><width>200</width><height>100</height></transform>"),
                   item("text", "second page")});
    z.world.fetcher.bodies[kRes + "o.swf"] = object(100, 100);
    z.make();
    z.show();
    auto* text = qgraphicsitem_cast<QGraphicsTextItem*>(z.player->pageContainer()->childItems().value(0));
    QVERIFY(text);
    QCOMPARE(text->toPlainText(), QString("<b>Hi</b>"));  // shown as it stands
    QCOMPARE(text->font().pointSize(), 25);               // cards: 5 points below
    auto* loader = qobject_cast<ObjectLoader*>(z.player->pageContainer()->childItems().value(1)->toGraphicsObject());
    QVERIFY(loader && loader->content());
    // Factors 2 and 1: the anchor becomes (100*2 - 50*2, 100*1), the object centred on it.
    QCOMPARE(loader->pos(), QPointF(100, 100));
    // The 100 x 100 movie is stretched to the item's 200 x 100, a size the factors 2 and 1 do not
    // touch. It reaches from -100 to 100 and from -50 to 50, so the loader's origin is the
    // object's centre.
    QCOMPARE(loader->content()->mapRectToParent(QRectF(0, 0, 100, 100)), QRectF(-100, -50, 200, 100));
    QVERIFY(!z.player->pageButton(1));  // a card has no page navigation
    delete z.player;
}

void TestZpkPlayer::backgroundDucksUnderNarration()
{
    Zpk z;
    QVERIFY(z.ok);
    // The two kinds of sound form their addresses differently. "audio" is looked up under the
    // resources with its urlpath and an added .mp3, "audio-ns" under the audio folder with the
    // name as given.
    z.world.fetcher.bodies[kWork] = zpk("workshop", {item("audio", "song", "<urlpath>bg/</urlpath><start>0</start>") +
                                                         item("audio-ns", "voice.mp3", "<start>250</start><loop>2</loop>"),
                                                     item("text", "quiet page")});
    z.make();
    z.show();
    FakePlayerSound* bg = z.world.sounds.of(kRes + "bg/song.mp3").value(0);
    FakePlayerSound* voice = z.world.sounds.of(kAudio + "voice.mp3").value(0);
    QVERIFY(bg && voice);
    QVERIFY(voice->playing);
    QCOMPARE(voice->lastStart, qint64(250));
    QCOMPARE(bg->volume, 0.2);
    // loop 2: three playings, then full volume again.
    voice->reachEnd();
    // The count of plays includes the first start: 1 when the page shows, 2 and 3 after the two
    // ends. The background must still be quiet during the third.
    voice->reachEnd();
    QCOMPARE(voice->plays, 3);
    QCOMPARE(bg->volume, 0.2);
    voice->reachEnd();
    QCOMPARE(bg->volume, 1.0);
    // The background repeats without end and survives a page change.
    z.world.clock.advance(3000);
    // The clock has moved on by 3000 since the background started, so this end counts as a real
    // playing and the sound starts again, its second play.
    bg->reachEnd();
    pump();
    QVERIFY(bg->playing);
    QCOMPARE(bg->plays, 2);
    emit z.player->nextButton()->clicked();
    pump();
    QVERIFY(z.world.sounds.of(kRes + "bg/song.mp3").value(0)->playing);
    // One that ends as soon as it starts plays nothing: it is not started again and again.
    bg->reachEnd();
    pump();
    // The clock has not moved since the second start, so the sound ended after no time at all.
    // Restarting it would loop without pause, hence it stays silent and the count stays at 2.
    QVERIFY(!bg->playing);
    QCOMPARE(bg->plays, 2);
    delete z.player;
}

void TestZpkPlayer::lateReplyReachesNobody()
{
    Zpk z;
    QVERIFY(z.ok);
    z.world.fetcher.bodies[kWork] = zpk("postelo", {item("text", "x")});
    z.world.fetcher.bodies[kConvert] = zpk("postelo", {item("text", "y")});
    // Replies are held back until settleAll, which lets the test stop between the work's arrival
    // and the reply to the conversion.
    z.world.fetcher.hold = true;
    z.make("en");
    z.scene.addItem(z.player);
    z.world.fetcher.settleAll();  // the work arrives; the conversion goes out
    QCOMPARE(z.world.fetcher.pending(), 1);
    // Leaving the scene is what releases the player. Ownership passes to the test, which is why
    // the player can still be examined after the late reply and must be deleted at the end.
    z.scene.removeItem(z.player);
    z.world.fetcher.settleAll();
    pump();
    QVERIFY(z.player->isReleased());
    // No page and no child item: the late document was neither parsed into pages nor shown.
    QCOMPARE(z.player->pageCount(), 0);
    QVERIFY(z.player->childItems().isEmpty());
    delete z.player;
}

void TestZpkPlayer::failedWorkEndsTheSpinner()
{
    Zpk z;
    QVERIFY(z.ok);
    // No body is set for the work, so its download fails. The spinner has to be seen before the
    // events are pumped, which is why show() is not used here.
    z.make();
    z.scene.addItem(z.player);
    QVERIFY(z.player->spinner());
    pump();
    QVERIFY(!z.player->spinner());
    QCOMPARE(z.player->pageCount(), 0);
    delete z.player;
}

// The button needs both the caller's permission and a device that prints; either one missing is
// enough to leave it out.
void TestZpkPlayer::printButtonWhereTheDevicePrints_data()
{
    QTest::addColumn<bool>("enablePrinting");
    QTest::addColumn<bool>("devicePrints");
    QTest::newRow("offered") << true << true;
    QTest::newRow("printing off") << false << true;
    QTest::newRow("device without printing") << true << false;
}

void TestZpkPlayer::printButtonWhereTheDevicePrints()
{
    QFETCH(bool, enablePrinting);
    QFETCH(bool, devicePrints);
    Zpk z;
    QVERIFY(z.ok);
    // Set before the player is made, so that it meets the same answer whenever it asks the device.
    z.printer.printing = devicePrints;
    z.world.fetcher.bodies[kWork] = zpk("postelo", {item("text", "x")});
    z.make("zh", "content.test", enablePrinting);
    z.show();
    QCOMPARE(z.player->pageCount(), 1);
    if (!(enablePrinting && devicePrints)) {
        // The button is not created at all, not merely disabled or hidden.
        QVERIFY(!z.player->printButton());
        delete z.player;
        return;
    }
    // 1280 x 960 holds a 1280 x 800 board at 1; the button's corner is 10 board units (20)
    // in from the player's bottom-right corner.
    QCOMPARE(z.player->buttonsScale(), 1.0);
    Button* print = z.player->printButton();
    QVERIFY(print);
    // Worked out, the button lies at 1180, 880 and measures 80 x 60.
    QCOMPARE(print->sceneBoundingRect(), QRectF(1280 - 20 - 80, 960 - 20 - 60, 80, 60));
    emit print->clicked();
    QCOMPARE(z.printer.starts, 1);
    QCOMPARE(z.printer.pages.size(), 1);
    delete z.player;
}

// The last row repeats the workshop without a name, so a difference in ink under the picture can
// only come from the name.
void TestZpkPlayer::printsThePageAreaAsShown_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QColor>("background");
    QTest::addColumn<QColor>("logo");
    QTest::addColumn<QString>("name");
    QTest::newRow("mail") << "postelo" << QColor(250, 220, 220) << kPosteloLogo << "Mei Ling";
    QTest::newRow("card") << "tessel" << QColor(220, 250, 220) << kTesselLogo << "Mei Ling";
    QTest::newRow("workshop") << "workshop" << QColor(220, 220, 250) << kWorkshopLogo << "Mei Ling";
    QTest::newRow("workshop, no name") << "workshop" << QColor(220, 220, 250) << kWorkshopLogo << "";
}

void TestZpkPlayer::printsThePageAreaAsShown()
{
    QFETCH(QString, type);
    QFETCH(QColor, background);
    QFETCH(QColor, logo);
    QFETCH(QString, name);
    Zpk z;
    QVERIFY(z.ok);
    // A workshop takes the 600 x 200 object as its large one; cards and mails stretch it to
    // 100 x 80. Either way the page shows magenta over its background.
    const QByteArray page1 =
        item("orvuobj", "thing",
             "<urlpath>objs/</urlpath><transform><x>300</x><y>200</y><width>100</width><height>80</height></transform>");
    // Three pages bring out a workshop's page buttons and arrows, which the print must leave out.
    // Without them that check would prove nothing.
    z.world.fetcher.bodies[kWork] = zpk(type, {page1, item("text", "2"), item("text", "3")});
    z.world.fetcher.bodies[kRes + "objs/thing.swf"] = object(600, 200);
    z.make("zh", "content.test", true);
    z.player->setChildName(name);
    z.show();
    QVERIFY(z.player->printButton());
    // Taken before the click, as the last check compares the screen after printing with it, pixel
    // by pixel.
    const QImage before = renderSceneArea(z.scene, QRectF(0, 0, 1280, 960));
    emit z.player->printButton()->clicked();
    // One page is printed, the one on screen, although the work has three.
    QCOMPARE(z.printer.pages.size(), 1);
    const QImage printed = z.printer.pages.first();
    saveTestOutput(printed, QStringLiteral("zpk-print-%1%2.png").arg(type, name.isEmpty() ? "-unnamed" : ""));

    // The product's own logo, and no other.
    for (const QColor& c : {kPosteloLogo, kTesselLogo, kWorkshopLogo})
        QCOMPARE(pixelsNear(printed, c) > 0, c == logo);
    // The page area as shown: its background and its object, at the page area's proportions
    // (1280 x 960 on screen), unturned on the landscape page.
    const QRect picture = boxOf(printed, background);
    // Must come before the picture is used as an area: pixelsNear would take an empty one for the
    // whole page.
    QVERIFY(!picture.isEmpty());
    // Compares with 4:3 in whole numbers. 1000 x 750 gives 0, 1000 x 752 gives 8 and still passes,
    // 1000 x 753 gives 12 and fails.
    QVERIFY(qAbs(picture.width() * 3 - picture.height() * 4) <= 8);
    QVERIFY(picture.width() > 700);
    QVERIFY(pixelsNear(printed, Qt::magenta, picture) > 0);
    // Without what lies over it: the page buttons, the arrows and the print button.
    for (const QColor& c : {QColor(100, 0, 100), QColor(150, 0, 150), QColor(0, 100, 100), QColor(0, 160, 0), QColor(0, 240, 0)})
        QCOMPARE(pixelsNear(printed, c), 0);
    // The child's name in dark ink under the picture, at its right.
    const QRect under(picture.left(), picture.bottom() + 1, picture.width(), printed.height() - picture.bottom() - 1);
    const QRect underRight(picture.center().x(), under.top(), picture.width() / 2, under.height());
    int ink = 0, inkRight = 0;
    for (int y = under.top(); y <= under.bottom(); ++y)
        for (int x = under.left(); x <= under.right(); ++x)
            if (qGray(printed.pixel(x, y)) < 100) {
                // Only dark pixels count as ink; the light edges of smoothed letters are passed
                // over.
                ++ink;
                inkRight += underRight.contains(x, y) ? 1 : 0;
            }
    QCOMPARE(ink > 0, !name.isEmpty());
    // Every dark pixel under the picture lies in its right half. Without a name both counts are 0
    // and this holds as well.
    QCOMPARE(inkRight, ink);

    // The board on screen is as it was, the page area still under the player.
    QCOMPARE(z.player->pageContainer()->scene(), &z.scene);
    // One item stands between the page container and the player, and printing must leave that
    // nesting as it found it.
    QCOMPARE(z.player->pageContainer()->parentItem()->parentItem(), z.player);
    QCOMPARE(renderSceneArea(z.scene, QRectF(0, 0, 1280, 960)), before);
    delete z.player;
}

QTEST_MAIN(TestZpkPlayer)
#include "TestZpkPlayer.moc"
