/*
 * Feeds SWF bytes built in memory to readMovie and checks what comes back. Well-formed files are
 * compared value by value, through the root timeline and through characters looked up by id.
 * Damaged or oversized ones must give a false result with a reason that fits the fault. The
 * helpers at the top write raw sprite and shape bodies, which the tests wrap in records to get
 * loops, deep nesting and large counts. A result is tested before its movie is touched, since a
 * failed QVERIFY2 leaves the test function.
 */
#include "animation/SwfReader.h"
#include "support/SwfFixtures.h"
#include "support/SwfWriter.h"
#include "support/SuiteMain.h"

#include <QtTest>

using namespace anim;

namespace {

// Null both for an unknown id and for a character that is no sprite. The pointer leads into the
// movie, so the movie must outlive it.
const Sprite* spriteOf(const Movie& m, int id)
{
    const Character* ch = m.character(id);
    return ch ? std::get_if<Sprite>(ch) : nullptr;
}

// A sprite that places `placed` (which may not exist yet).
QByteArray spritePlacing(int id, int placed)
{
    swfw::Stream s;
    s.place(1, placed).showFrame();
    // A sprite body is its id, its frame count and its own records, closed by an empty record of
    // code 0.
    return swfw::u16(id) + swfw::u16(1) + s.bytes() + swfw::record(0, {});
}

// A sprite that places `placed` at `copies` depths of one frame.
QByteArray spriteFanning(int id, int placed, int copies)
{
    swfw::Stream s;
    // One depth holds one object, so each copy needs a depth of its own to count.
    for (int depth = 1; depth <= copies; ++depth)
        s.place(depth, placed);
    s.showFrame();
    return swfw::u16(id) + swfw::u16(1) + s.bytes() + swfw::record(0, {});
}

// A shape with no styles and `edges` short straight edges: about ten bits an edge.
QByteArray shapeOfEdges(int id, int edges)
{
    swfw::Bits bits;
    bits.ub(4, 0);  // fill bits
    bits.ub(4, 0);  // line bits
    for (int i = 0; i < edges; ++i) {
        bits.ub(1, 1);  // edge
        bits.ub(1, 1);  // straight
        // The field stores the delta width less two, so 0 means two bits. These hold -2 to 1
        // signed, just enough for the delta of 1 below.
        bits.ub(4, 0);  // two bits a delta
        bits.ub(1, 0);  // not general
        bits.ub(1, 0);  // horizontal
        bits.sb(2, 1);
    }
    // A zero type bit and five zero flags: a style change that changes nothing marks the end.
    bits.ub(6, 0);  // end of the shape
    // The two zero bytes are the counts of fill and line styles, which fits the zero index widths
    // written above.
    return swfw::u16(id) + swfw::rect(QRectF(0, 0, 10, 10)) + QByteArray(2, '\0') + bits.bytes();
}

}  // namespace

// Qt Test runs each private slot as a test. A slot named like another plus _data fills that one's
// rows, so the two must be renamed together.
class TestSwfReader : public QObject {
    Q_OBJECT
private slots:
    void readsTheFixturesTimelineCharactersAndLabels_data();
    void readsTheFixturesTimelineCharactersAndLabels();
    void readsPlacementValues();
    void readsBitmapPixels();
    void everyCutOfAFileIsALoadErrorNotACrash();
    void hostileFilesAreLoadErrors_data();
    void hostileFilesAreLoadErrors();
    void nestingWithinTheLimitReads();
};

void TestSwfReader::readsTheFixturesTimelineCharactersAndLabels_data()
{
    QTest::addColumn<int>("version");
    QTest::addColumn<bool>("compressed");
    QTest::newRow("current, plain") << 10 << false;
    QTest::newRow("current, zlib") << 10 << true;
    QTest::newRow("old, zlib") << 6 << true;
}

