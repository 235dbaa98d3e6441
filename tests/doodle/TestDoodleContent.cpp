/*
 * Feeds small XML works to the content and layer classes and compares what comes out: addresses,
 * positions, paths, pixels and events. A work reaches ScribbetContent either as a parsed root or
 * as an address that the fake fetcher answers. Tests that load something make the fakes first,
 * then call ScribbetLoader::init, then init on the content. Results has to be listening before
 * that last call, because a page that needs no file completes inside it. The layer tests skip the
 * content and build one layer from one element.
 */
#include "doodle/DoodleTestSupport.h"
#include "doodle/ScribbetContent.h"
#include "players/OrvuSpriteBitmap.h"
#include "animation/Clip.h"
#include "animation/SwfReader.h"
#include "support/SuiteMain.h"

#include <QGraphicsPathItem>
#include <QGraphicsTextItem>

using namespace orvuDoodlePlay;

namespace {

// Logs why a text can't be read, so a slip in a test's own XML shows in the output before the
// crash or mismatch it leads to. The root is shared: a test that builds a layer from *e holds e
// for as long as the layer lives.
std::shared_ptr<const doodle::XmlElement> xml(const QByteArray& text)
{
    doodle::XmlReadResult r = doodle::readXml(text);
    if (!r)
        qWarning() << r.reason;
    return r.root;
}

// The themes "sea" (cloud path P) loaded into the queue.
void loadSeaTheme(PlayerFakes& fakes, const QString& cloud)
{
    // The queue has to exist first, since loadThemes returns false without one. The list's answer
    // then gives the address of sea.xml, so the two answers can't be swapped.
    ScribbetLoader::init();
    ScribbetLoader::loadThemes();
    fakes.fetcher.answer(Constant::GLOBAL_THEME_URL(),
                         "<t><theme><name>sea</name><xmlpath>" + kHost.toUtf8() + "sea.xml</xmlpath></theme></t>");
    fakes.fetcher.answer(kHost + "sea.xml", "<r><theme><path>" + cloud.toUtf8() + "</path></theme></r>");
}

// Both lists grow together, so one index in types and contents belongs to one event: contents[1]
// is what came with types[1]. The listeners hold this, so the object must stay where it was built;
// its QObject member rules out copies anyway.
struct Results {
    QStringList types;
    QList<QGraphicsItem*> contents;
    QObject ctx;
    explicit Results(ScribbetContent& c)
    {
        for (const QString& t : {ScribbetContentEvent::COMPLETE, ScribbetContentEvent::FAILED})
            c.listen<ScribbetContentEvent>(t, &ctx, [this](const ScribbetContentEvent& e) {
                types << e.type();
                contents << e.contents;
            });
    }
};

// Pages whose graphics are the named pictures of the host.
QByteArray workOf(const QList<QByteArray>& pages, const QByteArray& roles = {})
{
    QByteArray w = "<work>" + roles + "<content>";
    for (const QByteArray& p : pages)
        w += "<page>" + p + "</page>";
    return w + "</content></work>";
}

// x and y are in the work's coordinates, so a test adds 129.25 and 7.3 to the place it wants on
// the page: 229.25 lands at x = 100 when the scale is 1. extra is put in just before the closing
// tag.
QByteArray graphic(const QString& file, double x, double y, double w, double h, int depth, const QByteArray& extra = {})
{
    return QString(
               "<graphic><type>static</type><fileName>%1</fileName><x>%2</x><y>%3</y><width>%4</width><height>%5</height>"
               "<depth>%6</depth></graphic>")
        .arg(file)
        .arg(x)
        .arg(y)
        .arg(w)
        .arg(h)
        .arg(depth)
        .toUtf8()
        .replace("</graphic>", extra + "</graphic>");
}

}  // namespace

// Qt Test runs the private slots in the order they are declared and calls a _data slot before the
// test of the same name. Declaring a Q_OBJECT class in a source file is what makes the moc include
// at the end necessary.
class TestDoodleContent : public QObject {
    Q_OBJECT
private slots:
    void contentSizes_data();
    void contentSizes();
    void graphicAddresses_data();
    void graphicAddresses();
    void soundAddresses();
    void layerPositions();
    void lineShapes();
    void symbolShapesComeFromTheIndexOnly();
    void pageZeroRendersSilently();
    void pagesOutOfRangeFail();
    void requestsWhileLoading();
    void ignoredElements();
    void usersAndPlaceholder();
    void aMalformedWorkFails();
};

