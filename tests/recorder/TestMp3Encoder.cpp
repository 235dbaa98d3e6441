/*
 * Encodes generated tones with Mp3Encoder and checks its results, its refusals and its end.
 * wavOf() turns float samples into the WAV bytes that start() takes. start() tells at once whether
 * the work began; progress and the result come later as signals, so the tests connect first and
 * then let the event loop run. The finished MP3 is decoded again through AudioCheck to compare its
 * length with the samples put in.
 */
#include "AudioCheck.h"
#include "recorder/Mp3Encoder.h"
#include "recorder/WavWriter.h"
#include "support/SuiteMain.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {
QByteArray wavOf(const QList<float>& samples)
{
    WavWriter w(WavWriter::Settings{44100, 16, 1});
    return w.processSamples(samples, 44100).wav;
}
}  // namespace

class TestMp3Encoder : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;

private slots:
    void encodesAWavThatDecodesBackToItsLength_data()
    {
        QTest::addColumn<qsizetype>("samples");
        // 110250 samples at 44100 a second are 2.5 seconds. The casts give the values the column's
        // exact type, which Qt Test insists on.
        QTest::newRow("2.5 s") << qsizetype(110250);
        QTest::newRow("a tenth of a second") << qsizetype(4410);
        QTest::newRow("61 s") << qsizetype(61 * 44100);
    }
    void encodesAWavThatDecodesBackToItsLength()
    {
        QFETCH(qsizetype, samples);
        Mp3Encoder encoder;
        QList<int> done;
        QList<QByteArray> mp3;
        QStringList failures;
        connect(&encoder, &Mp3Encoder::progress, this, [&done](int d, int total) {
            QCOMPARE(total, 100);
            done << d;
        });
        connect(&encoder, &Mp3Encoder::finished, this, [&mp3](const QByteArray& b) { mp3 << b; });
        connect(&encoder, &Mp3Encoder::failed, this, [&failures](const QString& why) { failures << why; });
        const Mp3Encoder::Start s = encoder.start(wavOf(AudioCheck::tone(samples)));
        QVERIFY2(s.started, qPrintable(s.error));
        // Either outcome ends the wait, so a failed encoding shows its reason in the next check
        // and not just a timeout.
        QTRY_VERIFY_WITH_TIMEOUT(!mp3.isEmpty() || !failures.isEmpty(), 60000);
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(", ")));
        QCOMPARE(mp3.size(), 1);
        QVERIFY(!encoder.running());
        QVERIFY(!done.isEmpty());
        // Strictly rising: a percentage may not be reported twice.
        for (qsizetype i = 1; i < done.size(); ++i)
            QVERIFY(done[i] > done[i - 1]);
        QCOMPARE(done.last(), 100);

        const QString path = dir_.filePath(QStringLiteral("out.mp3"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(mp3.first());
        // Closing writes out what is buffered, so that ffmpeg, a separate process, reads the whole
        // file.
        f.close();
        const double seconds = AudioCheck::decodedSeconds(path);
        // An MP3 frame holds 1152 samples, about 0.026 s at this rate, so 0.05 s leaves room for
        // padding of nearly two frames.
        QVERIFY2(qAbs(seconds - double(samples) / 44100.0) <= 0.05, qPrintable(QString::number(seconds)));
    }

    void refusesWhatIsNotA16BitWav_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // The bad inputs are good WAVs with one thing changed. In the standard header the bits per
        // sample start at byte 34 and the format tag at byte 20, low byte first, so 16 becomes 8
        // and the tag becomes 3, float. Cutting at HEADER_BYTES leaves a header whose samples are
        // gone.
        QByteArray eightBit = wavOf(QList<float>(100, 0.1f));
        eightBit[34] = 8;
        QByteArray noData = wavOf(QList<float>(100, 0.1f)).left(WavWriter::HEADER_BYTES);
        QByteArray float32 = wavOf(QList<float>(100, 0.1f));
        float32[20] = 3;
        QTest::newRow("not RIFF") << QByteArray("ID3\x03 not a wave file at all, just some bytes");
        QTest::newRow("8-bit") << eightBit;
        QTest::newRow("float format") << float32;
        QTest::newRow("no samples") << noData;
        QTest::newRow("empty") << QByteArray();
    }
    void refusesWhatIsNotA16BitWav()
    {
        QFETCH(QByteArray, bytes);
        Mp3Encoder encoder;
        QSignalSpy finished(&encoder, &Mp3Encoder::finished);
        QSignalSpy failed(&encoder, &Mp3Encoder::failed);
        const Mp3Encoder::Start s = encoder.start(bytes);
        QVERIFY(!s.started);
        QVERIFY(!s.error.isEmpty());
        QVERIFY(!encoder.running());
        // A refusal is told by the return value; by the time start() is back neither signal has
        // been sent.
        QCOMPARE(finished.count() + failed.count(), 0);
    }

    void oneEncodingAtATime()
    {
        Mp3Encoder encoder;
        QSignalSpy finished(&encoder, &Mp3Encoder::finished);
        // Twenty seconds of sound, to keep the first encoding busy while the second start()
        // follows right behind. The refused call must not disturb the first, which still finishes
        // once.
        QVERIFY(encoder.start(wavOf(AudioCheck::tone(20 * 44100))).started);
        const Mp3Encoder::Start second = encoder.start(wavOf(AudioCheck::tone(100)));
        QVERIFY(!second.started);
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 60000);
    }

    void deletedMidWayReportsNothing()
    {
        int reports = 0;
        {
            // The inner block destroys the encoder straight after the start, with two minutes of
            // sound to encode. The counter lives outside the block, so a late report could still
            // be counted.
            Mp3Encoder encoder;
            connect(&encoder, &Mp3Encoder::progress, this, [&reports] { ++reports; });
            connect(&encoder, &Mp3Encoder::finished, this, [&reports] { ++reports; });
            connect(&encoder, &Mp3Encoder::failed, this, [&reports] { ++reports; });
            QVERIFY(encoder.start(wavOf(AudioCheck::tone(120 * 44100))).started);
        }
        // Whatever the worker had queued went with the encoder.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        QCOMPARE(reports, 0);
    }
};

LINTRA_TEST_MAIN(TestMp3Encoder)
#include "TestMp3Encoder.moc"