void TestSwfReader::readsTheFixturesTimelineCharactersAndLabels()
{
    QFETCH(int, version);
    QFETCH(bool, compressed);
    const ReadResult r = readMovie(swfw::labelledAnimation(version, compressed));
    QVERIFY2(r, qPrintable(r.reason));
    const Movie& m = *r.movie;
    QCOMPARE(m.version, version);
    QCOMPARE(m.frameRect, QRectF(0, 0, 100, 100));
    QCOMPARE(m.frameRate, 10.0);
    QCOMPARE(m.declaredFrames, 5);
    QCOMPARE(int(m.root.frames.size()), 5);
    // Labels map to frame indexes from 0. The default of -1 keeps a missing label from passing as
    // the first frame.
    QCOMPARE(m.root.labels.value("anim", -1), 0);
    QCOMPARE(m.root.labels.value("middle", -1), 2);
    QCOMPARE(m.root.labels.value("stop", -1), 4);
    QCOMPARE(m.background, QColor(Qt::white));
    for (int id : {1, 2, 5})
        QVERIFY(std::holds_alternative<Shape>(*m.character(id)));
    QVERIFY(std::holds_alternative<Bitmap>(*m.character(3)));
    const Sprite* inner = spriteOf(m, 10);
    QVERIFY(inner);
    QCOMPARE(int(inner->timeline.frames.size()), 3);
    QCOMPARE(inner->timeline.labels.value("stop", -1), 2);
    // The lens: one filled region of two curves and one stroked run.
    const Shape& lens = std::get<Shape>(*m.character(2));
    QCOMPARE(int(lens.paths.size()), 2);
    QVERIFY(!lens.paths[0].line);
    QVERIFY(lens.paths[1].line);
    QCOMPARE(lens.lines.at(0).width, 2.0);
    QVERIFY(lens.paths[0].path.contains(QPointF(20, 20)));
    QVERIFY(!lens.paths[0].path.contains(QPointF(20, -2)));
    const Shape& band = std::get<Shape>(*m.character(5));
    QCOMPARE(band.fills.at(0).kind, FillStyle::Kind::Linear);
    QCOMPARE(band.fills.at(0).stops.size(), 2);
}

void TestSwfReader::readsPlacementValues()
{
    swfw::Writer w(10, QRectF(0, 0, 50, 50));
    w.rectShape(1, QRectF(0, 0, 10, 10), Qt::red);
    // The values survive the file's fixed-point fields without rounding, so the matrix can be
    // compared exactly: 12.5 is 250 twentieths of a pixel, -4 is -80, and the multipliers 0.5 and
    // 0.25 are 128 and 64 of 256.
    w.root().place(3, 1, QTransform(2, 0, 0, 0.5, 12.5, -4), "named", swfw::cxform(0.5, 1, 1, 0.25, 100, 0, 0, 0), 7).showFrame();
    const ReadResult r = readMovie(w.file());
    QVERIFY2(r, qPrintable(r.reason));
    const Placement& p = r.movie->root.frames.at(0).changes.at(0);
    QCOMPARE(p.depth, 3);
    QCOMPARE(p.characterId, 1);
    QCOMPARE(*p.name, QString("named"));
    QCOMPARE(*p.clipDepth, 7);
    QCOMPARE(*p.matrix, QTransform(2, 0, 0, 0.5, 12.5, -4));
    QCOMPARE(p.colorTransform->mr, 0.5);
    QCOMPARE(p.colorTransform->ma, 0.25);
    QCOMPARE(p.colorTransform->ar, 100.0);
}

void TestSwfReader::readsBitmapPixels()
{
    // Width and height differ so that swapping them would show.
    QImage image(3, 2, QImage::Format_ARGB32);
    image.fill(qRgba(0, 0, 255, 255));
    image.setPixel(0, 0, qRgba(255, 0, 0, 255));
    // This pixel tells the two lossless bitmaps apart: written with alpha it reads back as 0,
    // written without it as 255.
    image.setPixel(2, 1, qRgba(0, 0, 0, 0));
    swfw::Writer w;
    w.losslessBitmap(1, image, true).losslessBitmap(2, image, false);
    QImage photo(16, 16, QImage::Format_RGB32);
    photo.fill(QColor(200, 40, 40));
    w.jpegBitmap(3, photo);
    w.root().showFrame();
    const ReadResult r = readMovie(w.file(true));
    QVERIFY2(r, qPrintable(r.reason));
    const QImage a = std::get<Bitmap>(*r.movie->character(1)).image;
    QCOMPARE(a.size(), QSize(3, 2));
    QCOMPARE(a.pixel(0, 0), qRgba(255, 0, 0, 255));
    QCOMPARE(a.pixel(1, 1), qRgba(0, 0, 255, 255));
    QCOMPARE(qAlpha(a.pixel(2, 1)), 0);
    QCOMPARE(qAlpha(std::get<Bitmap>(*r.movie->character(2)).image.pixel(2, 1)), 255);
    const QColor j = std::get<Bitmap>(*r.movie->character(3)).image.pixelColor(8, 8);
    // JPEG is lossy, so the colour may drift: red passes from 189 to 211, green from 29 to 51.
    QVERIFY2(qAbs(j.red() - 200) < 12 && qAbs(j.green() - 40) < 12, qPrintable(j.name()));
}