void TestDoodleContent::contentSizes_data()
{
    QTest::addColumn<bool>("eblog");
    QTest::addColumn<QSizeF>("given");
    QTest::addColumn<QSizeF>("size");
    QTest::addColumn<double>("pageScale");
    // An e-blog keeps 664 : 472 and fills the height. 800 / 472 is about 1.695, so the width
    // becomes about 1125.4 and not the 1280 given.
    QTest::newRow("e-blog in 1280 x 800") << true << QSizeF(1280, 800) << QSizeF(664 * 800 / 472.0, 800) << 800 / 472.0;
    QTest::newRow("book in 1280 x 800") << false << QSizeF(1280, 800) << QSizeF(1280, 800) << 800 / 472.0;
    // A book keeps 1280 : 800, so a width of 1024 leaves room for 1024 / 1.6 = 640 of the 768
    // given. The page scale still divides the height by 472, here about 1.356.
    QTest::newRow("book in 1024 x 768") << false << QSizeF(1024, 768) << QSizeF(1024, 640) << 640 / 472.0;
}

void TestDoodleContent::contentSizes()
{
    QFETCH(bool, eblog);
    QFETCH(QSizeF, given);
    QFETCH(QSizeF, size);
    QFETCH(double, pageScale);
    PlayerFakes fakes;
    ScribbetLoader::init();
    // The size is known from the constructor alone. The work comes already parsed and its page
    // holds just a text, so init makes page 0 without a fetch.
    ScribbetContent c(xml(workOf({"<text><name>a</name></text>"})), {}, kHost, "eblog", eblog, given.width(), given.height());
    QCOMPARE(c.width(), size.width());
    QCOMPARE(c.height(), size.height());
    c.init();
    QCOMPARE(c.page(0)->pageScale(), pageScale);
    QCOMPARE(c.page(0)->boundingRect().size(), size);
}

void TestDoodleContent::graphicAddresses_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("isOrvu");
    QTest::addColumn<QString>("address");
    // A name without an extension gets .swf, with a theme path in front or not. A name that has
    // one keeps it, letter case included.
    QTest::newRow("bare name") << "cat"
                               << "0"
                               << "cat.swf";
    QTest::newRow("picture, any case") << "cat.PNG"
                                       << "0"
                                       << "cat.PNG";
    QTest::newRow("theme file") << "cat.png"
                                << "1"
                                << "http://works.test/sea/cat.png";
    QTest::newRow("theme file, bare") << "cat"
                                      << "1"
                                      << "http://works.test/sea/cat.swf";
    // The element still names the theme sea, but isOrvu 0 keeps the cloud path away.
    QTest::newRow("not the theme's") << "cat.png"
                                     << "0"
                                     << "cat.png";
    // An address with a scheme stays as it is even when isOrvu is 1; joining the cloud path to it
    // would give an address with two schemes.
    QTest::newRow("full http address") << "http://cdn.test/cat.png"
                                       << "1"
                                       << "http://cdn.test/cat.png";
    QTest::newRow("full https address") << "https://cdn.test/cat.png"
                                        << "1"
                                        << "https://cdn.test/cat.png";
    QTest::newRow("video name") << "clip.flv"
                                << "0"
                                << "clip.flv";
}

void TestDoodleContent::graphicAddresses()
{
    QFETCH(QString, fileName);
    QFETCH(QString, isOrvu);
    QFETCH(QString, address);
    PlayerFakes fakes;
    // This has to come before the layer is built: fileName is already resolved when the
    // constructor returns, from the themes known by then.
    loadSeaTheme(fakes, "http://works.test/sea/");
    auto e = xml(QString("<graphic><fileName>%1</fileName><isOrvu>%2</isOrvu><theme>sea</theme></graphic>")
                     .arg(fileName, isOrvu)
                     .toUtf8());
    GraphicLayer layer(*e, 1);
    QCOMPARE(layer.fileName, address);
}

void TestDoodleContent::soundAddresses()
{
    PlayerFakes fakes;
    loadSeaTheme(fakes, "http://works.test/sea/");
    // The three kinds of sound take their folder from different places: a recording from the audio
    // path passed in, a background sound from this resource path, music from its theme's cloud
    // path. A missing extension becomes .flv for the recording and .mp3 for the other two.
    Constant::setResourcePath("http://works.test/res/");
    const QString audio = "http://works.test/audio/";
    QCOMPARE(SoundRecLayer(*xml("<soundRec><name>rec1</name></soundRec>"), audio).name, audio + "rec1.flv");
    QCOMPARE(SoundRecLayer(*xml("<soundRec><name>rec1.mp3</name></soundRec>"), audio).name, audio + "rec1.mp3");
    QCOMPARE(BgSoundLayer(*xml("<bgSound><name>wind</name></bgSound>")).name, QString("http://works.test/res/wind.mp3"));
    QCOMPARE(MusicSoundLayer(*xml("<musicSound><theme>sea</theme><mp3>waves</mp3></musicSound>")).name,
             QString("http://works.test/sea/waves.mp3"));
    // No theme moon is loaded, so there is no cloud path to add and the bare name is kept.
    QCOMPARE(MusicSoundLayer(*xml("<musicSound><theme>moon</theme><mp3>waves.mp3</mp3></musicSound>")).name,
             QString("waves.mp3"));
    auto video = xml("<video><fileName>clip.flv</fileName></video>");
    QCOMPARE(VideoLayer(*video, 1).graphicFileName, QString("clip.swf"));
}

