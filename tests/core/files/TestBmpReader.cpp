/*
 * Checks BmpReader against BMP bytes built in memory. bmp() writes a header from the given numbers
 * and appends the pixel bytes unchecked, so a test can make header and pixels disagree; rows()
 * supplies pixels whose colours give away a misplaced row or column. The tests sort the results
 * into three outcomes: Read with a picture, Damaged with an error text and no picture, and
 * OtherVariant.
 */
#include "core/files/BmpReader.h"
#include "support/SuiteMain.h"

#include <QtEndian>

namespace {
// A BMP file: 14-byte file header, 40-byte info header, then `pixels` as given.
QByteArray bmp(qint32 width, qint32 height, const QByteArray& pixels, quint16 bits = 24, quint32 compression = 0)
{
    // The header starts as zeros, so any field not written below reads as 0.
    QByteArray b(54, '\0');
    auto* p = reinterpret_cast<uchar*>(b.data());
    p[0] = 'B';
    p[1] = 'M';
    qToLittleEndian<quint32>(quint32(54 + pixels.size()), p + 2);
    qToLittleEndian<quint32>(54, p + 10);
    qToLittleEndian<quint32>(40, p + 14);
    qToLittleEndian<qint32>(width, p + 18);
    qToLittleEndian<qint32>(height, p + 22);
    qToLittleEndian<quint16>(1, p + 26);
    qToLittleEndian<quint16>(bits, p + 28);
    qToLittleEndian<quint32>(compression, p + 30);
    return b + pixels;
}

// Rows bottom-up of pixels whose colour tells their place: red = x * 40, green = y * 60.
QByteArray rows(int width, int height, int fill)
{
    QByteArray out;
    for (int r = 0; r < height; ++r) {
        // The first row written is the picture's last: with height 3, r = 0 gives y = 2 and a
        // green of 120.
        const int y = height - 1 - r;
        for (int x = 0; x < width; ++x)
            out += char(7) + QByteArray(1, char(y * 60)) + QByteArray(1, char(x * 40));  // blue, green, red
        // The fill is not zero, so a reader that takes it for pixel data shows a wrong colour
        // instead of a plausible black.
        out += QByteArray(fill, char(0xEE));
    }
    return out;
}
}

class TestBmpReader : public QObject {
    Q_OBJECT

private slots:
    // Each row is followed by (width mod 4) bytes of fill.
    void readsRowsWithTheirFill_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("fill");
        // Three bytes per pixel make 15 bytes for width 5, and one more reaches the next multiple
        // of 4.
        QTest::newRow("width 5 skips 1") << 5 << 1;
        QTest::newRow("width 4 skips none") << 4 << 0;
        QTest::newRow("width 1 skips 1") << 1 << 1;
        QTest::newRow("width 2 skips 2") << 2 << 2;
        QTest::newRow("width 3 skips 3") << 3 << 3;
    }
    void readsRowsWithTheirFill()
    {
        QFETCH(int, width);
        QFETCH(int, fill);
        const int height = 3;
        const BmpReader::Result r = BmpReader::read(bmp(width, height, rows(width, height, fill)));
        QCOMPARE(r.outcome, BmpReader::Outcome::Read);
        QCOMPARE(r.picture.size(), QSize(width, height));
        QVERIFY(!r.picture.hasAlphaChannel());
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                QCOMPARE(r.picture.pixel(x, y), qRgb(x * 40, y * 60, 7));
        // Qt's own reader agrees (the file is a valid BMP).
        QImage qt;
        QVERIFY(qt.loadFromData(bmp(width, height, rows(width, height, fill)), "BMP"));
        // QImage equality also compares the format, hence the conversion first.
        QCOMPARE(qt.convertToFormat(QImage::Format_RGB32), r.picture);
    }

    void damagedHeadersAreRefused_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("shorter than header") << bmp(4, 4, {}).left(30);
        // A 5 by 3 picture needs three rows of 16 bytes; 20 bytes end inside the second.
        QTest::newRow("pixels cut short") << bmp(5, 3, rows(5, 3, 1).left(20));
        // Three times this width no longer fits in 32 bits, so a row size computed in int would
        // overflow.
        QTest::newRow("huge width") << bmp(0x7fffffff, 1, rows(2, 1, 2));
        QTest::newRow("huge height") << bmp(2, 0x7fffffff, rows(2, 1, 2));
        QTest::newRow("zero width") << bmp(0, 2, rows(2, 2, 2));
        QTest::newRow("zero height") << bmp(2, 0, rows(2, 2, 2));
        QByteArray farOffset = bmp(2, 2, rows(2, 2, 2));
        // Read as a signed number this offset is -256, which a plain "greater than the size" check
        // would let through.
        qToLittleEndian<quint32>(0xFFFFFF00u, farOffset.data() + 10);
        QTest::newRow("offset past the end") << farOffset;
    }
    void damagedHeadersAreRefused()
    {
        QFETCH(QByteArray, bytes);
        const BmpReader::Result r = BmpReader::read(bytes);
        QCOMPARE(r.outcome, BmpReader::Outcome::Damaged);
        QVERIFY(r.picture.isNull());
        QVERIFY(!r.error.isEmpty());
    }

    void otherVariantsAreLeftToQt()
    {
        // Both 2 by 2 cases carry the 16 bytes their bit depth calls for, so only the depth here,
        // and the compression in the next, sets them apart.
        QCOMPARE(BmpReader::read(bmp(2, 2, QByteArray(16, '\0'), 32)).outcome, BmpReader::Outcome::OtherVariant);
        QCOMPARE(BmpReader::read(bmp(2, 2, QByteArray(16, '\0'), 24, 1)).outcome, BmpReader::Outcome::OtherVariant);
        QCOMPARE(BmpReader::read(bmp(2, -2, rows(2, 2, 2))).outcome, BmpReader::Outcome::OtherVariant);
        QCOMPARE(BmpReader::read(QByteArray("\x89PNG\r\n\x1a\n....")).outcome, BmpReader::Outcome::OtherVariant);
    }
};

LINTRA_TEST_MAIN(TestBmpReader)
#include "TestBmpReader.moc"
