/*
 * Checks WavWriter through what it returns: the header fields, the conversion of float samples to
 * 16-bit PCM, the exact bytes of a short recording, the bytes held while recording, and the error
 * results. The writer is driven by two routes, a single processSamples call or several append
 * calls closed by finish. A slot ending in _data supplies rows to the slot it is named after,
 * which runs once per row. Tests that record build their own writer, so no samples pass from one
 * to another.
 */
#include "recorder/WavWriter.h"
#include "support/SuiteMain.h"

#include <QTest>
#include <QtEndian>

#include <cmath>
#include <limits>

namespace {
// The order is sample rate, bits per sample, channels. One frame is then 2 bytes, which gives the
// 88200 bytes per second expected in the header.
WavWriter::Settings mono() { return {44100, 16, 1}; }
}  // namespace

class TestWavWriter : public QObject {
    Q_OBJECT

private slots:
    // One second of recording: every header field.
    void headerOfOneSecond_data()
    {
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("size");
        QTest::addColumn<QByteArray>("text");  // the field's bytes, or empty for a number
        // The column type has to match the type in QFETCH exactly, so the numbers in the rows
        // carry the u suffix.
        QTest::addColumn<uint>("number");
        QTest::newRow("RIFF") << 0 << 4 << QByteArray("RIFF") << 0u;
        // This size leaves out the first 8 bytes of the file: the other 36 header bytes plus 44100
        // samples of 2 bytes make 88236.
        QTest::newRow("RIFF size") << 4 << 4 << QByteArray() << 88236u;
        QTest::newRow("WAVE") << 8 << 4 << QByteArray("WAVE") << 0u;
        // The trailing space belongs to the four-byte identifier.
        QTest::newRow("fmt") << 12 << 4 << QByteArray("fmt ") << 0u;
        QTest::newRow("format chunk size") << 16 << 4 << QByteArray() << 16u;
        QTest::newRow("PCM") << 20 << 2 << QByteArray() << 1u;
        QTest::newRow("channels") << 22 << 2 << QByteArray() << 1u;
        QTest::newRow("rate") << 24 << 4 << QByteArray() << 44100u;
        QTest::newRow("bytes per second") << 28 << 4 << QByteArray() << 88200u;
        QTest::newRow("frame bytes") << 32 << 2 << QByteArray() << 2u;
        QTest::newRow("bits") << 34 << 2 << QByteArray() << 16u;
        QTest::newRow("data") << 36 << 4 << QByteArray("data") << 0u;
        QTest::newRow("data size") << 40 << 4 << QByteArray() << 88200u;
    }
    void headerOfOneSecond()
    {
        QFETCH(int, offset);
        QFETCH(int, size);
        QFETCH(QByteArray, text);
        QFETCH(uint, number);
        WavWriter w(mono());
        const WavWriter::Result r = w.processSamples(QList<float>(44100, 0.25f), 44100);
        QVERIFY2(r.ok(), qPrintable(r.error));
        // 44 header bytes plus 88200 sample bytes. Checking the length first keeps the reads below
        // inside the buffer, as qFromLittleEndian does no bounds check on a raw pointer.
        QCOMPARE(r.wav.size(), 88244);
        const QByteArray field = r.wav.mid(offset, size);
        // An empty text marks a numeric row, and size then picks the width to read. The 2-byte
        // value is widened because QCOMPARE wants the same type on both sides.
        if (!text.isEmpty())
            QCOMPARE(field, text);
        else if (size == 4)
            QCOMPARE(qFromLittleEndian<quint32>(field.constData()), number);
        else
            QCOMPARE(uint(qFromLittleEndian<quint16>(field.constData())), number);
    }

    void sampleValues_data()
    {
        QTest::addColumn<float>("in");
        QTest::addColumn<int>("out");
        // The scale is 32767 on both sides of zero, so 1 and -1 give values of equal magnitude.
        QTest::newRow("1") << 1.0f << 32767;
        QTest::newRow("-1 is not -32768") << -1.0f << -32767;
        // 0.5 * 32767 is 16383.5, and the fraction is dropped rather than rounded.
        QTest::newRow("0.5 truncated") << 0.5f << 16383;
        QTest::newRow("-0.5 toward zero") << -0.5f << -16383;
        QTest::newRow("0") << 0.0f << 0;
        // The product is about 32766.67, so rounding to nearest would give 32767 and fail here.
        QTest::newRow("just under 1") << 0.99999f << 32766;
        QTest::newRow("tiny negative") << -0.00001f << 0;
        QTest::newRow("above 1 clamped") << 1.5f << 32767;
        QTest::newRow("below -1 clamped") << -3.0f << -32767;
        QTest::newRow("infinity clamped") << std::numeric_limits<float>::infinity() << 32767;
        // NaN compares false with both limits, so a clamp built on comparisons alone may let it
        // through to an undefined integer conversion.
        QTest::newRow("not a number is silence") << std::numeric_limits<float>::quiet_NaN() << 0;
    }
    void sampleValues()
    {
        QFETCH(float, in);
        QFETCH(int, out);
        QCOMPARE(int(WavWriter::toPcm16(in)), out);
    }