void TestDoodleContent::layerPositions()
{
    auto at = [](double x, double y, double s) {
        auto e = xml(QString("<graphic><x>%1</x><y>%2</y><width>10</width></graphic>").arg(x).arg(y).toUtf8());
        GraphicLayer layer(*e, s);
        return QPointF(layer.positionX, layer.positionY);
    };
    QCOMPARE(at(129.25, 7.3, 1), QPointF(0, 0));
    // The offset comes off before scaling: (461.25 - 129.25) * 1.5 = 498 and (243.3 - 7.3) * 1.5 =
    // 354. Scaling first would give 562.625 for x.
    const QPointF p = at(461.25, 243.3, 1.5);
    QVERIFY(qAbs(p.x() - 498) < 1e-9 && qAbs(p.y() - 354) < 1e-9);
}

void TestDoodleContent::lineShapes()
{
    auto e =
        xml("<shape><type>freeform</type><x>129.25</x><y>7.3</y><xScale>100</xScale><yScale>100</yScale><lineWidth>3</lineWidth>"
            "<lineColor>16711680</lineColor><xyList><x>10,20,30</x><y>5,5,15</y></xyList></shape>");
    ShapeLayer layer(*e, 2);
    layer.init();
    auto* path = dynamic_cast<QGraphicsPathItem*>(layer.content());
    QVERIFY(path);
    const QPainterPath p = path->path();
    // One move and two lines. The points are relative to the first one: (20, 5) - (10, 5) = (10,
    // 0) and (30, 15) - (10, 5) = (20, 10).
    QCOMPARE(p.elementCount(), 3);
    QCOMPARE(QPointF(p.elementAt(1)), QPointF(10, 0));
    QCOMPARE(QPointF(p.elementAt(2)), QPointF(20, 10));
    // 16711680 is 0xFF0000 written in decimal.
    QCOMPARE(path->pen().color(), QColor(Qt::red));
    QCOMPARE(path->transform().m11(), 2.0);  // percent of the page scale
    // A single point makes no line, but the layer must still have an item. isEmpty also holds for
    // a path with a lone move, so this passes whether or not the point was stored.
    auto one = xml("<shape><type>straight</type><xyList><x>10</x><y>5</y></xyList></shape>");
    ShapeLayer single(*one, 1);
    single.init();
    QVERIFY(static_cast<QGraphicsPathItem*>(single.content())->path().isEmpty());
}

void TestDoodleContent::symbolShapesComeFromTheIndexOnly()
{
    PlayerFakes fakes;
    anim::ReadResult r = anim::readMovie(shapesFile());
    QVERIFY(r);
    Shapes::setShapes(r.movie);
    // 0x00FF00 has to arrive as 255 in ag of star_fill, 0.5 in its ma, and 0x0000FF as 255 in ab
    // of star_line. A mix-up of the two colours fails both checks.
    std::unique_ptr<anim::Clip> copy = Shapes::loadShape("star", 0x00FF00, 0.5, 0x0000FF);
    QVERIFY(copy);
    const anim::ColorTransform fill = copy->child("star_fill")->colorTransform();
    QCOMPARE(fill.ag, 255.0);
    QCOMPARE(fill.ma, 0.5);
    QCOMPARE(copy->child("star_line")->colorTransform().ab, 255.0);
    // Names that look like paths find nothing: symbols are looked up among the loaded ones only.
    for (const char* name : {"../star", "Graphics/shapes", "star/../star", ""})
        QVERIFY(!Shapes::loadShape(name));
    // The type comes from the work's XML and serves as a symbol name. One that isn't found leaves
    // the layer without content, so code that uses content() after init has to allow for null.
    auto e = xml("<shape><type>../../etc/passwd</type></shape>");
    ShapeLayer layer(*e, 1);
    layer.init();
    QVERIFY(!layer.content());
}

