/*
 * Tests the video player on real media: its layout at the default size, a clip that is played,
 * paused, stopped and run to its end, and a stop before any data has come. The doodle sheet must
 * be loaded before a player is built, because the player takes its parts from there. Buttons are
 * pressed by emitting their signals, and a counter listens for the player's complete events. Media
 * work goes on in the background, so the states of the clip are awaited with time limits, while
 * what a button does at once is checked directly.
 */
#include "players/Button.h"
#include "players/OrvuSpriteBitmap.h"
#include "players/VideoPlayer.h"
#include "animation/Clip.h"
#include "players/PlayerTestSupport.h"
#include "support/SuiteMain.h"

#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

namespace {

// A short clip made by ffmpeg: seconds of a test picture at 10 frames a second.
QString makeClip(const QString& folder, double seconds)
{
    const QString path = folder + "/clip.mp4";
    QProcess ffmpeg;
    // If ffmpeg is not found the program name is empty and the start fails. The wait below then
    // returns false and the caller gets an empty path.
    ffmpeg.start(QStandardPaths::findExecutable("ffmpeg"),
                 {"-loglevel", "error", "-y", "-f", "lavfi", "-i", "testsrc=size=160x120:rate=10", "-t", QString::number(seconds),
                  "-c:v", "mpeg4", "-pix_fmt", "yuv420p", path});
    // The wait comes first, because the exit code means something only once the process has ended.
    if (!ffmpeg.waitForFinished(60000) || ffmpeg.exitCode() != 0)
        return {};
    return path;
}

// The test sheet loaded into the doodle holder, where the video player takes its parts.
struct DoodleSheet {
    DoodleSheet() : folder(sheetFile(playerSymbols()))
    {
        ok = loadSheet(sheet);
        // A static pointer to a member: the sheet has to outlive the players that use it, so the
        // tests declare it before them.
        ScribbetUIAtlas::assetBase = &sheet;
    }
    SheetFolder folder;
    orvu::OrvuAssetBase sheet;
    bool ok = false;
};

struct Completes {
    // The listener holds a pointer to this object, so it must stay where it was built; the QObject
    // member already forbids copying. That member is also the context the listener is tied to.
    explicit Completes(VideoPlayer* player)
    {
        EventDispatcher::of(player)->listen<VideoPlayerEvent>(VideoPlayerEvent::COMPLETE, &ctx,
                                                              [this](const VideoPlayerEvent&) { ++count; });
    }
    QObject ctx;
    int count = 0;
};

}  // namespace

class TestVideoPlayer : public QObject {
    Q_OBJECT
private slots:
    void defaultSizeFillsTheBoxWithTheFrame();
    void playsPausesAndStopsAClip();
    void stopBeforeAnyDataOnlyReports();

private:
    SheetFolder* folder_ = nullptr;
};

void TestVideoPlayer::defaultSizeFillsTheBoxWithTheFrame()
{
    DoodleSheet sheet;
    QVERIFY(sheet.ok);
    QTemporaryDir dir;
    // The file does not exist, and the layout must not depend on it.
    VideoPlayer player(dir.filePath("none.mp4"));
    const double s = 370.1 / 423;
    QCOMPARE(player.fitScale(), s);
    // The frame at s is 446 x 370 (cut), so sx = 491.15 / 446 and sy = 370.1 / 370: it fills
    // the box to the whole pixel.
    QCOMPARE(player.framePicture()->image().size(), QSize(491, 370));
    const double sx = 491.15 / 446, sy = 370.1 / 370;
    // About 14.45 and 339.37: offsets are scaled by s and then stretched by sx or sy like the
    // frame.
    QCOMPARE(player.controlBar()->pos(), QPointF(15 * s * sx, 370 - 35 * s * sy));
    // Buttons at scale s: 40 x 30 becomes 34 x 26 (cut), each placed by its centre.
    orvu::Button* play = player.playButton();
    orvu::Button* pause = player.pauseButton();
    orvu::Button* stop = player.stopButton();
    QVERIFY(play && pause && stop);
    // 40 s is about 34.998 and still gives 34, because the fraction is cut off, not rounded.
    QCOMPARE(play->width(), 34.0);
    QCOMPARE(play->pos(), QPointF(17, 13));
    const double g = 10 * s * sx;
    // The centres are 51 - g apart. With g about 9.64 they lie near 17, 58.36 and 99.73, which
    // leaves some 7.4 between the buttons.
    QCOMPARE(pause->pos(), QPointF(17 + 34 + 17 - g, 13));
    QCOMPARE(stop->pos(), QPointF(pause->x() + 34 + 17 - g, 13));
    // The surface: 490 s sx by 368 s, centred on the frame at 12 s; the lines under it.
    const QRectF surface = player.surface()->mapRectToParent(player.surface()->boundingRect());
    QCOMPARE(surface.size(), QSizeF(490 * s * sx, 368 * s * sy));
    // The middle is taken from the cut width of 491, not from 491.15.
    QCOMPARE(surface.center().x(), 491 / 2.0);
    QCOMPARE(surface.top(), 12 * s * sy);
    QVERIFY(player.lines());
    const QRectF lines = player.lines()->mapRectToParent(player.lines()->childrenBoundingRect());
    QCOMPARE(lines.top(), 88 * s * sy);
    QCOMPARE(lines.center().x(), 491 / 2.0);
    // The lines must not cover the picture: they are to be seen only while the surface is hidden.
    QVERIFY(player.lines()->zValue() <= player.surface()->zValue());
}

