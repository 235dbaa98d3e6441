/*
 * Checks the viewer's layout arithmetic and small decision rules as plain functions, with no
 * widget created: sizes, flags and indexes go in, and a rectangle, scale, angle, button set or
 * index comes out. Most checks are tables: a _data slot fills rows, and Qt Test runs the slot of
 * the same name once per row, fetching the columns by name. Expected values are numbers worked out
 * by hand, so a change to a margin, a rounding or a tie rule shows up as a failing row. Cases with
 * no possible answer expect an empty result.
 */
#include "core/files/AttachmentType.h"
#include "support/SuiteMain.h"
#include "viewer/ViewerFit.h"

#include <QtTest>

using namespace viewerfit;

namespace {
// The id, origin and URL change together with local, so the attachment looks the same whichever of
// them a rule reads: -1, Device and a file URL, or 40, Server and an http URL. The draft flag is
// set apart from them, which lets a row combine it with either origin.
Attachment ofKind(const QString& type, bool local, bool draft)
{
    Attachment a;
    a.id = local ? -1 : 40;
    a.type = type;
    a.isDraft = draft;
    a.origin = local ? Attachment::Origin::Device : Attachment::Origin::Server;
    a.url = local ? QStringLiteral("file:///tmp/a") : QStringLiteral("http://h/a");
    return a;
}
}  // namespace

class TestViewerFit : public QObject {
    Q_OBJECT
private slots:
    // The video's rectangle: the worked example, the caption that takes room, the side
    // layout that centres in the whole area, and an area left with no room.
    void videoRects_data()
    {
        // The column names must match the QFETCH names below, and the values of each row are
        // streamed in this order.
        QTest::addColumn<QSize>("video");
        QTest::addColumn<QSize>("area");
        QTest::addColumn<int>("paddingTop");
        QTest::addColumn<int>("paddingSides");
        // -1 stands for no caption, and then the gap of 20 is not taken either.
        QTest::addColumn<int>("caption");
        QTest::addColumn<int>("bar");
        QTest::addColumn<bool>("side");
        QTest::addColumn<int>("sideReserve");
        QTest::addColumn<QRect>("expected");
        // The width left is 640 - 2 x 10 = 620, so the height is 620 x 1080 / 1920 = 348.75, cut
        // to 348. The free height is 960 - 70 - 100 = 790, and half of what remains puts the top
        // at 70 + (790 - 348) / 2 = 291.
        QTest::newRow("landscape video, portrait stage")
            << QSize(1920, 1080) << QSize(640, 960) << 70 << 10 << -1 << 100 << false << 0 << QRect(10, 291, 620, 348);
        // The caption (40 high) and its gap of 20 come off the free height: 730 left; the
        // width still decides the scale, the video moves up by half of 60.
        QTest::newRow("with a caption") << QSize(1920, 1080) << QSize(640, 960) << 70 << 10 << 40 << 100 << false << 0
                                        << QRect(10, 261, 620, 348);
        // A bar 40 lower frees 40 more, so the centred video moves down by half of that, from 291
        // to 311; its size stays, as the width decides it.
        QTest::newRow("small bar") << QSize(1920, 1080) << QSize(640, 960) << 70 << 10 << -1 << 60 << false << 0
                                   << QRect(10, 311, 620, 348);
        // Enlarged as well as reduced: the height decides here.
        QTest::newRow("portrait video enlarged")
            << QSize(90, 160) << QSize(640, 960) << 0 << 0 << -1 << 100 << false << 0 << QRect(78, 0, 483, 860);
        // Side layout: centred in the whole area, the paddings and reserve only shrink it.
        QTest::newRow("side controls") << QSize(1920, 1080) << QSize(960, 640) << 70 << 10 << -1 << 100 << true << 200
                                       << QRect(110, 112, 740, 416);
    }
    void videoRects()
    {
        QFETCH(QSize, video);
        QFETCH(QSize, area);
        QFETCH(int, paddingTop);
        QFETCH(int, paddingSides);
        QFETCH(int, caption);
        QFETCH(int, bar);
        QFETCH(bool, side);
        QFETCH(int, sideReserve);
        QFETCH(QRect, expected);
        VideoFit fit;
        fit.video = video;
        fit.area = area;
        fit.paddingTop = paddingTop;
        fit.paddingSides = paddingSides;
        fit.captionHeight = caption;
        fit.controlsHeight = bar;
        fit.sideControls = side;
        fit.sideReserve = sideReserve;
        const auto rect = videoRect(fit);
        // QVERIFY leaves the test when it fails, so the next line never dereferences an empty
        // result.
        QVERIFY(rect);
        QCOMPARE(*rect, expected);
    }