void TestDoodleContent::pageZeroRendersSilently()
{
    PlayerFakes fakes;
    ScribbetLoader::init();
    Constant::setResourcePath(kHost);
    fakes.fetcher.files[kHost + "bg.png"] = pngOf(QSize(20, 10), Qt::red);
    fakes.fetcher.files[kHost + "blue.png"] = pngOf(QSize(10, 10), Qt::blue);
    const QByteArray page =
        "<background><graphic><fileName>" + kHost.toUtf8() + "bg.png</fileName></graphic></background>" +
        graphic(kHost + "blue.png", 129.25 + 100, 7.3 + 100, 100, 100, 2) +
        "<text><name>Hello</name><x>400</x><y>300</y><width>100</width><height>30</height><size>20</size></text>"
        "<soundRec><name>rec1</name></soundRec><bgSound><soundOn>1</soundOn><name>wind</name></bgSound>"
        "<video><fileName>" +
        kHost.toUtf8() + "v.flv</fileName></video>";
    // At 664 x 472 the page scale is 1, so the pixels checked below can be read in page units.
    ScribbetContent c(nullptr, kHost + "work.xml", kHost + "audio/", "eblog", true, 664, 472);
    fakes.fetcher.files[kHost + "work.xml"] = workOf({page, "<text><name>2</name></text>"});
    Results results(c);
    c.init();
    // The picture addresses become known from the answer to work.xml, so a single round of answers
    // would not finish the page.
    fakes.fetcher.settleAll();
    QCOMPARE(results.types, QStringList{ScribbetContentEvent::COMPLETE});
    QCOMPARE(c.totalPages(), 2);
    const QImage picture = ScribbetContent::renderPicture(results.contents[0], QSizeF(c.width(), c.height()));
    // The blue box runs from 100 to 200 both ways, so (150, 150) is its centre and (10, 400) lies
    // well outside it. Red that far down shows that the 20 x 10 picture was enlarged.
    QCOMPARE(pixelAt(picture, {10, 400}), QColor(Qt::red));    // the background stretched over the page
    QCOMPARE(pixelAt(picture, {150, 150}), QColor(Qt::blue));  // the graphic in its box
    // Nothing plays in thumbnail mode and no video player is made.
    QVERIFY(fakes.sounds.empty());
    Page* p = c.page(0);
    for (const auto& l : p->layers())
        if (auto* v = qobject_cast<VideoLayer*>(l.get()))
            QVERIFY(!v->existingPlayer());
    // Only page 0's files were asked for.
    QCOMPARE(fakes.fetcher.requests.size(), size_t(3));
    c.clean();
}

void TestDoodleContent::pagesOutOfRangeFail()
{
    PlayerFakes fakes;
    ScribbetLoader::init();
    ScribbetContent c(xml(workOf({"<text><name>1</name></text>", "<text><name>2</name></text>"})), {}, kHost, "eblog");
    Results results(c);
    c.init();
    // Indexes run from 0 to totalPages - 1, so with two pages -1 and 2 are the nearest bad ones.
    c.loadPage(-1);
    c.loadPage(2);
    QCOMPARE(results.types, (QStringList{"complete", "failed", "failed"}));
    // Comparing pointers works because setEmptyContent gives the same item again on a later call.
    QCOMPARE(results.contents[1], c.setEmptyContent());
    QVERIFY(c.isError());
    c.loadPage(1);
    QCOMPARE(results.types.last(), QString("complete"));
    // isError remembers a past failure; a good page afterwards doesn't reset it.
    QVERIFY(c.isError());
    // A work without pages fails at once.
    ScribbetContent empty(xml("<work><content/></work>"), {}, kHost, "eblog");
    Results none(empty);
    empty.init();
    QCOMPARE(none.types, QStringList{"failed"});
    QCOMPARE(empty.totalPages(), 0);
}

