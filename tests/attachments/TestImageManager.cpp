/*
 * Checks how ImageManager reads EXIF orientation, turns and resizes pictures, encodes them as text
 * and makes upright copies on disk. Most cases build their input in memory from the fixtures:
 * storedFor lays an upright picture out as a camera with a given orientation would store it, and
 * the code under test has to undo that. The uprightCopy cases work on files in the temp folder and
 * rely on the order of their writes, because the same name is used twice.
 */
#include "attachments/ImageManager.h"
#include "attachments/ExifFixtures.h"
#include "core/files/FileManager.h"
#include "support/SuiteMain.h"

#include <QDir>
#include <QFile>
#include <QImageReader>

using namespace exiffixtures;

namespace {
// Returns an empty path if the file cannot be opened or fully written. An existing file of that
// name is replaced, which uprightCopySlots relies on.
QString writeTemp(const QString& name, const QByteArray& bytes)
{
    const QString path = QDir::temp().filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        return {};
    return path;
}

// Gives the pixels as they are stored, or a null image if decoding fails. With auto transform on,
// Qt would apply the EXIF turn itself and the later turn by ImageManager would be a second one.
QImage decodeRaw(const QByteArray& bytes)
{
    QBuffer b;
    b.setData(bytes);
    b.open(QIODevice::ReadOnly);
    QImageReader r(&b);
    r.setAutoTransform(false);
    return r.read();
}

}  // namespace

class TestImageManager : public QObject {
    Q_OBJECT
private slots:
    // Every orientation the standard defines, mirrored ones too, comes out upright: read from
    // a real JPEG's EXIF block, decoded without Qt's own turn, then redrawn.
    void allOrientationsUpright_data()
    {
        QTest::addColumn<unsigned>("orientation");
        for (unsigned o = 1; o <= 8; ++o)
            QTest::addRow("%u", o) << o;
    }
    void allOrientationsUpright()
    {
        QFETCH(unsigned, orientation);
        const QImage up = upright();
        // For orientation 6 the stored picture is 24 x 32 and has to come out as 32 x 24 again.
        const QByteArray jpeg = jpegWithExif(storedFor(up, orientation), exifSegment(orientation));
        const ImageOrientation read = ImageManager::getImageOrientation(jpeg);
        QCOMPARE(read.value, orientation);
        QVERIFY(read.tags);
        QVERIFY(read.problem.isEmpty());
        const QImage decoded = decodeRaw(jpeg);
        QVERIFY(!decoded.isNull());
        const QImage out = ImageManager::getEyeOrientedBitmap(decoded, *read.tags);
        QCOMPARE(out.size(), up.size());
        // JPEG is lossy, so only the corners are checked here; quarterTurnsExact compares every
        // pixel.
        QVERIFY2(cornersUpright(out), qPrintable(QStringLiteral("orientation %1").arg(orientation)));
        // The input is left as it was.
        QCOMPARE(decoded.size(), storedFor(up, orientation).size());
    }

