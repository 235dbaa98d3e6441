#include "animation/Clip.h"
#include "animation/SwfReader.h"
#include "support/SwfFixtures.h"
#include "support/SwfWriter.h"
#include "support/ImageChecks.h"
#include "support/SuiteMain.h"

#include <QtTest>

using namespace anim;

namespace {

std::shared_ptr<const Movie> read(const QByteArray& file)
{
    const ReadResult r = readMovie(file);
    if (!r)
        qWarning("%s", qPrintable(r.reason));
    return r.movie;
}

const QRectF kStage(0, 0, 100, 100);

}  // namespace

class TestClip : public QObject {
    Q_OBJECT
private slots:
    void rendersEachFrameOfTheFixture_data();
    void rendersEachFrameOfTheFixture();
    void stepsFramesOnTheClockAndLoopsOrStops();
    void labelsAndGotoMoveBetweenFrames();
    void goingBackRebuildsTheEarlierFrame();
    void goingBackKeepsWhatLivesThroughTheJump();
    void namedChildrenAndNestedClips();
    void colourTransformsColourWhatTheyHold();
    void maskShowsOnlyWhatItCovers();
    void radialGradientStartsAtItsFocalPoint_data();
    void radialGradientStartsAtItsFocalPoint();
    void duplicateIsIndependentAndSnapshotIsTheFirstFrame();
};

void TestClip::rendersEachFrameOfTheFixture_data()
{
    QTest::addColumn<int>("frame");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QColor>("colour");
    const QColor white(Qt::white), red(Qt::red), green(Qt::green), yellow(255, 255, 0), blue(Qt::blue);
    QTest::newRow("1: box at the left") << 1 << QPoint(20, 20) << red;
    QTest::newRow("1: nothing at the right") << 1 << QPoint(80, 20) << white;
    QTest::newRow("2: box moved away") << 2 << QPoint(20, 20) << white;
    QTest::newRow("2: box at the right") << 2 << QPoint(80, 20) << red;
    QTest::newRow("3: inner sprite's box") << 3 << QPoint(5, 65) << red;
    QTest::newRow("3: beside the inner box") << 3 << QPoint(15, 65) << white;
    QTest::newRow("3: gradient dark end") << 3 << QPoint(3, 90) << QColor(8, 8, 8);
    QTest::newRow("3: gradient light end") << 3 << QPoint(97, 90) << QColor(247, 247, 247);
    QTest::newRow("3: gradient middle") << 3 << QPoint(50, 90) << QColor(128, 128, 128);
    QTest::newRow("4: bitmap left half") << 4 << QPoint(85, 20) << green;
    QTest::newRow("4: bitmap right half") << 4 << QPoint(95, 20) << yellow;
    QTest::newRow("4: lens") << 4 << QPoint(70, 70) << blue;
    QTest::newRow("4: outside the lens") << 4 << QPoint(52, 52) << white;
}

void TestClip::rendersEachFrameOfTheFixture()
{
    QFETCH(int, frame);
    QFETCH(QPoint, at);
    QFETCH(QColor, colour);
    QGraphicsScene scene;
    auto* clip = new Clip(read(swfw::labelledAnimation()));
    scene.addItem(clip);
    clip->gotoAndStop(frame);
    const QImage image = renderSceneArea(scene, kStage);
    saveTestOutput(image, QStringLiteral("clip-frame-%1.png").arg(frame));
    QVERIFY2(nearColour(image.pixelColor(at), colour), qPrintable(image.pixelColor(at).name()));
}

void TestClip::stepsFramesOnTheClockAndLoopsOrStops()
{
    ManualFrameClock clock;
    Clip clip(read(swfw::labelledAnimation()), &clock);
    QSignalSpy entered(&clip, &Clip::frameEntered);
    QCOMPARE(clip.currentFrame(), 1);
    QCOMPARE(clip.totalFrames(), 5);
    clock.step(4);
    QCOMPARE(clip.currentFrame(), 5);
    clock.step();
    QCOMPARE(clip.currentFrame(), 1);  // looping by default
    clip.setLooping(false);
    clock.step(7);
    QCOMPARE(clip.currentFrame(), 5);
    QVERIFY(!clip.isPlaying());
    QCOMPARE(entered.count(), 12);  // one per tick, playing or not
    clip.stop();
    clip.gotoAndPlay(2);
    clock.step();
    QCOMPARE(clip.currentFrame(), 3);
    clip.stop();
    clock.step(3);
    QCOMPARE(clip.currentFrame(), 3);
}