void TestDoodleContent::requestsWhileLoading()
{
    PlayerFakes fakes;
    ScribbetLoader::init();
    const QByteArray work =
        workOf({graphic(kHost + "a.png", 200, 100, 50, 50, 1), graphic(kHost + "b.png", 200, 100, 50, 50, 1),
                graphic(kHost + "c.png", 200, 100, 50, 50, 1), graphic(kHost + "d.png", 200, 100, 50, 50, 1)});
    ScribbetContent c(nullptr, kHost + "w.xml", kHost, "eblog");
    Results results(c);
    c.init();
    c.loadPage(3);  // before the work: forgotten
    fakes.fetcher.answer(kHost + "w.xml", work);
    QCOMPARE(fakes.fetcher.open(kHost + "a.png"), 1);
    c.loadPage(1);
    c.loadPage(2);  // the last request while page 0 loads
    QVERIFY(results.types.isEmpty());
    // Finishing page 0 reports it and starts the page asked for last, which is 2. Page 1 was
    // replaced before it began, so b.png is not requested, and d.png shows that the early request
    // for page 3 was not kept.
    fakes.fetcher.answer(kHost + "a.png", pngOf(QSize(4, 4), Qt::green));
    QCOMPARE(results.contents.value(0), static_cast<QGraphicsItem*>(c.page(0)));
    QCOMPARE(fakes.fetcher.asked(kHost + "b.png"), 0);
    QCOMPARE(fakes.fetcher.asked(kHost + "d.png"), 0);
    fakes.fetcher.answer(kHost + "c.png", pngOf(QSize(4, 4), Qt::green));
    QCOMPARE(results.contents.value(1), static_cast<QGraphicsItem*>(c.page(2)));
    QCOMPARE(results.types.size(), 2);
}

void TestDoodleContent::ignoredElements()
{
    PlayerFakes fakes;
    ScribbetLoader::init();
    const QByteArray page =
        "<graphic><type>animated</type><x>-150</x><y>-120</y><fileName>a</fileName></graphic>"
        "<graphic><type>animated</type><x>-150</x><y>50</y><fileName>b</fileName></graphic>"
        "<text></text><text>only text</text>";
    ScribbetContent c(xml(workOf({page})), {}, kHost, "eblog");
    c.init();
    // Two of the four elements are dropped: the animated graphic at (-150, -120) and the text with
    // neither name nor characters. The graphic at (-150, 50) stays, so an x of -150 alone is not
    // enough to drop one.
    QCOMPARE(c.page(0)->layers().size(), size_t(2));
    // Layers don't follow the order of the page: the text comes last in the XML and first here.
    QCOMPARE(c.page(0)->layers()[0]->name, QString("only text"));
    QCOMPARE(c.page(0)->layers()[1]->fileName, QString("b.swf"));
}

void TestDoodleContent::usersAndPlaceholder()
{
    PlayerFakes fakes;
    orvu::OrvuAssetBase sheet;
    QVERIFY(loadDoodleSheet(sheet, fakes));
    // The atlas keeps a bare pointer, so the sheet has to outlive the contents. It does, as it is
    // declared before them.
    ScribbetUIAtlas::assetBase = &sheet;
    ScribbetLoader::init();
    ScribbetContent two(xml(workOf({}, "<roles><student><name>A</name></student><student><name>B</name></student></roles>")), {},
                        kHost, "eblog");
    two.init();
    QCOMPARE(two.users(), QString("A / B"));
    ScribbetContent none(xml(workOf({})), {}, kHost, "eblog");
    QVERIFY(none.users().isNull());
    // The e-blog placeholder carries the logo in its middle; a book's is empty.
    QGraphicsItem* blog = two.setEmptyContent();
    QCOMPARE(blog->childItems().size(), 1);
    // boundingRect is in the logo's own coordinates; mapRectToParent brings in its position and
    // scale before it is compared with the middle of the content. One unit of slack allows for
    // rounding.
    const QRectF logo = blog->childItems()[0]->mapRectToParent(blog->childItems()[0]->boundingRect());
    QVERIFY(qAbs(logo.center().x() - two.width() / 2) <= 1 && qAbs(logo.center().y() - two.height() / 2) <= 1);
    ScribbetContent book(nullptr, {}, kHost, "ebook", false);
    QVERIFY(book.setEmptyContent()->childItems().isEmpty());
}

void TestDoodleContent::aMalformedWorkFails()
{
    PlayerFakes fakes;
    ScribbetLoader::init();
    // Three unreadable texts: one with an entity declaration, one cut off inside a page and 5 MiB
    // without a tag. A new content is made for each, and exactly one failed must arrive, with no
    // complete beside it.
    for (const QByteArray& text :
         {QByteArray("<!DOCTYPE w [<!ENTITY e \"x\">]><work><content><page><text>&e;</text></page></content></work>"),
          QByteArray("<work><content><page>"), QByteArray(5 * 1024 * 1024, 'a')}) {
        ScribbetContent c(nullptr, kHost + "w.xml", kHost, "eblog");
        Results results(c);
        c.init();
        fakes.fetcher.answer(kHost + "w.xml", text);
        QCOMPARE(results.types, QStringList{"failed"});
        QVERIFY(c.isError());
    }
}

LINTRA_TEST_MAIN(TestDoodleContent)
#include "TestDoodleContent.moc"
