/*
 * Drives the canvas player through whole passes with fakes in place of network, timer, sound and
 * printer, and judges it mostly by the pixels it paints. A Canvas builds the player, but nothing
 * is loaded until the test calls settleAll(), which answers the work file and then the picture and
 * stamps it names. Once these are settled a step timer exists, and steps() fires it by hand: a
 * step for each child of the line art, then the stamps, then the button bar. The order matters,
 * since steps() needs that timer. Recordings move separately, through the fake sound player.
 */
#include "doodle/DoodleTestSupport.h"
#include "doodle/OrvuCanvasPlay.h"
#include "players/Button.h"
#include "players/Spinner.h"
#include "support/SuiteMain.h"

#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPainter>

namespace {

QByteArray work(const QStringList& colours, int stamps, const QString& recording = "rec.mp3", bool withRecording = true)
{
    QByteArray w = "<work><roles><student><name>Ana</name></student></roles><content><page><picture><picPath>" + kHost.toUtf8() +
                   "art.swf</picPath><blocks>";
    for (const QString& c : colours)
        w += "<b><color>" + c.toUtf8() + "</color></b>";
    w += "</blocks></picture><stamps>";
    // Stamps are 50 wide and set 60 apart, so they never overlap: stamp 0 covers x 500 to 550 and
    // stamp 1 starts at 560. Both lie clear of the three default blocks, which end near x = 304.
    for (int i = 0; i < stamps; ++i)
        w += "<s><picPath>" + kHost.toUtf8() + "stamp" + QByteArray::number(i) + ".swf</picPath><x>" +
             QByteArray::number(500 + 60 * i) + "</x><y>400</y></s>";
    w += "</stamps>";
    if (withRecording)
        w += "<recording><file>" + recording.toUtf8() + "</file></recording>";
    return w + "</page></content></work>";
}

// One player on a scene, with its services faked. The member order matters: fakes comes first, so
// the services are replaced before the player is built, and they are put back only after the scene
// has deleted the player it owns.
struct Canvas {
    PlayerFakes fakes;
    orvu::OrvuAssetBase sheet;
    QGraphicsScene scene;
    OrvuCanvasPlay* player = nullptr;
    explicit Canvas(const QByteArray& workXml, const QList<bool>& children = {true, false, true}, bool printing = true)
    {
        // The button sheet has to be loaded before the player is constructed.
        QVERIFY(loadDoodleSheet(sheet, fakes));
        OrvuCanvasPlayerUIAtlas::assetBase = &sheet;
        scene.setSceneRect(0, 0, 800, 600);
        // These are only the answers held ready. A test may still change or erase them until it
        // calls settleAll().
        fakes.fetcher.files[kHost + "work.xml"] = workXml;
        fakes.fetcher.files[kHost + "art.swf"] = lineArt(children);
        fakes.fetcher.files[kHost + "stamp0.swf"] = stampFile(Qt::magenta);
        fakes.fetcher.files[kHost + "stamp1.swf"] = stampFile(Qt::cyan);
        player = new OrvuCanvasPlay(kHost + "work.xml", kHost + "audio/", printing);
        scene.addItem(player);
    }
    // The cast holds because PlayerFakes installs a factory that makes only FakeStepTimer. The
    // result is null until the picture has loaded, and stays null if it fails.
    FakeStepTimer* timer() const { return static_cast<FakeStepTimer*>(player->stepTimer()); }
    // Firing more often than the pass needs is harmless, because a stopped fake timer ignores
    // fire().
    void steps(int n)
    {
        for (int i = 0; i < n; ++i)
            timer()->fire();
    }
    // Source and target rectangles are equal, so one scene unit is one pixel and scene points can
    // be used to read the image. Grey marks whatever no item painted, distinct from the black
    // board and the white blocks.
    QImage shot()
    {
        QImage image(800, 600, QImage::Format_ARGB32);
        image.fill(Qt::gray);
        QPainter p(&image);
        scene.render(&p, QRectF(0, 0, 800, 600), QRectF(0, 0, 800, 600));
        return image;
    }
    // The middle of block i of the line art on the board.
    static QPointF block(int i) { return QPointF(4 + 100 * i + 50, 4 + 150); }
};

}  // namespace