void TestClip::labelsAndGotoMoveBetweenFrames()
{
    Clip clip(read(swfw::labelledAnimation()));
    QCOMPARE(clip.labels(), QStringList({"anim", "middle", "stop"}));
    QCOMPARE(clip.currentLabel(), QString("anim"));
    QVERIFY(clip.gotoAndStop(QString("middle")));
    QCOMPARE(clip.currentFrame(), 3);
    QCOMPARE(clip.currentLabel(), QString("middle"));
    clip.nextFrame();
    QCOMPARE(clip.currentLabel(), QString());
    QVERIFY(!clip.gotoAndPlay(QString("missing")));
    QCOMPARE(clip.currentFrame(), 4);
    QCOMPARE(clip.frameOfLabel("stop"), 5);
    clip.gotoAndStop(99);
    QCOMPARE(clip.currentFrame(), 5);
}

void TestClip::goingBackRebuildsTheEarlierFrame()
{
    QGraphicsScene scene;
    auto* clip = new Clip(read(swfw::labelledAnimation()));
    scene.addItem(clip);
    const QImage first = renderSceneArea(scene, kStage);
    clip->gotoAndStop(4);
    QVERIFY(renderSceneArea(scene, kStage) != first);
    clip->gotoAndStop(1);
    QCOMPARE(renderSceneArea(scene, kStage), first);
    QVERIFY(!clip->child("lens"));
    QVERIFY(clip->child("box"));
}

void TestClip::goingBackKeepsWhatLivesThroughTheJump()
{
    // A five-frame sprite placed on frame 1 for good ("long"), and one that is taken off on
    // frame 2 and placed anew on frame 3 ("again").
    swfw::Writer w(10, kStage);
    w.rectShape(1, QRectF(0, 0, 10, 10), Qt::red);
    swfw::Stream inner;
    inner.place(1, 1).showFrame(5);
    w.sprite(10, inner);
    w.root().place(1, 10, QTransform(), "long").place(2, 10, QTransform(), "again").showFrame();
    w.root().remove(2).place(3, 1, QTransform(), "box").showFrame();
    w.root().place(2, 10, QTransform::fromTranslate(50, 0), "again").showFrame();
    Clip clip(read(w.file()));
    clip.gotoAndStop(3);
    QPointer<Clip> longOne = clip.childClip("long");
    QPointer<Clip> againOne = clip.childClip("again");
    QVERIFY(longOne && againOne);
    longOne->gotoAndStop(4);
    againOne->gotoAndStop(4);

    clip.gotoAndStop(1);
    QVERIFY(!clip.child("box"));
    QCOMPARE(clip.childClip("long"), longOne.data());
    QCOMPARE(longOne->currentFrame(), 4);  // a looping parent does not restart it
    QVERIFY(!againOne);                    // a different placement: a new object, from its first frame
    QVERIFY(clip.childClip("again"));
    QCOMPARE(clip.childClip("again")->currentFrame(), 1);
    QCOMPARE(clip.childClip("again")->pos(), QPointF());
    QCOMPARE(clip.childClip("again")->transform(), QTransform());
}

void TestClip::namedChildrenAndNestedClips()
{
    ManualFrameClock clock;
    Clip clip(read(swfw::labelledAnimation()), &clock);
    clip.gotoAndStop(3);
    Clip* inner = clip.childClip("inner");
    QVERIFY(inner);
    QCOMPARE(inner->totalFrames(), 3);
    QCOMPARE(inner->frameOfLabel("stop"), 3);
    QVERIFY(inner->isPlaying());
    clock.step(2);  // the outer clip is stopped; the sprite plays on its own timeline
    QCOMPARE(clip.currentFrame(), 3);
    QCOMPARE(inner->currentFrame(), 3);
    QCOMPARE(inner->currentLabel(), QString("stop"));
    QVERIFY(clip.child("box"));
    QVERIFY(!clip.child("nobody"));
    QCOMPARE(clip.children().size(), 3);
}

void TestClip::colourTransformsColourWhatTheyHold()
{
    QGraphicsScene scene;
    auto* clip = new Clip(read(swfw::labelledAnimation()));
    scene.addItem(clip);
    clip->gotoAndStop(3);
    // Red to green on the whole clip reaches the sprite's box inside it.
    ColorTransform toGreen;
    toGreen.mr = 0;
    toGreen.ag = 255;
    clip->setColorTransform(toGreen);
    QImage image = renderSceneArea(scene, kStage);
    QVERIFY2(nearColour(image.pixelColor(80, 20), QColor(0, 255, 0)), qPrintable(image.pixelColor(80, 20).name()));
    QVERIFY2(nearColour(image.pixelColor(5, 65), QColor(0, 255, 0)), qPrintable(image.pixelColor(5, 65).name()));
    // Half alpha on the child only, composed with the clip's.
    ColorTransform half;
    half.ma = 0.5;
    clip->child("box")->setColorTransform(half);
    image = renderSceneArea(scene, kStage);
    QVERIFY2(nearColour(image.pixelColor(80, 20), QColor(128, 255, 128)), qPrintable(image.pixelColor(80, 20).name()));
    QVERIFY2(nearColour(image.pixelColor(5, 65), QColor(0, 255, 0)), qPrintable(image.pixelColor(5, 65).name()));
}