void TestVideoPlayer::playsPausesAndStopsAClip()
{
    QTemporaryDir dir;
    // Fifteen frames: long enough to pause in the middle, short enough to be played to the end.
    const QString clip = makeClip(dir.path(), 1.5);
    QVERIFY2(!clip.isEmpty(), "ffmpeg could not make the clip");
    DoodleSheet sheet;
    QVERIFY(sheet.ok);

    QGraphicsScene scene;
    // On the heap, because the scene owns the item once it is added and deletes it.
    auto* player = new VideoPlayer(clip);
    scene.addItem(player);
    Completes completes(player);
    // Nobody has pressed play: the clip starts by itself, and the first frame shows that data has
    // arrived.
    QTRY_VERIFY_WITH_TIMEOUT(!player->surface()->frame().isNull(), 20000);
    QVERIFY(player->dataArrived());
    QTRY_VERIFY_WITH_TIMEOUT(player->isPlaying(), 10000);
    const QImage shot = renderSceneArea(scene, player->boundingRect());
    saveTestOutput(shot, "video-player.png");
    const QPointF inSurface = player->surface()->mapToParent(player->surface()->boundingRect().center());
    // The middle of the surface must differ from the colour of the lines, so it is the video that
    // is seen.
    QVERIFY(!nearColour(shot.pixelColor(inSurface.toPoint()), QColor(250, 250, 210), 4));

    emit player->pauseButton()->clicked();
    QTRY_VERIFY_WITH_TIMEOUT(!player->isPlaying(), 10000);
    const qint64 pausedAt = player->position();
    emit player->pauseButton()->clicked();  // pressed again: plays on from there
    QTRY_VERIFY_WITH_TIMEOUT(player->isPlaying(), 10000);
    // The position may not have moved yet, so equal is enough; a restart from the beginning would
    // give less.
    QVERIFY(player->position() >= pausedAt);

    emit player->stopButton()->clicked();
    // The report and the hiding happen during the press itself, while the halt and the rewind
    // below take time.
    QCOMPARE(completes.count, 1);
    QVERIFY(!player->surface()->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(!player->isPlaying(), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(player->position(), qint64(0), 10000);
    const QImage stopped = renderSceneArea(scene, player->boundingRect());
    QVERIFY(nearColour(stopped.pixelColor(inSurface.toPoint()), QColor(250, 250, 210), 4));  // the lines show

    emit player->playButton()->clicked();
    QVERIFY(player->surface()->isVisible());
    // Played to its end, the emptied buffer reports once more.
    QTRY_VERIFY_WITH_TIMEOUT(completes.count >= 2, 20000);
}

void TestVideoPlayer::stopBeforeAnyDataOnlyReports()
{
    DoodleSheet sheet;
    QVERIFY(sheet.ok);
    QTemporaryDir dir;
    VideoPlayer player(dir.filePath("never-there.mp4"));
    Completes completes(&player);
    QVERIFY(!player.dataArrived());
    QVERIFY(player.surface()->isVisible());
    // Called directly, stopVideo() reports nothing; the report belongs to the button, as the next
    // press shows.
    player.stopVideo();
    QCOMPARE(completes.count, 0);
    QVERIFY(player.surface()->isVisible());
    emit player.stopButton()->clicked();
    QCOMPARE(completes.count, 1);
    QVERIFY(player.surface()->isVisible());  // nothing to rewind or hide yet
    QVERIFY(!player.dataArrived());
}

LINTRA_TEST_MAIN(TestVideoPlayer)
#include "TestVideoPlayer.moc"