    void videoWithoutRoomHasNoRect_data()
    {
        QTest::addColumn<QSize>("video");
        QTest::addColumn<QSize>("area");
        // The top padding of 70 leaves 80 of the 150, and the bar height, which this test leaves
        // at VideoFit's default, has to use that up.
        QTest::newRow("area lower than the bar and padding") << QSize(320, 240) << QSize(640, 150);
        QTest::newRow("no video size yet") << QSize() << QSize(640, 960);
        // The two side paddings of 10 need 20 and the area has 15, so the width left would be
        // negative.
        QTest::newRow("narrower than the side paddings") << QSize(320, 240) << QSize(15, 960);
    }
    void videoWithoutRoomHasNoRect()
    {
        QFETCH(QSize, video);
        QFETCH(QSize, area);
        VideoFit fit;
        fit.video = video;
        fit.area = area;
        fit.paddingTop = 70;
        fit.paddingSides = 10;
        QVERIFY(!videoRect(fit));
    }

    // The picture's fit by its turned bounds; turned only when allowed.
    void pictureFits_data()
    {
        QTest::addColumn<QSize>("bitmap");
        QTest::addColumn<int>("rotation");
        QTest::addColumn<bool>("turn");
        QTest::addColumn<double>("scale");
        QTest::addColumn<QSizeF>("scaled");
        QTest::addColumn<QPointF>("topLeft");
        QTest::addColumn<QSizeF>("visible");
        QTest::addColumn<int>("drawn");
        // The turned bounds are 3000 x 4000: 0.9 x 640 / 3000 = 0.192 is below 0.85 x 960 / 4000 =
        // 0.204 and wins. scaled and topLeft describe the unturned bitmap, centred in the area,
        // hence x = (640 - 768) / 2 = -64; visible has the sides swapped, as seen after the turn.
        QTest::newRow("quarter turn, turned")
            << QSize(4000, 3000) << 90 << true << 0.192 << QSizeF(768, 576) << QPointF(-64, 192) << QSizeF(576, 768) << 90;
        // The scale still comes from the turned bounds, although the picture is drawn at angle 0.
        // Its visible width of 768 therefore exceeds the area's 640.
        QTest::newRow("quarter turn, not turned")
            << QSize(4000, 3000) << 90 << false << 0.192 << QSizeF(768, 576) << QPointF(-64, 192) << QSizeF(768, 576) << 0;
        // 0.9 x 640 / 4000 = 0.144 against 0.85 x 960 / 3000 = 0.272.
        QTest::newRow("upright") << QSize(4000, 3000) << 0 << true << 0.144 << QSizeF(576, 432) << QPointF(32, 264)
                                 << QSizeF(576, 432) << 0;
        QTest::newRow("half turn keeps the bounds")
            << QSize(4000, 3000) << 180 << true << 0.144 << QSizeF(576, 432) << QPointF(32, 264) << QSizeF(576, 432) << 180;
        // Small pictures are enlarged too: 0.85 x 960 / 100.
        QTest::newRow("enlarged") << QSize(100, 100) << 0 << false << 5.76 << QSizeF(576, 576) << QPointF(32, 192)
                                  << QSizeF(576, 576) << 0;
    }
    void pictureFits()
    {
        QFETCH(QSize, bitmap);
        QFETCH(int, rotation);
        QFETCH(bool, turn);
        QFETCH(double, scale);
        QFETCH(QSizeF, scaled);
        QFETCH(QPointF, topLeft);
        QFETCH(QSizeF, visible);
        QFETCH(int, drawn);
        const auto fit = pictureFit(bitmap, QSize(640, 960), rotation, turn);
        QVERIFY(fit);
        // Fractions such as 0.192 have no exact binary form, so these results are compared within
        // a tolerance; the failure message prints the scale with 12 digits.
        QVERIFY2(qAbs(fit->scale - scale) < 1e-9, qPrintable(QString::number(fit->scale, 'g', 12)));
        QVERIFY(qAbs(fit->scaled.width() - scaled.width()) < 1e-6 && qAbs(fit->scaled.height() - scaled.height()) < 1e-6);
        QVERIFY(qAbs(fit->topLeft.x() - topLeft.x()) < 1e-6 && qAbs(fit->topLeft.y() - topLeft.y()) < 1e-6);
        QVERIFY(qAbs(fit->visible.width() - visible.width()) < 1e-6 && qAbs(fit->visible.height() - visible.height()) < 1e-6);
        QCOMPARE(fit->rotation, drawn);
    }

