/*
 * Runs the desktop sound player and microphone against whatever sound devices the machine has. A
 * load is answered by the loaded or the failed signal, and play is called only once loaded has
 * come. The playing test needs ffmpeg, which makes its tone in a temporary folder. Without a sound
 * output that test still passes, if the player refuses with the right reason; with a sound input
 * the microphone test is skipped.
 */
#include "platform/DeviceServices.h"
#include "platform/desktop/DesktopAudio.h"
#include "support/SuiteMain.h"

#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {
// A short MP3 tone made by ffmpeg; empty when ffmpeg failed.
QString makeMp3(const QString& folder, double seconds)
{
    const QString path = folder + QStringLiteral("/tone.mp3");
    QProcess p;
    p.start(QStringLiteral("ffmpeg"),
            {"-nostdin", "-v", "error", "-y", "-f", "lavfi", "-i", QStringLiteral("sine=frequency=440:duration=%1").arg(seconds),
             "-ac", "1", "-c:a", "libmp3lame", path});
    // waitForFinished is also false when ffmpeg could not be started, so a missing program, one
    // still running after 60 s and a nonzero exit code all end here. The kill and second wait stop
    // a hanging process before p is destroyed.
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        p.kill();
        p.waitForFinished(3000);
        return {};
    }
    return path;
}
}  // namespace

class TestDesktopAudio : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;

private slots:
    void desktopServesTheAudioDevices()
    {
        QVERIFY(qobject_cast<DesktopMicrophone*>(DeviceServices::get<Microphone>()));
        QVERIFY(qobject_cast<DesktopSoundPlayer*>(DeviceServices::get<SoundPlayer>()));
        QVERIFY(DeviceServices::get<Microphone>()->permissionGranted());
    }

    void playerLoadsPlaysAndEnds()
    {
        const QString mp3 = makeMp3(dir_.path(), 0.3);
        QVERIFY(!mp3.isEmpty());
        DesktopSoundPlayer player;
        QSignalSpy loaded(&player, &SoundPlayer::loaded);
        QSignalSpy ended(&player, &SoundPlayer::ended);
        QSignalSpy failed(&player, &SoundPlayer::failed);
        player.load(QUrl::fromLocalFile(mp3));
        // Either signal ends the wait, so a refusal is judged at once instead of showing up as a
        // timeout.
        QTRY_VERIFY_WITH_TIMEOUT(loaded.count() + failed.count() > 0, 10000);
        if (!failed.isEmpty()) {
            // Only a machine without sound output may refuse: rather than a sound that never ends.
            QCOMPARE(failed.count(), 1);
            QCOMPARE(failed.first().first().toString(), SoundPlayer::NO_OUTPUT);
            QCOMPARE(loaded.count(), 0);
            return;
        }
        QVERIFY2(failed.isEmpty(), qPrintable(failed.value(0).value(0).toString()));
        QCOMPARE(loaded.count(), 1);
        player.play();
        QTRY_VERIFY_WITH_TIMEOUT(ended.count() + failed.count() > 0, 10000);
        QCOMPARE(ended.count(), 1);
    }

    void playerFailsOnAMissingFile()
    {
        DesktopSoundPlayer player;
        QSignalSpy loaded(&player, &SoundPlayer::loaded);
        QSignalSpy failed(&player, &SoundPlayer::failed);
        player.load(QUrl::fromLocalFile(dir_.filePath(QStringLiteral("gone.mp3"))));
        QTRY_VERIFY_WITH_TIMEOUT(failed.count() > 0, 10000);
        QCOMPARE(loaded.count(), 0);
    }

    // Without an input device the microphone says so, and a start ends in a failure rather
    // than in silence.
    void microphoneWithoutDeviceFails()
    {
        DesktopMicrophone mic;
        if (mic.available())
            QSKIP("this machine has a sound input");
        // Attached before start, so a failure emitted inside that call counts as much as one that
        // comes later through the event loop.
        QSignalSpy failed(&mic, &Microphone::failed);
        mic.start(44100);
        QTRY_VERIFY_WITH_TIMEOUT(failed.count() > 0, 10000);
        mic.stop();
    }
};

LINTRA_TEST_MAIN(TestDesktopAudio)
#include "TestDesktopAudio.moc"
