#include "animation/SwfHeader.h"
#include "support/SwfWriter.h"
#include "support/SuiteMain.h"

#include <QtTest>

using namespace anim;

namespace {

// An uncompressed file made by hand: signature, version, stored length, the rectangle's
// bytes as given, rate, count, then the body.
QByteArray handMade(char signature, int version, const QByteArray& rect, const QByteArray& body, quint32 length = 0)
{
    QByteArray b;
    b.append(signature);
    b.append("WS");
    b.append(char(version));
    const QByteArray rest = rect + swfw::u16(12 << 8) + swfw::u16(1) + body;
    b += swfw::u32(length ? length : quint32(8 + rest.size()));
    return b + rest;
}

QByteArray compressed(const QByteArray& plain)
{
    QByteArray c = plain.left(8) + swfw::zlib(plain.mid(8));
    c[0] = 'C';
    return c;
}

const QByteArray kAttributesInserted("\x44\x11\x08\x00\x00\x00", 6);
const QByteArray kShowFrameAndEnd("\x40\x00\x00\x00", 4);

}  // namespace

class TestSwfHeader : public QObject {
    Q_OBJECT
private slots:
    void rectangleSizeFollowsItsFirstByte_data();
    void rectangleSizeFollowsItsFirstByte();
    void oldUncompressedFileGetsTheRecordInsertedAfterTheHeader();
    void compressedVersion8GetsItsFlagSetWithoutInsertion();
    void currentFileWithTheFlagIsOnlyInflated();
    void version9WithoutTheRecordGetsOne();
    void walkSkipsLongRecordsAndKeepsALongRecordsLength();
    void walkRunningPastTheDataInserts();
    void refusedFiles_data();
    void refusedFiles();
};

void TestSwfHeader::rectangleSizeFollowsItsFirstByte_data()
{
    QTest::addColumn<int>("firstByte");
    QTest::addColumn<int>("bytes");
    QTest::addColumn<int>("bodyOffset");
    QTest::newRow("N 15") << 0x78 << 9 << 21;
    QTest::newRow("N 16") << 0x80 << 9 << 21;
    QTest::newRow("N 13") << 0x68 << 8 << 20;
    QTest::newRow("N 0") << 0x00 << 1 << 13;
    QTest::newRow("N 31") << 0xF8 << 17 << 29;
}

void TestSwfHeader::rectangleSizeFollowsItsFirstByte()
{
    QFETCH(int, firstByte);
    QFETCH(int, bytes);
    QFETCH(int, bodyOffset);
    QCOMPARE(frameRectBytes(quint8(firstByte)), bytes);
    const QByteArray rect = QByteArray(1, char(firstByte)) + QByteArray(bytes - 1, '\0');
    const auto header = readHeader(handMade('F', 10, rect, kShowFrameAndEnd));
    QVERIFY(header);
    QCOMPARE(header->bodyOffset, bodyOffset);
}

void TestSwfHeader::oldUncompressedFileGetsTheRecordInsertedAfterTheHeader()
{
    const QByteArray rect = QByteArray(1, '\x78') + QByteArray(8, '\x11');
    const QByteArray body = QByteArray("\x3f\x03", 2) + kShowFrameAndEnd;  // a record with 63 in its low bits
    const QByteArray file = handMade('F', 6, rect, body, 0x01020304);
    const Rewritten r = rewriteHeader(file);
    QVERIFY2(r.bytes, qPrintable(r.reason));
    const QByteArray& out = *r.bytes;
    QCOMPARE(int(out[3]), 9);
    QCOMPARE(out.mid(21, 6), kAttributesInserted);
    QCOMPARE(out.mid(27), file.mid(21));
    QCOMPARE(out.mid(4, 4), swfw::u32(0x01020304));
    QCOMPARE(out.left(3), QByteArray("FWS"));
    QCOMPARE(out.mid(8, 13), file.mid(8, 13));
    QVERIFY(r.inserted);
    QVERIFY(!r.walkRanOut);
}

void TestSwfHeader::compressedVersion8GetsItsFlagSetWithoutInsertion()
{
    swfw::Writer w(8);
    w.raw(77, "meta").fileAttributes(0).rectShape(1, QRectF(0, 0, 5, 5), Qt::red);
    w.root().place(1, 1).showFrame();
    const QByteArray plain = w.file(false);
    const Rewritten r = rewriteHeader(compressed(plain));
    QVERIFY2(r.bytes, qPrintable(r.reason));
    QCOMPARE(r.bytes->size(), plain.size());
    QCOMPARE(quint8(r.bytes->at(0)), quint8(70));
    QCOMPARE(int(r.bytes->at(3)), 9);
    const int flagAt = plain.indexOf(swfw::record(69, QByteArray(4, '\0'))) + 2;
    QByteArray expected = plain;
    expected[3] = 9;
    expected[flagAt] = 8;
    QCOMPARE(*r.bytes, expected);
    QVERIFY(!r.inserted);
}