    void nothingToFitWithoutABitmap()
    {
        // A default QSize is -1 x -1, so this covers an invalid bitmap size, and the next line an
        // area of zero width.
        QVERIFY(!pictureFit(QSize(), QSize(640, 960), 0, true));
        QVERIFY(!pictureFit(QSize(10, 10), QSize(0, 960), 0, true));
    }

    // Four taps bring any start back to itself; odd values are put on the cycle first.
    void rotateCycle()
    {
        int r = 0;
        QList<int> seen;
        for (int i = 0; i < 4; ++i)
            seen.append(r = nextRotation(r));
        QCOMPARE(seen, (QList<int>{90, 180, 270, 0}));
        // 360 counts as 0 and gives 90; -90 counts as 270, and a further 90 brings it round to 0.
        QCOMPARE(nextRotation(360), 90);
        QCOMPARE(nextRotation(-90), 0);
    }

    // The viewer's buttons by the draft flag, the origin and the kind.
    void buttonsByState_data()
    {
        // The rows fix two rules. Rotate is set for a draft of the tested kinds and for a local
        // picture or video; download is cleared for a draft and for a local sound.
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("local");
        QTest::addColumn<bool>("draft");
        QTest::addColumn<bool>("rotate");
        QTest::addColumn<bool>("download");
        QTest::newRow("draft picture") << AttachmentType::PICTURE << false << true << true << false;
        QTest::newRow("stored picture of a detail screen") << AttachmentType::PICTURE << false << false << false << true;
        QTest::newRow("local picture in a composer") << AttachmentType::PICTURE << true << false << true << true;
        QTest::newRow("local video in a composer") << AttachmentType::VIDEO << true << false << true << true;
        QTest::newRow("stored video") << AttachmentType::VIDEO << false << false << false << true;
        QTest::newRow("local sound") << AttachmentType::AUDIO << true << false << false << false;
        QTest::newRow("stored PDF") << AttachmentType::PDF << false << false << false << true;
        QTest::newRow("draft PDF") << AttachmentType::PDF << false << true << true << false;
        QTest::newRow("document") << AttachmentType::DOCUMENT << false << false << false << true;
        QTest::newRow("other file") << AttachmentType::OTHERS << false << false << false << true;
        QTest::newRow("draft other file") << AttachmentType::OTHERS << false << true << true << false;
    }
    void buttonsByState()
    {
        QFETCH(QString, type);
        QFETCH(bool, local);
        QFETCH(bool, draft);
        QFETCH(bool, rotate);
        QFETCH(bool, download);
        const ViewerButtons b = buttonsFor(ofKind(type, local, draft));
        QCOMPARE(b.rotate, rotate);
        QCOMPARE(b.download, download);
    }

    // This answer is separate from the rotate flag above: a draft PDF has that flag set, yet its
    // kind cannot enable rotation.
    void rotateEnablesForPicturesAndVideosOnly()
    {
        QVERIFY(rotateCanEnable(AttachmentType::PICTURE));
        QVERIFY(rotateCanEnable(AttachmentType::VIDEO));
        QVERIFY(!rotateCanEnable(AttachmentType::PDF));
        QVERIFY(!rotateCanEnable(AttachmentType::AUDIO));
    }