    void knownInputGivesExactBytes()
    {
        WavWriter w(mono());
        // Blocks of unequal length show that append joins them in order with nothing in between.
        w.append(QList<float>{1.0f, -1.0f});
        w.append(QList<float>{0.5f, -0.5f, 2.0f});
        const WavWriter::Result r = w.finish(44100);
        QVERIFY2(r.ok(), qPrintable(r.error));
        // Five samples make 10 data bytes, so the RIFF size is 36 + 10 = 46, or 2e in hex. Values
        // are little-endian: -32767 is 8001 in hex, stored as 0180.
        const QByteArray expected = QByteArray::fromHex(
            "52494646"
            "2e000000"
            "57415645"
            "666d7420"
            "10000000"
            "0100"
            "0100"
            "44ac0000"
            "88580100"
            "0200"
            "1000"
            "64617461"
            "0a000000"
            "ff7f"
            "0180"
            "ff3f"
            "01c0"
            "ff7f");
        QCOMPARE(r.wav.toHex(), expected.toHex());
    }

    void samplesAreHeldAtTwoBytesEach()
    {
        // Ten seconds in microphone-sized blocks: the writer holds 16-bit samples only.
        WavWriter w(mono());
        const QList<float> block(1024, 0.1f);
        for (int i = 0; i < 431; ++i)
            w.append(block);
        QCOMPARE(w.sampleCount(), 431 * 1024);
        // The header's room is counted from the start, before finish is called.
        QCOMPARE(w.bytesHeld(), WavWriter::HEADER_BYTES + 2 * 431 * 1024);
        const WavWriter::Result r = w.finish(44100);
        QCOMPARE(r.wav.size(), WavWriter::HEADER_BYTES + 2 * 431 * 1024);
        // Emptied for the next recording.
        QCOMPARE(w.sampleCount(), 0);
        QCOMPARE(w.bytesHeld(), WavWriter::HEADER_BYTES);
    }

    void failures_data()
    {
        QTest::addColumn<int>("bits");
        QTest::addColumn<int>("samples");
        QTest::addColumn<int>("inputRate");
        QTest::addColumn<QString>("error");
        // Each row breaks a single condition, so the expected error does not depend on the order
        // of the writer's checks.
        QTest::newRow("no samples") << 16 << 0 << 44100 << "No audio data";
        QTest::newRow("8 bits") << 8 << 10 << 44100 << "Sample bit rate not supported";
        QTest::newRow("12 bits") << 12 << 10 << 44100 << "Sample bit rate not supported";
        QTest::newRow("other input rate") << 16 << 10 << 22050 << "Sample rate or channel conversion not supported";
    }
    void failures()
    {
        QFETCH(int, bits);
        QFETCH(int, samples);
        QFETCH(int, inputRate);
        QFETCH(QString, error);
        WavWriter w(WavWriter::Settings{44100, bits, 1});
        const WavWriter::Result r = w.processSamples(QList<float>(samples, 0.5f), inputRate);
        QVERIFY(!r.ok());
        QCOMPARE(r.error, error);
        // A failure must not hand back a bare header that could pass for a recording.
        QVERIFY(r.wav.isEmpty());
    }

    void defaultsAreStereo16BitAt44100()
    {
        const QByteArray h = WavWriter::header(400, WavWriter::Settings());
        QCOMPARE(qFromLittleEndian<quint16>(h.constData() + 22), quint16(2));
        QCOMPARE(qFromLittleEndian<quint32>(h.constData() + 24), 44100u);
        // Two channels of 2 bytes make a 4-byte frame, and 44100 * 4 is 176400.
        QCOMPARE(qFromLittleEndian<quint32>(h.constData() + 28), 176400u);
        QCOMPARE(qFromLittleEndian<quint16>(h.constData() + 32), quint16(4));
    }
};

LINTRA_TEST_MAIN(TestWavWriter)
#include "TestWavWriter.moc"
