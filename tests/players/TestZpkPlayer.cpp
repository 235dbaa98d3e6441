// The card, mail and workshop player: the conversion post's rules, the workshop's buttons,
// object placement, texts and the ducked background sound, on fake downloads and sounds.
#include "players/ZPKPlayer.h"
#include "players/Button.h"
#include "players/Spinner.h"
#include "animation/Clip.h"
#include "support/fakes/FakePlayerServices.h"

#include "PlayerTestSupport.h"

#include <QGraphicsTextItem>

using namespace orvu;

namespace {

const QString kWork = QStringLiteral("http://zpk.test/work.xml");
const QString kRes = QStringLiteral("http://zpk.test/res/");
const QString kAudio = QStringLiteral("http://zpk.test/audio/");
const QString kConvert = QStringLiteral("https://content.test/orvuPlay/convertGbToUtf.php");

QByteArray object(double w, double h)
{
    swfw::Writer wr(10, QRectF(0, 0, w, h), 12);
    wr.rectShape(1, QRectF(0, 0, w, h), Qt::magenta);
    wr.root().place(1, 1).showFrame();
    return wr.file();
}

QByteArray item(const QString& kind, const QString& value, const QString& extra = {})
{
    return QStringLiteral("<item><type><name>%1</name></type><value>%2</value>%3</item>").arg(kind, value, extra).toUtf8();
}

QByteArray zpk(const QString& type, const QList<QByteArray>& pages)
{
    QByteArray x = "<work><technical><software><name>" + type.toUtf8() + "</name></software></technical><content>";
    for (const QByteArray& p : pages)
        x += "<page>" + p + "</page>";
    return x + "</content></work>";
}

void pump()
{
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
}

struct Zpk {
    Zpk() : folder(sheetFile(playerSymbols()))
    {
        ok = loadSheet(sheet);
        ZPKPlayerUIAtlas::assetBase = &sheet;
        scene.setSceneRect(0, 0, 1280, 960);
    }
    ZPKPlayer* make(const QString& language = "zh", const QString& host = "content.test")
    {
        player = new ZPKPlayer(kWork, kRes, kAudio, kConvert, false, 1280, 960, world.services(language, host), &frames);
        return player;
    }
    void show()
    {
        scene.addItem(player);
        pump();
    }
    SheetFolder folder;
    AssetBase sheet;
    FakePlayerWorld world;
    anim::ManualFrameClock frames;
    QGraphicsScene scene;
    ZPKPlayer* player = nullptr;
    bool ok = false;
};

}  // namespace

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
};