    void landscapeByThumbnail_data()
    {
        QTest::addColumn<bool>("gallery");
        QTest::addColumn<QSize>("thumb");
        QTest::addColumn<bool>("landscape");
        // Landscape needs both the gallery flag and a thumbnail strictly wider than high, so a
        // square or a missing thumbnail gives false.
        QTest::newRow("wide gallery item") << true << QSize(800, 600) << true;
        QTest::newRow("high gallery item") << true << QSize(600, 800) << false;
        QTest::newRow("square") << true << QSize(600, 600) << false;
        QTest::newRow("no thumbnail yet") << true << QSize() << false;
        QTest::newRow("wide, not of a gallery") << false << QSize(800, 600) << false;
    }
    void landscapeByThumbnail()
    {
        QFETCH(bool, gallery);
        QFETCH(QSize, thumb);
        QFETCH(bool, landscape);
        Attachment a = ofKind(AttachmentType::PICTURE, false, false);
        a.isEventGallery = gallery;
        // Without a valid size the thumbnail keeps its default state, which is the "no thumbnail
        // yet" row. The pixels are never filled, as the rows vary only the dimensions.
        if (thumb.isValid())
            a.thumbPhoto = QImage(thumb, QImage::Format_RGB32);
        QCOMPARE(isLandscape(a), landscape);
    }

    // The window's own shape decides the side layout, not the item.
    void sideControlsFollowTheWindow()
    {
        QVERIFY(sideControls(QSize(1280, 720)));
        QVERIFY(!sideControls(QSize(720, 1280)));
        // A square window keeps the controls out of the side layout: the width must be greater
        // than the height.
        QVERIFY(!sideControls(QSize(800, 800)));
    }

    void swipeBounds_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("count");
        // 1 is a swipe to the right and leads to index - 1; -1 is a swipe to the left and leads to
        // index + 1.
        QTest::addColumn<int>("direction");
        QTest::addColumn<int>("target");  // -1: nothing happens
        QTest::newRow("right on the first") << 0 << 3 << 1 << -1;
        QTest::newRow("left on the first") << 0 << 3 << -1 << 1;
        QTest::newRow("left on the last") << 2 << 3 << -1 << -1;
        QTest::newRow("right on the last") << 2 << 3 << 1 << 1;
        QTest::newRow("only item") << 0 << 1 << -1 << -1;
        QTest::newRow("empty list") << 0 << 0 << 1 << -1;
        // The step would lead to 4, outside the valid 0 to 2, and the result is empty rather than
        // moved to the last item.
        QTest::newRow("index beyond the list") << 5 << 3 << 1 << -1;
    }
    void swipeBounds()
    {
        QFETCH(int, index);
        QFETCH(int, count);
        QFETCH(int, direction);
        QFETCH(int, target);
        const auto to = swipeTarget(index, count, direction);
        // -1 can stand for an empty result because it is never a valid index.
        QCOMPARE(to.value_or(-1), target);
    }

    void counterAndPage()
    {
        QCOMPARE(counterText(3, 12), QStringLiteral("3/12"));
        QVERIFY(counterText(3, 0).isEmpty());
        // A draft PDF has no download button: the page reaches m above the bottom edge.
        QCOMPARE(pdfPageRect(QSize(640, 960), 60, 0, 10), QRect(0, 70, 640, 880));
        // The page starts at 60 + 10 = 70. With a download button of 80 it ends 80 + 10 above the
        // bottom, so its height is 960 - 70 - 90 = 800.
        QCOMPARE(pdfPageRect(QSize(640, 960), 60, 80, 10), QRect(0, 70, 640, 800));
    }

    void resumePositionIsCut()
    {
        // The fraction is dropped, not rounded, or this would be 12346. A negative position
        // becomes 0, so a resume never asks for a time before the start.
        QCOMPARE(resumePosition(12345.6), qint64(12345));
        QCOMPARE(resumePosition(0.4), qint64(0));
        QCOMPARE(resumePosition(-3), qint64(0));
    }
};

LINTRA_TEST_MAIN(TestViewerFit)
#include "TestViewerFit.moc"