void TestSwfHeader::currentFileWithTheFlagIsOnlyInflated()
{
    swfw::Writer w(10);
    w.fileAttributes(8 | 1).rectShape(1, QRectF(0, 0, 5, 5), Qt::red);
    w.root().place(1, 1).showFrame();
    const QByteArray plain = w.file(false);
    const Rewritten r = rewriteHeader(compressed(plain));
    QVERIFY(r.bytes);
    QCOMPARE(*r.bytes, plain);
    const Rewritten again = rewriteHeader(plain);
    QCOMPARE(*again.bytes, plain);
}

void TestSwfHeader::version9WithoutTheRecordGetsOne()
{
    swfw::Writer w(9);
    w.rectShape(1, QRectF(0, 0, 5, 5), Qt::red);
    w.root().place(1, 1).showFrame();
    const QByteArray plain = w.file(false);
    const auto header = readHeader(plain);
    const Rewritten r = rewriteHeader(plain);
    QVERIFY(r.bytes);
    QCOMPARE(int(r.bytes->at(3)), 9);
    QCOMPARE(r.bytes->mid(header->bodyOffset, 6), kAttributesInserted);
    QCOMPARE(r.bytes->mid(header->bodyOffset + 6), plain.mid(header->bodyOffset));
    QVERIFY(r.inserted);
    QVERIFY(r.walkRanOut);
}

void TestSwfHeader::walkSkipsLongRecordsAndKeepsALongRecordsLength()
{
    // A long record whose data holds bytes that look like a file-attributes header, then the
    // attributes record itself in the long form.
    const QByteArray decoy = QByteArray(30, '\0') + swfw::record(69, QByteArray(4, '\0')) + QByteArray(30, '\0');
    swfw::Writer w(10);
    w.raw(77, decoy, true).fileAttributes(0, true);
    w.root().showFrame();
    const QByteArray plain = w.file(false);
    const Rewritten r = rewriteHeader(plain);
    QVERIFY(r.bytes);
    QVERIFY(!r.inserted);
    const int at = plain.indexOf(swfw::record(69, QByteArray(4, '\0'), true), 40);
    QByteArray expected = plain;
    expected[at + 6] = 8;  // the flags, after the six bytes of the long header
    QCOMPARE(*r.bytes, expected);
}

void TestSwfHeader::walkRunningPastTheDataInserts()
{
    // A record whose length points past the end: the search runs out and a record goes in.
    const QByteArray rect = QByteArray(1, '\x00');
    const QByteArray body = swfw::u16((77 << 6) | 63) + swfw::u32(5000) + QByteArray(10, 'x');
    const QByteArray file = handMade('F', 10, rect, body);
    const Rewritten r = rewriteHeader(file);
    QVERIFY(r.bytes);
    QVERIFY(r.walkRanOut);
    QCOMPARE(r.bytes->mid(13, 6), kAttributesInserted);
    QCOMPARE(r.bytes->mid(19), file.mid(13));
}

void TestSwfHeader::refusedFiles_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("reason");
    QTest::newRow("shorter than the header") << QByteArray("FWS\x0a", 4) << "shorter than its header";
    QTest::newRow("rectangle past the end") << QByteArray("FWS\x0a\x10\x00\x00\x00\xf8", 9) << "header runs past";
    QTest::newRow("lzma") << (QByteArray("ZWS\x0d") + swfw::u32(50) + QByteArray(20, 'x')) << "does not take";
    QTest::newRow("broken zlib") << (QByteArray("CWS\x0a") + swfw::u32(50) + QByteArray(20, 'x')) << "corrupt";
    QByteArray varied;
    for (int i = 0; i < 600; ++i)
        varied.append(char((i * 7919) % 251));
    const QByteArray packed = compressed(handMade('F', 10, QByteArray(1, '\0'), varied));
    QTest::newRow("cut zlib") << packed.left(packed.size() - 6) << "cut short";
}

void TestSwfHeader::refusedFiles()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, reason);
    const Rewritten r = rewriteHeader(file);
    QVERIFY(!r.bytes);
    QVERIFY2(r.reason.contains(reason), qPrintable(r.reason));
}

LINTRA_TEST_MAIN(TestSwfHeader)
#include "TestSwfHeader.moc"