void TestSwfReader::everyCutOfAFileIsALoadErrorNotACrash()
{
    // A plain file cut anywhere but between two records is refused with a reason; a cut
    // compressed file is refused wherever it is cut.
    const QByteArray plain = swfw::labelledAnimation(10, false);
    const ReadResult whole = readMovie(plain);
    QVERIFY(whole);
    QSet<qsizetype> recordEnds{whole.movie->tags.front().offset};  // the header alone
    for (const TagRecord& t : whole.movie->tags)
        if (t.spriteId < 0)
            recordEnds.insert(t.offset + (t.length >= 63 ? 6 : 2) + t.length);
    for (int n = 0; n < plain.size(); ++n) {
        const ReadResult r = readMovie(plain.left(n));
        // Checked both ways: a cut on a record boundary must read, any other must not. The empty
        // file, n = 0, is among the refused.
        QVERIFY2(bool(r) == recordEnds.contains(n), qPrintable(QString::number(n)));
        QVERIFY(r || !r.reason.isEmpty());
    }
    const QByteArray packed = swfw::labelledAnimation(10, true);
    for (int n = 0; n < packed.size(); ++n) {
        const ReadResult r = readMovie(packed.left(n));
        QVERIFY2(!r && !r.reason.isEmpty(), qPrintable(QString::number(n)));
    }
}