    // Exact pixels on a lossless picture: each turn maps pixels one to one.
    void quarterTurnsExact_data()
    {
        QTest::addColumn<unsigned>("orientation");
        // 5 and 7 combine a quarter turn with a mirror, 3 is the half turn, and 6 and 8 are the
        // plain quarter turns.
        for (unsigned o : {3u, 5u, 6u, 7u, 8u})
            QTest::addRow("%u", o) << o;
    }
    void quarterTurnsExact()
    {
        QFETCH(unsigned, orientation);
        QImage up(5, 3, QImage::Format_RGB32);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 5; ++x)
                up.setPixel(x, y, qRgb(x * 40, y * 90, 7));
        const QImage out = ImageManager::orientedBitmap(storedFor(up, orientation), orientation);
        // QImage equality also compares the format, so the result is brought to the format of up
        // first.
        QCOMPARE(out.convertToFormat(QImage::Format_RGB32), up);
    }

    void noExifAndNoTag_data()
    {
        // 9 without tags means no EXIF block was found; 0 with tags means there is a block but no
        // usable orientation in it.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<unsigned>("value");
        QTest::addColumn<bool>("hasTags");
        const QImage up = upright();
        QTest::newRow("png") << encoded(up, "PNG") << 9u << false;
        QTest::newRow("gif or other bytes") << QByteArray("GIF89a\x01\x00\x01\x00") << 9u << false;
        QTest::newRow("jpeg without exif") << encoded(up, "JPG") << 9u << false;
        QTest::newRow("exif without orientation") << jpegWithExif(up, exifSegment(std::nullopt)) << 0u << true;
        QTest::newRow("empty") << QByteArray() << 9u << false;
        QTest::newRow("start marker only") << QByteArray("\xFF\xD8", 2) << 9u << false;
        // The length bytes 7F FF announce 32767 bytes, but only the six of the EXIF header follow.
        // The explicit sizes keep the zero bytes, at which a plain C string would end.
        QTest::newRow("segment length past the end")
            << (QByteArray("\xFF\xD8\xFF\xE1\x7F\xFF", 6) + QByteArray("Exif\0\0", 6)) << 9u << false;
    }
    void noExifAndNoTag()
    {
        QFETCH(QByteArray, bytes);
        const ImageOrientation read = ImageManager::getImageOrientation(bytes);
        QTEST(read.value, "value");
        QTEST(read.tags.has_value(), "hasTags");
        // A tag set without an orientation must act like an upright picture: angle 0 and the very
        // same pixels.
        if (read.tags) {
            QCOMPARE(ImageManager::getEyeOrientedAngle(*read.tags), 0);
            const QImage up = upright();
            QCOMPARE(ImageManager::getEyeOrientedBitmap(up, *read.tags), up);
        }
    }

    // Junk after the EXIF header is an EXIF block that cannot be read: no tag, a reason, no
    // crash; an orientation number outside 1 to 8 counts as no tag (9 would otherwise read as
    // "no EXIF block" beside a tag set) and leaves the picture unturned.
    void junkExif()
    {
        // The length 00 16 is 22: two length bytes, six of header and 16 of junk. The junk starts
        // like a big-endian TIFF block, but its directory offset FFFFFFF0 lies far past the end.
        // mid(2) drops the start marker of the real JPEG, since the junk already begins with one.
        const QByteArray junk = QByteArray("\xFF\xD8\xFF\xE1\x00\x16", 6) + QByteArray("Exif\0\0", 6) +
                                QByteArray("MM\x00\x2A\xFF\xFF\xFF\xF0garbage!", 16) + encoded(upright(), "JPG").mid(2);
        const ImageOrientation read = ImageManager::getImageOrientation(junk);
        QCOMPARE(read.value, 0u);
        QVERIFY(read.tags);
        // problem is what sets an unreadable block apart from one that merely lacks the tag, since
        // both give 0 and a tag set.
        QVERIFY(!read.problem.isEmpty());

        for (const unsigned number : {9u, 42u}) {
            const ImageOrientation odd = ImageManager::getImageOrientation(jpegWithExif(upright(), exifSegment(number)));
            QCOMPARE(odd.value, ImageOrientation::NO_TAG);
            QVERIFY(odd.tags);
            QCOMPARE(ImageManager::getEyeOrientedAngle(*odd.tags), 0);
            QCOMPARE(ImageManager::getEyeOrientedBitmap(upright(), *odd.tags), upright());
        }
    }

    void angles_data()
    {
        QTest::addColumn<unsigned>("orientation");
        QTest::addColumn<int>("angle");
        QTest::newRow("1") << 1u << 0;
        QTest::newRow("2 mirrored") << 2u << 0;
        QTest::newRow("3") << 3u << 180;
        QTest::newRow("6") << 6u << 90;
        QTest::newRow("8") << 8u << -90;
        // quarterTurnsExact shows that orientedBitmap does turn a 7, yet the angle is 0: a plain
        // angle cannot express a mirror. Code that needs such a picture upright has to use the
        // bitmap methods. Orientation 8 is given as -90, not 270.
        QTest::newRow("7") << 7u << 0;
    }
    void angles()
    {
        QFETCH(unsigned, orientation);
        ExifTags tags;
        tags.orientation = orientation;
        QTEST(ImageManager::getEyeOrientedAngle(tags), "angle");
    }

    // The big picture of a camera: 4000 x 3000 turned by 6 and 8 changes its shape.
    void largeTurnsSwapSides()
    {
        QImage big(4000, 3000, QImage::Format_RGB32);
        big.fill(Qt::white);
        // The marked corners tell the direction of the turn, which the size alone cannot.
        // Orientation 6 turns clockwise and brings the bottom-left to the top-left, 8 turns the
        // other way and brings the top-right there, and 3 moves the bottom-left to the top-right.
        big.setPixelColor(0, 2999, Qt::black);  // bottom-left
        big.setPixelColor(3999, 0, Qt::red);    // top-right
        const QImage six = ImageManager::orientedBitmap(big, 6);
        QCOMPARE(six.size(), QSize(3000, 4000));
        QCOMPARE(six.pixelColor(0, 0), QColor(Qt::black));
        const QImage eight = ImageManager::orientedBitmap(big, 8);
        QCOMPARE(eight.size(), QSize(3000, 4000));
        QCOMPARE(eight.pixelColor(0, 0), QColor(Qt::red));
        const QImage three = ImageManager::orientedBitmap(big, 3);
        QCOMPARE(three.size(), QSize(4000, 3000));
        QCOMPARE(three.pixelColor(3999, 0), QColor(Qt::black));
    }

    void fits_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<double>("boxW");
        QTest::addColumn<double>("boxH");
        QTest::addColumn<QSize>("expected");
        // The smaller of the two ratios wins and fractions are cut off: 253.125 / 1000 gives a
        // height of 189.84, which becomes 189.
        QTest::newRow("shrink 1000x750") << QSize(1000, 750) << 253.125 << 253.125 << QSize(253, 189);
        QTest::newRow("enlarge 100x50") << QSize(100, 50) << 150.0 << 150.0 << QSize(150, 75);
        QTest::newRow("same proportions") << QSize(300, 200) << 150.0 << 100.0 << QSize(150, 100);
        // The ratios are 300 / 50 = 6 and 100 / 200 = 0.5, so 0.5 applies and the width is 25.
        QTest::newRow("tall into wide box") << QSize(50, 200) << 300.0 << 100.0 << QSize(25, 100);
        // The ratio 150 / 5000 = 0.03 would leave a width of 0, and an image with an empty side is
        // null, so a side never drops below 1.
        QTest::newRow("extreme 1x5000 keeps a pixel") << QSize(1, 5000) << 150.0 << 150.0 << QSize(1, 150);
        QTest::newRow("extreme 5000x1 keeps a pixel") << QSize(5000, 1) << 150.0 << 150.0 << QSize(150, 1);
    }
    void fits()
    {
        QFETCH(QSize, picture);
        QFETCH(double, boxW);
        QFETCH(double, boxH);
        QImage in(picture, QImage::Format_RGB32);
        in.fill(Qt::darkCyan);
        const QImage out = ImageManager::resizeBitmap(in, boxW, boxH);
        QTEST(out.size(), "expected");
        // The caller's picture must keep its size; the result is a separate image.
        QCOMPARE(in.size(), picture);
    }

    void fitOfNothing()
    {
        QVERIFY(ImageManager::resizeBitmap(QImage(), 10, 10).isNull());
        QImage in(4, 4, QImage::Format_RGB32);
        // One empty side of the box is enough for a null result, even with a valid picture.
        QVERIFY(ImageManager::resizeBitmap(in, 0, 10).isNull());
    }

    void fitMakesTransparencyWhite()
    {
        QImage in(40, 40, QImage::Format_ARGB32);
        in.fill(Qt::transparent);
        const QImage out = ImageManager::resizeBitmap(in, 20, 20);
        QCOMPARE(out.pixelColor(10, 10), QColor(Qt::white));
    }

    void base64Png()
    {
        // Larger than the default fixture so that the text spans several lines; one line of 76
        // characters holds just 57 bytes.
        const QImage in = upright(120, 90);
        const QString text = ImageManager::bitmapDataToString(in);
        const QStringList lines = text.split(QLatin1Char('\n'));
        QVERIFY(lines.size() > 1);
        for (const QString& l : lines)
            QVERIFY(l.size() <= 76);
        // Only the last line may be shorter.
        for (int i = 0; i + 1 < lines.size(); ++i)
            QCOMPARE(lines[i].size(), 76);
        // fromBase64 skips characters outside its alphabet, so the line breaks need not be removed
        // first.
        const QImage back = QImage::fromData(QByteArray::fromBase64(text.toLatin1()), "PNG");
        QCOMPARE(back.size(), in.size());
    }

    // Bad files give a reason and no file.
    void uprightCopyRefusals_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("exists");
        // A picture that needs a turn, so the truncated row cannot pass by being attached as it
        // is.
        const QByteArray turned = jpegWithExif(storedFor(upright(), 6), exifSegment(6));
        // This row and the next have the same empty bytes; exists decides whether a file is
        // written at all.
        QTest::newRow("vanished") << QByteArray() << false;
        QTest::newRow("zero bytes") << QByteArray() << true;
        QTest::newRow("truncated jpeg") << turned.left(turned.size() / 3) << true;
    }
    void uprightCopyRefusals()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, exists);
        const QString path = exists ? writeTemp(QStringLiteral("bad.jpg"), bytes) : QDir::temp().filePath("gone.jpg");
        const UprightResult r = ImageManager::uprightCopy(path);
        QVERIFY(!r.path);
        QVERIFY(!r.error.isEmpty());
    }

    // A picture that needs a turn gets a new upright JPEG of its own; two pictures of the
    // same name never share (or overwrite) a slot; one that needs none is attached as it is.
    void uprightCopySlots()
    {
        const QString a = writeTemp(QStringLiteral("IMG_1.jpg"), jpegWithExif(storedFor(upright(), 6), exifSegment(6)));
        const UprightResult first = ImageManager::uprightCopy(a);
        QVERIFY2(first.path, qPrintable(first.error));
        QVERIFY(first.turned);
        // Taken before the second copy is made, so that any later change to the first file can be
        // seen.
        const QByteArray firstBytes = [&] {
            QFile f(*first.path);
            f.open(QIODevice::ReadOnly);
            return f.readAll();
        }();
        QVERIFY(FileManager::isOwnFile(*first.path));

        // This replaces the source file of the first copy under the same path, with another size
        // and orientation. The copies must still get different paths, and the first must keep its
        // bytes.
        const QString b = writeTemp(QStringLiteral("IMG_1.jpg"), jpegWithExif(storedFor(upright(40, 20), 8), exifSegment(8)));
        const UprightResult second = ImageManager::uprightCopy(b);
        QVERIFY(second.path);
        QVERIFY(*second.path != *first.path);
        QFile f(*first.path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), firstBytes);

        const QImage upA = QImage(*first.path);
        QCOMPARE(upA.size(), QSize(32, 24));
        QVERIFY(cornersUpright(upA));
        // The different size proves that the second copy was made from the new content and not
        // taken over from the first.
        QCOMPARE(QImage(*second.path).size(), QSize(40, 20));

        const QString plain = writeTemp(QStringLiteral("plain.png"), encoded(upright(), "PNG"));
        const UprightResult same = ImageManager::uprightCopy(plain);
        QCOMPARE(*same.path, plain);
        QVERIFY(!same.turned);
        // An EXIF block alone does not cause a copy: orientation 1 is already upright, so the
        // source path itself comes back.
        const QString one = writeTemp(QStringLiteral("one.jpg"), jpegWithExif(upright(), exifSegment(1)));
        QCOMPARE(*ImageManager::uprightCopy(one).path, one);
    }
};

LINTRA_TEST_MAIN(TestImageManager)
#include "TestImageManager.moc"