// Qt Test runs each private slot as a test of its own. As the class is declared in a .cpp file,
// its moc file has to be included after it, at the end.
class TestCanvasPlayer : public QObject {
    Q_OBJECT
private slots:
    void scales();
    void coloursOneChildPerStep();
    void stampsInOrderThenTheBar();
    void aTapReplays();
    void aFailedStampIsSettled();
    void aFailedPictureTakesTheSpinnerDown();
    void theSpeakerFollowsTheRecording();
    void aFailedRecordingLeavesTheSpeakerOff();
    void printsWhatIsShown();
    void onlyAPictureTapReplays();
};

void TestCanvasPlayer::scales()
{
    OrvuCanvasPlay small(kHost, kHost);
    QCOMPARE(small.scale(), 1.0);
    QCOMPARE(small.buttonsScale(), 0.625);
    // Twice the width and height doubles both scales, so the buttons go from 0.625 to 1.25.
    OrvuCanvasPlay big(kHost, kHost, true, 1600, 1200);
    QCOMPARE(big.scale(), 2.0);
    QCOMPARE(big.buttonsScale(), 1.25);
}

void TestCanvasPlayer::coloursOneChildPerStep()
{
    // Colours may be decimal or hexadecimal: 16711680 is 0xFF0000, red. With clips only at
    // children 0 and 2, the third colour is left over.
    Canvas c(work({"16711680", "0x00FF00", "255"}, 0));
    QVERIFY(c.player->spinner());
    c.fakes.fetcher.settleAll();
    QVERIFY(!c.player->spinner());
    QCOMPARE(c.timer()->interval(), 100);
    // Loading alone colours nothing; the first colour waits for the first step.
    QCOMPARE(c.shot().pixelColor(c.block(0).toPoint()), QColor(Qt::white));
    c.steps(1);
    QCOMPARE(c.shot().pixelColor(c.block(0).toPoint()), QColor(Qt::red));
    QCOMPARE(c.shot().pixelColor(c.block(2).toPoint()), QColor(Qt::white));
    c.steps(1);  // a plain shape takes its step and is not coloured
    QCOMPARE(c.shot().pixelColor(c.block(1).toPoint()), QColor(Qt::white));
    QCOMPARE(c.shot().pixelColor(c.block(2).toPoint()), QColor(Qt::white));
    c.steps(1);  // the second clip takes the second colour
    QCOMPARE(c.shot().pixelColor(c.block(2).toPoint()), QColor(Qt::green));
}

void TestCanvasPlayer::stampsInOrderThenTheBar()
{
    Canvas c(work({"16711680"}, 2, {}, false));
    c.fakes.fetcher.settleAll();
    const QPoint first(500 + 25, 400 + 25), second(560 + 25, 400 + 25);
    c.steps(4);                                               // three children, then the change to stamping
    QCOMPARE(c.shot().pixelColor(first), QColor(Qt::black));  // the black board
    c.steps(1);                                               // step c + 2
    QCOMPARE(c.shot().pixelColor(first), QColor(Qt::magenta));
    QCOMPARE(c.shot().pixelColor(second), QColor(Qt::black));
    c.steps(1);
    QCOMPARE(c.shot().pixelColor(second), QColor(Qt::cyan));
    // The seventh step shows nothing new. With 3 children and 2 stamps the bar comes at 3 + 2 + 3
    // = 8, and the timer stops with it.
    c.steps(1);
    QVERIFY(!c.player->bar()->isVisible());
    c.steps(1);  // step c + s + 3
    QVERIFY(c.player->bar()->isVisible());
    QVERIFY(!c.timer()->isActive());
    // No recording: no speaker.
    QVERIFY(!c.player->speaker());
}

