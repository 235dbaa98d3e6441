/*
 * Drives the attendance widgets in two ways: some tests draw a widget and compare pixels, others
 * send it mouse events and count what it reports. Qt Test runs the private slots in the order they
 * are declared, and a slot ending in _data fills the table that its namesake fetches one row at a
 * time. Pictures come from a provider that initTestCase installs and cleanupTestCase takes out.
 * The screen scale is shared state: checkRowSizesByForm sets it for its own rows and leaves the
 * last one, a 320 wide screen, in force for the tests declared after it.
 */
#include "core/util/ScreenManager.h"
#include "framework/EventDispatcher.h"
#include "support/SuiteMain.h"
#include "view/ui/attendance/AttendanceStatusItem.h"
#include "view/ui/attendance/AttendanceWidgetEvent.h"
#include "view/ui/attendance/BorderedLinkButtonSkin.h"
#include "view/ui/attendance/MultiLineLabel.h"
#include "view/ui/attendance/VisualCheckItem.h"
#include "view/ui/custom/base/Assets.h"
#include "view/ui/custom/base/Ui.h"
#include "view/ui/custom/buttons/SkinnedButton.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLayout>
#include <QSignalSpy>
#include <QTest>

namespace {
// A plain square for any symbol, so the tile's picture is known.
QPixmap square(const QString&, double scale)
{
    // The side is cut down to a whole number, so a factor of 3 gives 60 by 60 and a factor of 0.33
    // gives 6 by 6.
    QPixmap p(int(20 * scale), int(20 * scale));
    // One flat colour means that whichever point of the picture a test reads, the expected value
    // is the same.
    p.fill(QColor(0x1E90B4));
    return p;
}

// A tile on white, drawn.
QImage drawTile(bool selected, bool current)
{
    // The white parent makes the expected colours easy to work out: where the tile paints nothing,
    // the pixel is pure white. It also owns the tile, so both go when the function returns.
    QWidget back;
    Ui::setBackground(&back, 0xFFFFFF);
    back.resize(300, 300);
    auto* tile = new AttendanceStatusItem(&back);
    tile->setIcon(QStringLiteral("Smiley_Present_up"));
    tile->setText(QStringLiteral("Present"));
    tile->setSelected(selected);
    tile->setCurrent(current);
    tile->setGeometry(0, 0, 300, 300);
    // Grabbing renders the widget and its children without showing a window. The image holds its
    // own pixels, so it may outlive the widgets.
    return back.grab().toImage();
}

// Runs from 0 for white to 255 for black, so a larger result means a darker pixel.
int darkness(const QColor& c) { return 255 - qGray(c.rgb()); }
}  // namespace