void TestSwfReader::hostileFilesAreLoadErrors_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("reason");

    // The frame is shown after fill has run, so whatever fill places on the root lands in that
    // frame.
    auto withRoot = [](auto fill) {
        swfw::Writer w;
        fill(w);
        w.root().showFrame();
        return w.file();
    };
    QTest::newRow("not an animation") << QByteArray("GIF89a........................") << "not a compiled animation";
    QTest::newRow("lzma body") << (QByteArray("ZWS\x0a") + swfw::u32(100) + QByteArray(40, '\x01')) << "does not take";
    // The low four bits of a zlib stream's first byte must be 8; here they are 5, so the stream is
    // wrong from its start. The next row has a good start and only lacks its end.
    QTest::newRow("zlib body broken") << (QByteArray("CWS\x0a") + swfw::u32(100) + QByteArray(40, '\x55')) << "corrupt";
    {
        QByteArray file = swfw::labelledAnimation(10, true);
        QTest::newRow("zlib body cut") << file.left(file.size() / 2) << "cut short";
    }
    {
        // A record whose length says more than the file holds.
        QByteArray file = withRoot([](swfw::Writer& w) { w.raw(77, QByteArray(10, 'x')); });
        const int at = file.indexOf(swfw::record(77, QByteArray(10, 'x')));
        // Only the two-byte header is exchanged, for the long form claiming 100000 bytes; the ten
        // bytes of contents stay.
        file.replace(at, 2, swfw::u16((77 << 6) | 63) + swfw::u32(100000));
        QTest::newRow("length past the end") << file << "runs past the end";
    }
    {
        // A shape whose record claims less than its contents need.
        QByteArray shape = swfw::ShapeBuilder().data(1);
        swfw::ShapeBuilder b;
        b.fill1(b.solid(Qt::red)).rect(QRectF(0, 0, 10, 10));
        shape = b.data(1);
        // The record's length matches the shortened bytes, so the fault shows only when the shape
        // itself is parsed.
        QTest::newRow("length that lies") << withRoot([&](swfw::Writer& w) { w.raw(32, shape.left(shape.size() - 3)); })
                                          << "cut short";
    }
    // The root never places the sprite, so the definition alone must be enough for the refusal.
    QTest::newRow("sprite placing itself") << withRoot([](swfw::Writer& w) { w.raw(39, spritePlacing(5, 5)); })
                                           << "inside themselves";
    QTest::newRow("sprites placing each other")
        << withRoot([](swfw::Writer& w) { w.raw(39, spritePlacing(5, 6)).raw(39, spritePlacing(6, 5)); }) << "inside themselves";
    QTest::newRow("sprites nested too deep") << withRoot([](swfw::Writer& w) {
        w.rectShape(1, QRectF(0, 0, 1, 1), Qt::red);
        // Makes a chain of 38 sprites, so the row holds only while maxSpriteNesting is below 38.
        for (int id = 2; id < 40; ++id)
            w.raw(39, spritePlacing(id, id - 1));
    }) << "deeper than";
    // Few records that would make more objects than a scene can hold: 50 x 50 x 50.
    QTest::newRow("sprites fanning out") << withRoot([](swfw::Writer& w) {
        w.rectShape(1, QRectF(0, 0, 1, 1), Qt::red);
        w.raw(39, spriteFanning(2, 1, 50)).raw(39, spriteFanning(3, 2, 50)).raw(39, spriteFanning(4, 3, 50));
    }) << "objects on the scene";
    // Sprite 3 comes to 2,500 shapes; only the root's fifty copies bring the 125,000, so root
    // placements must be counted too.
    QTest::newRow("root fanning out") << withRoot([](swfw::Writer& w) {
        w.rectShape(1, QRectF(0, 0, 1, 1), Qt::red);
        w.raw(39, spriteFanning(2, 1, 50)).raw(39, spriteFanning(3, 2, 50));
        for (int depth = 1; depth <= 50; ++depth)
            w.root().place(depth, 3);
    }) << "objects on the scene";
    QTest::newRow("shapes with too many edges in all") << withRoot([](swfw::Writer& w) {
        // Each shape stays under its own limit, so that only the total can refuse the file.
        const int perShape = defaultLimits().maxShapeRecords - 10;
        // Runs one shape past the total. With 90 edges a shape and a total of 1000, say, it writes
        // 12 shapes, 1080 edges. The product is taken in 64 bits so it cannot overflow an int.
        for (int id = 1; id * qint64(perShape) <= defaultLimits().maxTotalShapeRecords + perShape; ++id)
            w.raw(2, shapeOfEdges(id, perShape));
    }) << "shapes together";
    QTest::newRow("huge bitmap") << withRoot([](swfw::Writer& w) {
        // At four bytes a pixel the claimed size is 14.4 billion bytes, against one byte of data.
        w.raw(36, swfw::u16(1) + QByteArray(1, char(5)) + swfw::u16(60000) + swfw::u16(60000) + swfw::zlib("x"));
    }) << "is refused";
    QTest::newRow("bitmap with too few pixels") << withRoot([](swfw::Writer& w) {
        w.raw(36, swfw::u16(1) + QByteArray(1, char(5)) + swfw::u16(100) + swfw::u16(100) + swfw::zlib(QByteArray(10, 'x')));
    }) << "fewer pixels";
    QTest::newRow("bitmap inflating past its size") << withRoot([](swfw::Writer& w) {
        // The size calls for 400 bytes, and the data inflates to a million.
        w.raw(36, swfw::u16(1) + QByteArray(1, char(5)) + swfw::u16(10) + swfw::u16(10) + swfw::zlib(QByteArray(1000000, '\0')));
    }) << "inflates beyond";
    {
        // 80 MB of zeros squeezed into a small file.
        QByteArray body = swfw::rect(QRectF(0, 0, 10, 10)) + swfw::u16(0) + swfw::u16(1) + QByteArray(80 * 1024 * 1024, '\0');
        // The declared length is true, the body plus eight header bytes, so the refusal has to
        // come from a limit on size and not from a mismatch.
        QTest::newRow("zip bomb") << (QByteArray("CWS\x0a") + swfw::u32(quint32(body.size() + 8)) + swfw::zlib(body))
                                  << "inflates beyond";
    }
    QTest::newRow("unknown fill kind") << withRoot([](swfw::Writer& w) {
        // The explicit length of 4 is needed because the bytes include zeros, where a plain C
        // string would end.
        w.raw(32, swfw::u16(1) + swfw::rect(QRectF(0, 0, 1, 1)) + QByteArray("\x01\x77\x00\x00", 4));
    }) << "unknown fill kind";
}

void TestSwfReader::hostileFilesAreLoadErrors()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, reason);
    const ReadResult r = readMovie(file);
    QVERIFY(!r);
    // Matching the row's own text keeps a file refused for some other fault from passing.
    QVERIFY2(r.reason.contains(reason), qPrintable(r.reason));
}

void TestSwfReader::nestingWithinTheLimitReads()
{
    swfw::Writer w;
    w.rectShape(1, QRectF(0, 0, 1, 1), Qt::red);
    // Builds a chain exactly as long as the limit: with a limit of 4, sprites 2 to 5, of which the
    // root places 5, the outermost.
    for (int id = 2; id < 2 + defaultLimits().maxSpriteNesting; ++id)
        w.raw(39, spritePlacing(id, id - 1));
    w.root().place(1, 1 + defaultLimits().maxSpriteNesting).showFrame();
    const ReadResult r = readMovie(w.file());
    QVERIFY2(r, qPrintable(r.reason));
}

LINTRA_TEST_MAIN(TestSwfReader)
#include "TestSwfReader.moc"