void TestCanvasPlayer::aTapReplays()
{
    Canvas c(work({"16711680", "255"}, 1, {}, false));
    c.fakes.fetcher.settleAll();
    // The pass needs 3 + 1 + 3 = 7 steps; the last two fires find the timer stopped.
    c.steps(9);
    QVERIFY(c.player->bar()->isVisible());
    QCOMPARE(c.shot().pixelColor(c.block(0).toPoint()), QColor(Qt::red));
    emit c.player->pictureHolder()->tapped();
    QVERIFY(!c.player->bar()->isVisible());
    QCOMPARE(c.player->intervalMode(), OrvuCanvasPlay::COLORING);
    QVERIFY(c.timer()->isActive());
    const QImage after = c.shot();
    QCOMPARE(after.pixelColor(c.block(0).toPoint()), QColor(Qt::white));
    QCOMPARE(after.pixelColor(QPoint(525, 425)), QColor(Qt::black));  // the stamp is off
    c.steps(1);
    QCOMPARE(c.shot().pixelColor(c.block(0).toPoint()), QColor(Qt::red));
    // A tap mid-pass starts again from the first child, on the same timer.
    emit c.player->pictureHolder()->tapped();
    // A replay restarts the existing timer. A second one would show up here, as the factory
    // records each timer it makes.
    QCOMPARE(c.fakes.timers.size(), size_t(1));
    QCOMPARE(c.shot().pixelColor(c.block(0).toPoint()), QColor(Qt::white));
}

void TestCanvasPlayer::aFailedStampIsSettled()
{
    Canvas c(work({"16711680"}, 2, {}, false));
    c.fakes.fetcher.files.erase(kHost + "stamp1.swf");
    c.fakes.fetcher.settleAll();
    QVERIFY(!c.player->spinner());
    // The timer exists although a stamp failed: a failed stamp counts as settled and does not hold
    // up the pass, unlike a failed picture.
    QVERIFY(c.timer());
    // Three steps for the children, one for the change to stamping and two for the stamps. Two
    // more bring the bar, within the same eight as when both stamps load.
    c.steps(6);
    QCOMPARE(c.shot().pixelColor(QPoint(525, 425)), QColor(Qt::magenta));
    c.steps(2);
    QVERIFY(c.player->bar()->isVisible());
}

void TestCanvasPlayer::aFailedPictureTakesTheSpinnerDown()
{
    // Two ways to fail: the empty entry stands for a file that cannot be fetched, the other for
    // one that arrives but cannot be read as an animation. Either way no timer is made.
    for (const QByteArray& art : {QByteArray(), QByteArray("not an animation")}) {
        Canvas c(work({"1"}, 0));
        if (art.isEmpty())
            c.fakes.fetcher.files.erase(kHost + "art.swf");
        else
            c.fakes.fetcher.files[kHost + "art.swf"] = art;
        c.fakes.fetcher.settleAll();
        QVERIFY(!c.player->spinner());
        QVERIFY(!c.player->stepTimer());
    }
    Canvas noWork(work({"1"}, 0));
    noWork.fakes.fetcher.files.erase(kHost + "work.xml");
    noWork.fakes.fetcher.settleAll();
    QVERIFY(!noWork.player->spinner());
}