class TestAttendanceWidgets : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The screen has the same measures as the design, so the scale starts at 1 and design
        // units equal pixels.
        ScreenManager::init(960, 640, 960, 640);
        Assets::setProvider(square);
    }
    void cleanupTestCase() { Assets::setProvider({}); }

    // The shade of a selected tile and the frame of the current one are separate layers, so all
    // four combinations are drawn to show that neither needs or hides the other.
    void tileLayers_data()
    {
        QTest::addColumn<bool>("selected");
        QTest::addColumn<bool>("current");
        QTest::newRow("neither") << false << false;
        QTest::newRow("selected") << true << false;
        QTest::newRow("current") << false << true;
        QTest::newRow("both") << true << true;
    }
    void tileLayers()
    {
        QFETCH(bool, selected);
        QFETCH(bool, current);
        const QImage img = drawTile(selected, current);
        // Keeps a picture of each row for viewing by eye. The result of saving is not tested, so
        // an unwritable folder does not fail the row.
        img.save(QDir(testOutputFolder()).filePath(QStringLiteral("status-tile-%1-%2.png").arg(selected).arg(current)));
        // Inside the tile, away from frame, picture and label: the shade or the bare back.
        const QColor inside = img.pixelColor(40, 40);
        // The expected grey is what black at SHADE_ALPHA leaves of white: an alpha of 0.2, for
        // instance, would give 255 * 0.8 = 204. The margin of 3 allows for rounding while
        // blending.
        if (selected)
            QVERIFY2(qAbs(qGray(inside.rgb()) - int(255 * (1 - AttendanceStatusItem::SHADE_ALPHA))) <= 3,
                     qPrintable(inside.name()));
        else
            QCOMPARE(inside, QColor(Qt::white));
        // On the frame's line, near a corner and mid-side.
        for (const QPoint at : {QPoint(5, 5), QPoint(150, 4), QPoint(295, 150), QPoint(150, 296)}) {
            // The four points touch the top, right and bottom sides as well as the top left
            // corner, so a frame that is cut off or shifted by a few pixels is noticed.
            const QColor c = img.pixelColor(at);
            // The same light blue is expected with and without the shade, which means the frame
            // has to be drawn over the shade and not under it.
            if (current)
                QVERIFY2(qAbs(c.red() - 0xD7) <= 2 && qAbs(c.green() - 0xF0) <= 2 && qAbs(c.blue() - 0xF7) <= 2,
                         qPrintable(c.name()));
            else
                QCOMPARE(c, selected ? inside : QColor(Qt::white));
        }
        // Bevelled corners: the corner pixel itself is not on the line.
        const QColor corner = img.pixelColor(0, 0);
        // Holds for a current tile too: the frame's line passes (5, 5) but must leave (0, 0) in
        // the surrounding colour.
        QCOMPARE(corner, selected ? inside : QColor(Qt::white));
        // The picture is shown centred across the tile whatever the layers.
        QCOMPARE(img.pixelColor(150, 130), QColor(0x1E90B4));
    }

    // A tile given less room than its picture shrinks the picture to fit above the label, in
    // proportion; with room enough the picture is drawn whole.
    void tilePictureFitsTheTile_data()
    {
        QTest::addColumn<QSize>("tile");
        QTest::addColumn<bool>("whole");
        // With a factor of 3 the square has a side of 60: it fits a 300 by 300 tile, is more than
        // half of a height of 100, and is wider than 50.
        QTest::newRow("room enough") << QSize(300, 300) << true;
        QTest::newRow("short") << QSize(300, 100) << false;
        QTest::newRow("narrow") << QSize(50, 300) << false;
    }
    void tilePictureFitsTheTile()
    {
        QFETCH(QSize, tile);
        QFETCH(bool, whole);
        QWidget back;
        back.resize(tile);
        auto* item = new AttendanceStatusItem(&back);
        item->setIcon(QStringLiteral("Smiley_Present_up"));
        item->setText(QStringLiteral("Present"));
        item->setGeometry(QRect(QPoint(0, 0), tile));
        back.show();
        // The geometry read below is that of a window really on screen, so the test waits for it
        // instead of going on straight after show().
        QVERIFY(QTest::qWaitForWindowExposed(&back));
        // Runs the layout now. Otherwise a pending layout request could still be waiting in the
        // event queue, and the geometry read below would be out of date.
        item->layout()->activate();
        const QSize drawn = Assets::bitmap(QStringLiteral("Smiley_Present_up"), 3 * ScreenManager::scale()).size();
        const QSize shown = item->picture()->pixmap().size();
        // Guards the table itself. If the picture's size changed so that a "short" or "narrow" row
        // had room for it, the shrinking checks would no longer test anything, so the row fails
        // here with its own message.
        QVERIFY2(drawn.height() > 0 && (whole || drawn.height() > tile.height() / 2 || drawn.width() > tile.width()),
                 "the case must be one the picture overflows");
        if (whole) {
            QCOMPARE(shown, drawn);
        } else {
            QVERIFY(shown.height() < drawn.height());
            QCOMPARE(shown.width(), shown.height());  // the square stays square
        }
        const QRect inside = item->rect();
        QVERIFY2(inside.contains(item->picture()->geometry().center()), "the picture is inside the tile");
        // The widget that holds the picture can be larger than the pixmap in it. The area really
        // covered is therefore rebuilt from the pixmap's size around the widget's centre.
        const QRect picture(item->picture()->geometry().center() - QPoint(shown.width() / 2, shown.height() / 2), shown);
        QVERIFY2(inside.contains(picture), "the whole picture is inside the tile");
        // Overlap with the label is only ruled out for the shrunk rows; a row marked whole passes
        // here in any case.
        QVERIFY2(!picture.intersects(item->label()->geometry()) || whole, "the picture leaves the label its room");
        QVERIFY2(item->label()->geometry().bottom() <= inside.bottom(), "the label is inside the tile");
        // The tile still asks for the picture's whole size where there is room.
        QVERIFY(item->sizeHint().height() >= drawn.height());
    }

    void onlyEnabledTilesReportTaps()
    {
        AttendanceStatusItem tile;
        tile.resize(200, 200);
        QSignalSpy taps(&tile, &AttendanceStatusItem::tapped);
        QTest::mouseClick(&tile, Qt::LeftButton);
        tile.setEnabled(false);
        QTest::mouseClick(&tile, Qt::LeftButton);
        // One number covers both clicks: 0 would mean the enabled tile lost its tap, and 2 that
        // the disabled tile still reported one.
        QCOMPARE(taps.count(), 1);
    }

    void checkRowFlipsOncePerTapAnywhere()
    {
        VisualCheckItem row;
        // The markup is there on purpose: with the plain text format checked below, the tags
        // appear as typed instead of turning a word italic.
        row.setTitle(QStringLiteral("Rash <i>on</i> arms"));
        row.setAdjust(true);
        row.setSelected(true);  // made from a check with checked "1"
        // Only the width is chosen here. The height is the one the row has already taken from its
        // form.
        row.resize(600, row.height());
        row.show();
        QVERIFY(QTest::qWaitForWindowExposed(&row));
        QVERIFY(row.checkBox()->isChecked());
        QCOMPARE(row.titleLabel()->textFormat(), Qt::PlainText);

        // Counts events while the checks below follow the state, because a tap handled by both the
        // box and the row would flip the tick twice and leave it where it was.
        int raised = 0;
        QObject ctx;
        EventDispatcher::of(&row)->listen<AttendanceWidgetEvent>(AttendanceWidgetEvent::SELECT_VISUAL_CHECK_ITEM, &ctx,
                                                                 [&raised](const AttendanceWidgetEvent&) { ++raised; });
        // On the check box itself, then on the title.
        QTest::mouseClick(&row, Qt::LeftButton, {}, row.checkBox()->geometry().center());
        QVERIFY(!row.selected());
        QVERIFY(!row.checkBox()->isChecked());
        QTest::mouseClick(&row, Qt::LeftButton, {}, row.titleLabel()->geometry().center());
        // The second tap lands on the title and undoes the first, so the tick has gone from on to
        // off and back to on.
        QVERIFY(row.selected());
        QVERIFY(row.checkBox()->isChecked());
        QCOMPARE(raised, 2);

        // Setting the tick from outside raises nothing.
        row.setSelected(false);
        QVERIFY(!row.checkBox()->isChecked());
        QCOMPARE(raised, 2);
    }

    void checkRowSizesByForm_data()
    {
        QTest::addColumn<int>("screenWidth");
        QTest::addColumn<bool>("adjust");
        QTest::addColumn<bool>("medium");
        QTest::addColumn<double>("height");
        QTest::addColumn<double>("text");
        QTest::addColumn<double>("margin");
        QTest::addColumn<double>("gap");
        QTest::addColumn<double>("box");
        // The table's sizes are design units, turned into pixels by Ui::px in the test. The box is
        // either this full size or three quarters of it.
        const double box = VisualCheckItem::CHECK_BOX;
        QTest::newRow("normal") << 640 << false << false << 80.0 << 35.0 << 10.0 << 20.0 << box;
        QTest::newRow("compact") << 640 << true << false << 60.0 << 25.0 << 5.0 << 10.0 << box * 0.75;
        // With both flags set the numbers are those of the compact row, so setAdjust has the last
        // word.
        QTest::newRow("compact wins over medium") << 640 << true << true << 60.0 << 25.0 << 5.0 << 10.0 << box * 0.75;
        QTest::newRow("medium at scale 1") << 640 << false << true << 63.0 << 30.0 << 5.0 << 10.0 << box * 0.75;
        // 480 / 640 gives the scale of 0.75, the one medium row with a height of 85 and a
        // full-size box. At scales 1 and 0.5 the medium form uses 63 and the smaller box.
        QTest::newRow("medium at scale 0.75") << 480 << false << true << 85.0 << 30.0 << 5.0 << 10.0 << box;
        QTest::newRow("medium at scale 0.5") << 320 << false << true << 63.0 << 30.0 << 5.0 << 10.0 << box * 0.75;
    }
    void checkRowSizesByForm()
    {
        QFETCH(int, screenWidth);
        QFETCH(bool, adjust);
        QFETCH(bool, medium);
        QFETCH(double, height);
        QFETCH(double, text);
        QFETCH(double, margin);
        QFETCH(double, gap);
        QFETCH(double, box);
        // The height comes first and the shape stays 3:2 like the design: 480 wide gives 720 high,
        // and both sides are 0.75 of 640 and 960. This must come before the row is made, so that
        // the row and the expected values use the same scale.
        ScreenManager::init(screenWidth * 3 / 2, screenWidth, 960, 640);
        VisualCheckItem row;
        row.setAdjust(adjust);
        row.setAdjustMedium(medium);
        QCOMPARE(row.height(), Ui::px(height));
        QCOMPARE(row.titleLabel()->font().pixelSize(), Ui::px(text));
        QCOMPARE(row.layout()->contentsMargins(), QMargins(Ui::px(margin), Ui::px(margin), Ui::px(margin), Ui::px(margin)));
        QCOMPARE(row.layout()->spacing(), Ui::px(gap));
        QCOMPARE(row.checkBox()->size(), QSize(Ui::px(box), Ui::px(box)));
        // The separator along the bottom edge.
        row.resize(400, row.height());
        const QImage img = row.grab().toImage();
        QCOMPARE(img.pixelColor(200, row.height() - 1), QColor(VisualCheckItem::SEPARATOR_COLOUR));
    }

    void heldLabelRaisesOneCopyOnItself()
    {
        QWidget parent;
        // The text carries tags so that the copy can be told apart from the text as displayed: the
        // event must hold the source string.
        auto* label = new MultiLineLabel(QStringLiteral("Check the child's <b>skin</b>."), &parent);
        label->resize(300, 100);
        parent.show();
        QList<QString> copied;
        int bubbled = 0;
        QObject ctx;
        EventDispatcher::of(label)->listen<ShareTextEvent>(ShareTextEvent::COPY, &ctx,
                                                           [&copied](const ShareTextEvent& e) { copied << e.content; });
        // A second listener on the parent shows whether the event travels upwards. It must not, so
        // this count has to stay at 0.
        EventDispatcher::of(&parent)->listen<ShareTextEvent>(ShareTextEvent::COPY, &ctx,
                                                             [&bubbled](const ShareTextEvent&) { ++bubbled; });
        QTest::mousePress(label, Qt::LeftButton, {}, QPoint(20, 20));
        QVERIFY(label->holding());
        // Waiting here runs the event loop, which the hold's timer needs in order to fire while
        // the button stays pressed.
        QTRY_COMPARE_WITH_TIMEOUT(copied.size(), 1, 5000);
        // The hold ends with the copy itself, before the button is let go.
        QVERIFY(!label->holding());
        QTest::mouseRelease(label, Qt::LeftButton, {}, QPoint(20, 20));
        // Compared after the release and as a whole list, so a second copy raised by letting go
        // would fail here.
        QCOMPARE(copied, QList<QString>{QStringLiteral("Check the child's <b>skin</b>.")});
        QCOMPARE(bubbled, 0);
    }

    void holdEndsWithoutCopyWhenLetGoMovedOrLeft_data()
    {
        // The number picks the way the hold is broken off: 0 lets go, 1 moves the pointer, 2 sends
        // it out of the label.
        QTest::addColumn<int>("how");
        QTest::newRow("released") << 0;
        QTest::newRow("moved") << 1;
        QTest::newRow("left") << 2;
    }
    void holdEndsWithoutCopyWhenLetGoMovedOrLeft()
    {
        QFETCH(int, how);
        MultiLineLabel label(QStringLiteral("text"));
        label.resize(300, 100);
        label.show();
        int copies = 0;
        QObject ctx;
        EventDispatcher::of(&label)->listen<ShareTextEvent>(ShareTextEvent::COPY, &ctx,
                                                            [&copies](const ShareTextEvent&) { ++copies; });
        QTest::mousePress(&label, Qt::LeftButton, {}, QPoint(20, 20));
        // The hold must really have begun, or finding it ended further down would prove nothing.
        QVERIFY(label.holding());
        if (how == 0) {
            QTest::mouseRelease(&label, Qt::LeftButton, {}, QPoint(20, 20));
        } else if (how == 1) {
            // Built by hand so that it states the left button is still down during the move. The
            // pointer goes from x = 20 to x = 30, which is 10 pixels and still inside the label.
            QMouseEvent move(QEvent::MouseMove, QPointF(30, 20), label.mapToGlobal(QPointF(30, 20)), Qt::NoButton, Qt::LeftButton,
                             Qt::NoModifier);
            QApplication::sendEvent(&label, &move);
        } else {
            // Sent directly, so the real pointer need not move. sendEvent returns after the label
            // has handled the event, and the state can be checked at once.
            QEvent leave(QEvent::Leave);
            QApplication::sendEvent(&label, &leave);
        }
        // The hold's timer is what would raise the copy; stopped, nothing can follow.
        QVERIFY(!label.holding());
        QCOMPARE(copies, 0);
    }

    void labelWrapsWithItsFontAndPadding()
    {
        MultiLineLabel label(QStringLiteral("one two three four five six seven eight nine ten eleven twelve"));
        label.setFontSize(22);
        label.setPadding(10);
        QCOMPARE(label.font().family(), Ui::fontName());
        QCOMPARE(label.font().pixelSize(), Ui::px(22));
        QCOMPARE(label.contentsMargins(), QMargins(Ui::px(10), Ui::px(10), Ui::px(10), Ui::px(10)));
        label.setFontName(Ui::fontName(true));
        QCOMPARE(label.font().family(), Ui::fontName(true));
        // Measured after the font name is changed, because the line spacing belongs to the font in
        // use.
        const int oneLine = QFontMetrics(label.font()).lineSpacing();
        // A lower bound and not an exact count, as the places where the words break depend on the
        // font's widths.
        QVERIFY(label.heightForWidth(150) >= 3 * oneLine);
    }

    void borderedSkinStates()
    {
        // The same button drawn in each state on a white back, at a point inside the border.
        auto drawn = [](bool enabled, bool over, bool down) {
            // Every call builds its own parent and button, so no state is carried from one drawing
            // to the next.
            QWidget back;
            Ui::setBackground(&back, 0xFFFFFF);
            back.resize(120, 120);
            // The skin is handed over as a unique_ptr, so the button owns it, and the parent owns
            // the button.
            auto* b = new SkinnedButton(std::make_unique<BorderedLinkButtonSkin>(), &back);
            b->setChromeColour(0xADD8E6);
            b->setGeometry(10, 10, 100, 100);
            b->setEnabled(enabled);
            // Sets by hand the flag Qt keeps for a widget under the pointer, so no real pointer is
            // needed. A pressed button counts as hovered too.
            b->setAttribute(Qt::WA_UnderMouse, over || down);
            b->setDown(down);
            return back.grab().toImage();
        };
        const QImage up = drawn(true, false, false);
        const QImage over = drawn(true, true, false);
        const QImage down = drawn(true, true, true);
        const QImage disabled = drawn(false, false, false);
        // The button covers 10 to 109 both ways: (60, 60) is well within it, x = 11 is its second
        // column and lies on the border, and (5, 5) is on the bare parent.
        const QPoint inside(60, 60), border(11, 60), outside(5, 5);
        QCOMPARE(up.pixelColor(inside), QColor(0xADD8E6));
        QCOMPARE(up.pixelColor(border), QColor(BorderedLinkButtonSkin::BORDER_COLOUR));
        QCOMPARE(up.pixelColor(outside), QColor(Qt::white));
        // The hovered look is the darkest, then the pressed one, then the resting one. Comparing
        // the order alone leaves the exact shades to the skin.
        QVERIFY(darkness(over.pixelColor(inside)) > darkness(down.pixelColor(inside)));
        QVERIFY(darkness(down.pixelColor(inside)) > darkness(up.pixelColor(inside)));
        // Disabled: the up look at half opacity over the white back.
        const QColor half = disabled.pixelColor(inside);
        // Half of the colour and half of white: red is (173 + 255) / 2 = 214 and green (216 + 255)
        // / 2 = 235, give or take 2 for rounding.
        QVERIFY2(qAbs(half.red() - (0xAD + 0xFF) / 2) <= 2 && qAbs(half.green() - (0xD8 + 0xFF) / 2) <= 2,
                 qPrintable(half.name()));
        QCOMPARE(BorderedLinkButtonSkin().minimumDesignSize(), QSize(21, 21));
    }
};

// The .moc include that follows is needed because a class with Q_OBJECT is defined in a .cpp file.
LINTRA_TEST_MAIN(TestAttendanceWidgets)
#include "TestAttendanceWidgets.moc"