void TestClip::maskShowsOnlyWhatItCovers()
{
    swfw::Writer w(10, kStage);
    w.rectShape(1, QRectF(0, 0, 100, 100), Qt::red);
    w.rectShape(2, QRectF(0, 0, 30, 30), Qt::black);
    w.rectShape(3, QRectF(0, 0, 100, 100), Qt::blue);
    w.root().place(1, 2, QTransform::fromTranslate(10, 10), {}, std::nullopt, 3).place(2, 1).place(3, 3).showFrame();
    // Depth 2 lies under the mask (depths 2 and 3), the blue at depth 3 too.
    QGraphicsScene scene;
    scene.addItem(new Clip(read(w.file())));
    const QImage image = renderSceneArea(scene, kStage);
    saveTestOutput(image, "clip-mask.png");
    QVERIFY2(nearColour(image.pixelColor(20, 20), Qt::blue), qPrintable(image.pixelColor(20, 20).name()));
    QVERIFY2(nearColour(image.pixelColor(5, 5), Qt::white), qPrintable(image.pixelColor(5, 5).name()));
    QVERIFY2(nearColour(image.pixelColor(60, 60), Qt::white), qPrintable(image.pixelColor(60, 60).name()));
}

void TestClip::radialGradientStartsAtItsFocalPoint_data()
{
    QTest::addColumn<double>("focal");  // 0: a plain radial gradient
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QColor>("colour");
    // Red to blue over a circle of radius 50 about (50, 50).
    QTest::newRow("plain, centre") << 0.0 << QPoint(50, 50) << QColor(255, 0, 0);
    QTest::newRow("plain, near the right") << 0.0 << QPoint(88, 50) << QColor(59, 0, 196);
    // A focal point at 0.8 of the radius, (90, 50): red starts there, and the centre is
    // 40 of the 90 pixels from it to the circle.
    QTest::newRow("focal, near its point") << 0.8 << QPoint(88, 50) << QColor(250, 0, 5);
    QTest::newRow("focal, centre") << 0.8 << QPoint(50, 50) << QColor(142, 0, 113);
}

void TestClip::radialGradientStartsAtItsFocalPoint()
{
    QFETCH(double, focal);
    QFETCH(QPoint, at);
    QFETCH(QColor, colour);
    swfw::ShapeBuilder b;
    const int fill = b.radial(Qt::red, Qt::blue, QTransform(100.0 / 32768, 0, 0, 100.0 / 32768, 50, 50),
                              focal != 0 ? std::optional<double>(focal) : std::nullopt);
    b.fill1(fill).rect(QRectF(0, 0, 100, 100));
    swfw::Writer w(10, kStage);
    w.shape(1, b);
    w.root().place(1, 1).showFrame();
    QGraphicsScene scene;
    scene.addItem(new Clip(read(w.file())));
    const QImage image = renderSceneArea(scene, kStage);
    QVERIFY2(nearColour(image.pixelColor(at), colour), qPrintable(image.pixelColor(at).name()));
}

void TestClip::duplicateIsIndependentAndSnapshotIsTheFirstFrame()
{
    Clip clip(read(swfw::labelledAnimation()));
    clip.gotoAndStop(4);
    clip.setPos(5, 6);
    std::unique_ptr<Clip> copy(clip.duplicate());
    QCOMPARE(copy->currentFrame(), 1);
    QCOMPARE(copy->pos(), QPointF(5, 6));
    copy->gotoAndStop(2);
    copy->setPos(0, 0);
    QCOMPARE(clip.currentFrame(), 4);
    QCOMPARE(clip.pos(), QPointF(5, 6));

    const QImage snapshot = clip.firstFrameSnapshot();
    QCOMPARE(clip.currentFrame(), 4);
    QCOMPARE(snapshot.size(), QSize(40, 40));  // the box alone
    QCOMPARE(snapshot.pixelColor(20, 20), QColor(Qt::red));
    QCOMPARE(clip.firstFrameSnapshot(0.5).size(), QSize(20, 20));
}

LINTRA_TEST_MAIN(TestClip)
#include "TestClip.moc"