void TestCanvasPlayer::theSpeakerFollowsTheRecording()
{
    Canvas c(work({"16711680"}, 0));
    c.fakes.fetcher.settleAll();
    FakeSoundPlayer* sound = c.fakes.lastSound();
    QVERIFY(sound);
    // The address is the audio folder given to the player followed by the file name from the work.
    QCOMPARE(sound->loads, QList<QUrl>{QUrl(kHost + "audio/rec.mp3")});
    orvu::Button* speaker = c.player->speaker();
    QVERIFY(speaker);
    // The recording starts by itself once loaded. The speaker is at 0.5 while it plays and at 1.0
    // when it can be clicked.
    sound->finishLoad();
    QCOMPARE(sound->plays, 1);
    QCOMPARE(speaker->opacity(), 0.5);
    // The pass is over after 3 + 0 + 3 steps, but the speaker depends on the sound alone.
    c.steps(6);
    QVERIFY(c.player->bar()->isVisible());
    QCOMPARE(speaker->opacity(), 0.5);  // still playing
    sound->reachEnd();
    QCOMPARE(speaker->opacity(), 1.0);
    emit speaker->clicked();
    QCOMPARE(sound->plays, 2);
    QCOMPARE(speaker->opacity(), 0.5);
    QCOMPARE(sound->loads.size(), 1);  // loaded once
}

void TestCanvasPlayer::aFailedRecordingLeavesTheSpeakerOff()
{
    Canvas c(work({"16711680"}, 0));
    c.fakes.fetcher.settleAll();
    FakeSoundPlayer* sound = c.fakes.lastSound();
    sound->failLoad("gone");
    QVERIFY(c.player->soundHasError());
    QCOMPARE(c.player->speaker()->opacity(), 0.2);
    QVERIFY(!c.player->speaker()->isEnabled());
    c.steps(6);
    // The replay must neither play the failed recording nor make a new sound player for another
    // try.
    emit c.player->pictureHolder()->tapped();
    QCOMPARE(sound->plays, 0);
    QCOMPARE(c.fakes.sounds.size(), size_t(1));
}

void TestCanvasPlayer::printsWhatIsShown()
{
    Canvas c(work({"16711680"}, 0, {}, false));
    c.fakes.fetcher.settleAll();
    c.steps(5);
    QVERIFY(c.player->printButton());
    emit c.player->printButton()->clicked();
    QCOMPARE(c.fakes.printer.pages.size(), 1);
    // Printing must leave the picture at its place on the screen.
    QCOMPARE(c.player->mainHolder()->pos(), QPointF(0, 0));
    // Printing off: the bar is empty.
    Canvas off(work({"1"}, 0, {}, false), {true}, false);
    // The fakes of this second Canvas have taken over the shared services, so the first one is not
    // driven any more.
    off.fakes.fetcher.settleAll();
    QVERIFY(!off.player->printButton());
}

void TestCanvasPlayer::onlyAPictureTapReplays()
{
    // The stamp lies over the first block.
    Canvas c(work({"16711680"}, 1, {}, false).replace("<x>500</x><y>400</y>", "<x>20</x><y>120</y>"));
    c.fakes.fetcher.settleAll();
    // One stamp makes a pass of seven steps; the eighth is ignored.
    c.steps(8);
    QVERIFY(c.player->bar()->isVisible());
    // Real clicks through a view are needed here, since emitting tapped() would skip the choice of
    // which item gets the click. Without a frame the 800 x 600 view shows the whole scene
    // unscrolled.
    QGraphicsView view(&c.scene);
    view.setFrameShape(QFrame::NoFrame);
    view.resize(800, 600);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    auto tap = [&](QPointF at) { QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.mapFromScene(at)); };
    // The stamp now covers (20, 120) to (70, 170), so this is its middle, with block 0 underneath.
    // The click must not fall through to the picture.
    tap(QPointF(45, 145));  // the stamp
    QVERIFY(c.player->bar()->isVisible());
    tap(c.player->bar()->sceneBoundingRect().center());  // the bar
    QVERIFY(c.player->bar()->isVisible());
    // This tap comes last because it starts a new pass and hides the bar that the earlier checks
    // rely on.
    tap(c.block(2));  // the picture, away from the stamp
    QVERIFY(!c.player->bar()->isVisible());
    QCOMPARE(c.player->intervalMode(), OrvuCanvasPlay::COLORING);
}

LINTRA_TEST_MAIN(TestCanvasPlayer)
#include "TestCanvasPlayer.moc"