void TestZpkPlayer::conversionPost_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("posts");
    QTest::newRow("english") << "en" << "content.test" << 1;
    QTest::newRow("chinese") << "zh" << "content.test" << 0;
    QTest::newRow("english, no content host set") << "en" << "" << 0;
    QTest::newRow("english, another host") << "en" << "elsewhere.test" << 0;
}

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
    for (const auto& r : z.world.fetcher.requests)
        if (r.method == "POST")
            sent << r;
    QCOMPARE(sent.size(), posts);
    auto* text = qgraphicsitem_cast<QGraphicsTextItem*>(z.player->pageContainer()->childItems().value(0));
    QVERIFY(text);
    if (posts) {
        QCOMPARE(sent[0].url, kConvert);
        QCOMPARE(sent[0].field, QString("text"));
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
    for (int n = 1; n <= 9; ++n)
        QCOMPARE(z.player->pageButton(n)->isEnabled(), n <= 3);
    QVERIFY(!z.player->previousButton()->isEnabled());
    QVERIFY(z.player->nextButton()->isEnabled());
    QVERIFY(z.player->pageButton(1)->selected());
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
    const QRectF board = boardItem->mapRectToScene(boardItem->childrenBoundingRect());
    QCOMPARE(board.right(), 1280 - 10 * 2.0);
    QCOMPARE(board.bottom(), 960 - 80 * 2.0);
    delete z.player;
}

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
    z.world.fetcher.bodies[kWork] =
        zpk("workshop", {item("orvuobj", "thing",
                              "<urlpath>objs/</urlpath><transform><x>300</x><y>200</y><width>100</width><height>80</height></transform>")});
    z.world.fetcher.bodies[kRes + "objs/thing.swf"] = object(w, h);
    z.make();
    z.show();
    QCOMPARE(z.player->scale(), 2.0);
    QCOMPARE(z.player->pageContainer()->isVisible(), large);
    if (large) {
        auto* loader = qobject_cast<ObjectLoader*>(z.player->pageContainer()->childItems().value(0)->toGraphicsObject());
        QVERIFY(loader && loader->content());
        const QRectF shown = loader->content()->mapRectToScene(QRectF(0, 0, w, h));
        QCOMPARE(shown.topLeft(), QPointF(10 * 2, 10 * 2));
        QCOMPARE(shown.size(), QSizeF(500 * 2, 350 * 2));
        // Drawn there, over the background, also as its frames go on.
        z.frames.step(3);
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
    z.world.fetcher.bodies[kWork] = zpk(
        "tessel", {item("text", "&lt;b&gt;Hi&lt;/b&gt;", "<font><size>30</size></font><transform><x>5</x><y>6</y><width>200</width></transform>") +
                       item("orvuobj", "o", "<transform><x>100</x><y>100</y><width>200</width><height>100</height></transform>"),
                   item("text", "second page")});
    z.world.fetcher.bodies[kRes + "o.swf"] = object(100, 100);
    z.make();
    z.show();
    auto* text = qgraphicsitem_cast<QGraphicsTextItem*>(z.player->pageContainer()->childItems().value(0));
    QVERIFY(text);
    QCOMPARE(text->toPlainText(), QString("<b>Hi</b>"));  // shown as it stands
    QCOMPARE(text->font().pointSize(), 25);                // cards: 5 points below
    auto* loader = qobject_cast<ObjectLoader*>(z.player->pageContainer()->childItems().value(1)->toGraphicsObject());
    QVERIFY(loader && loader->content());
    // Factors 2 and 1: the anchor becomes (100*2 - 50*2, 100*1), the object centred on it.
    QCOMPARE(loader->pos(), QPointF(100, 100));
    QCOMPARE(loader->content()->mapRectToParent(QRectF(0, 0, 100, 100)), QRectF(-100, -50, 200, 100));
    QVERIFY(!z.player->pageButton(1));  // a card has no page navigation
    delete z.player;
}

void TestZpkPlayer::backgroundDucksUnderNarration()
{
    Zpk z;
    QVERIFY(z.ok);
    z.world.fetcher.bodies[kWork] =
        zpk("workshop", {item("audio", "song", "<urlpath>bg/</urlpath><start>0</start>") +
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
    voice->reachEnd();
    QCOMPARE(voice->plays, 3);
    QCOMPARE(bg->volume, 0.2);
    voice->reachEnd();
    QCOMPARE(bg->volume, 1.0);
    // The background repeats without end and survives a page change.
    z.world.clock.advance(3000);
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
    z.world.fetcher.hold = true;
    z.make("en");
    z.scene.addItem(z.player);
    z.world.fetcher.settleAll();  // the work arrives; the conversion goes out
    QCOMPARE(z.world.fetcher.pending(), 1);
    z.scene.removeItem(z.player);
    z.world.fetcher.settleAll();
    pump();
    QVERIFY(z.player->isReleased());
    QCOMPARE(z.player->pageCount(), 0);
    QVERIFY(z.player->childItems().isEmpty());
    delete z.player;
}

void TestZpkPlayer::failedWorkEndsTheSpinner()
{
    Zpk z;
    QVERIFY(z.ok);
    z.make();
    z.scene.addItem(z.player);
    QVERIFY(z.player->spinner());
    pump();
    QVERIFY(!z.player->spinner());
    QCOMPARE(z.player->pageCount(), 0);
    delete z.player;
}

QTEST_MAIN(TestZpkPlayer)
#include "TestZpkPlayer.moc"
