/*
 * Checks the button, box and picture widgets by driving them offscreen with synthetic mouse
 * events, then comparing their state, geometry and grabbed pixels. Most pictures are plain
 * one-colour pixmaps made on the spot, so a single pixel tells which state was painted; the rest
 * come from the symbol sheet loaded once at the start. The tests share the screen size and the
 * Assets provider, both global, so a test that changes either puts it back for the next. Functions
 * ending in _data supply the rows that the function of the same name fetches, one run per row.
 */
#include "WidgetFixtures.h"
#include "support/SuiteMain.h"
#include "view/ui/custom/base/Assets.h"
#include "view/ui/custom/base/Ui.h"
#include "view/ui/custom/boxes/ColouredBox.h"
#include "view/ui/custom/buttons/ButtonIcon.h"
#include "view/ui/custom/buttons/ImageButton.h"
#include "view/ui/custom/buttons/MyButton.h"
#include "view/ui/custom/buttons/SpriteButton.h"

#include <QLabel>
#include <QSignalSpy>

namespace {
// One flat colour over the whole pixmap: any pixel of a grab then identifies the picture, whatever
// its scale or offset.
QPixmap filled(int w, int h, QColor c)
{
    QPixmap p(w, h);
    p.fill(c);
    return p;
}
}  // namespace

// The sandbox is a member, so it lives as long as the suite does and the texts loaded through it
// stay backed during every test.
class TestButtons : public QObject {
    Q_OBJECT
    Sandbox box_;

private slots:
    // Runs once before the tests. At 640 x 960 the scale is 1, so design px and screen px agree in
    // the expected numbers below. A QVERIFY that fails here stops the whole suite, as nothing
    // after it could find its symbols or texts.
    void initTestCase()
    {
        WidgetFixtures::setScreen(640, 960);
        QVERIFY(WidgetFixtures::loadSheet());
        QVERIFY(WidgetFixtures::loadTexts(box_));
    }

    // A symbol of the sheet is drawn once for each scale: fifty list rows asking for the same
    // button share one picture.
    void aSheetSymbolIsDrawnOncePerScale()
    {
        // With no provider installed the pictures come from the sheet, which is what this test is
        // about.
        Assets::setProvider({});
        const QPixmap first = Assets::bitmap(QStringLiteral("Delete_up"));
        QVERIFY(!first.isNull());
        // Equal cache keys mean that both pixmaps share one picture in memory. Comparing pixels
        // would not do, since a second drawing of the same symbol would look the same.
        QCOMPARE(Assets::bitmap(QStringLiteral("Delete_up")).cacheKey(), first.cacheKey());
        const QPixmap larger = Assets::bitmap(QStringLiteral("Delete_up"), 2.5);
        QVERIFY(larger.cacheKey() != first.cacheKey());
        QVERIFY(larger.width() > first.width());
        QCOMPARE(Assets::bitmap(QStringLiteral("Delete_up"), 2.5).cacheKey(), larger.cacheKey());
        QVERIFY(Assets::bitmap(QStringLiteral("NoSuchSymbolAnywhere")).isNull());
    }

    void spriteButtonShowsDownCentredAndUpAfterLeaving()
    {
        // The two pictures differ in size on purpose: the down one is 40 x 20 inside 60 x 40, so
        // centring puts it at ((60 - 40) / 2, (40 - 20) / 2) = (10, 10). The button takes its size
        // from the up picture.
        SpriteButton b(filled(60, 40, Qt::red), filled(40, 20, Qt::blue));
        b.show();
        QCOMPARE(b.size(), QSize(60, 40));
        QCOMPARE(b.shownState().cacheKey(), b.upState().cacheKey());
        QCOMPARE(b.shownOffset(), QPoint(0, 0));

        QTest::mousePress(&b, Qt::LeftButton, {}, QPoint(30, 20));
        QCOMPARE(b.shownState().cacheKey(), b.downState().cacheKey());
        QCOMPARE(b.shownOffset(), QPoint(10, 10));
        // Point (30, 20) lies inside the down picture, which covers x 10 to 49 and y 10 to 29, so
        // blue proves that it was painted and not just recorded as the shown state.
        QImage pressed = b.grab().toImage();
        QCOMPARE(pressed.pixelColor(30, 20), QColor(Qt::blue));

        // Dragging out without releasing shows the up state again, and no tap is reported.
        QSignalSpy clicks(&b, &QAbstractButton::clicked);
        QTest::mouseMove(&b, QPoint(200, 200));
        // A drag is a move with LeftButton among the held buttons and NoButton as the one that
        // changed. QAbstractButton ignores a move without the left button held, so the event is
        // built by hand and sent straight to the widget to make sure it has that form.
        QMouseEvent move(QEvent::MouseMove, QPointF(200, 200), b.mapToGlobal(QPointF(200, 200)), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(&b, &move);
        QCOMPARE(b.shownState().cacheKey(), b.upState().cacheKey());
        // The release falls outside the 60 x 40 button, and QAbstractButton reports a click only
        // when the release hits it.
        QTest::mouseRelease(&b, Qt::LeftButton, {}, QPoint(200, 200));
        QCOMPARE(clicks.count(), 0);
        QCOMPARE(b.grab().toImage().pixelColor(30, 20), QColor(Qt::red));

        // A full click afterwards shows that the abandoned press left nothing behind that would
        // swallow the next tap.
        QTest::mouseClick(&b, Qt::LeftButton, {}, QPoint(30, 20));
        QCOMPARE(clicks.count(), 1);
    }

    void disabledButtonIconDimsAndKeepsTapsFromItsIcon()
    {
        ButtonIcon holder(new SpriteButton(filled(50, 50, Qt::red), filled(50, 50, Qt::blue)));
        holder.show();
        // The spy listens to the inner icon, since that is the widget which receives the taps; the
        // holder just decides whether they get through.
        QSignalSpy clicks(holder.icon(), &QAbstractButton::clicked);

        holder.setEnabled(false);
        // Disabling the holder is passed on as a dimmed look and a disabled icon, and enabling it
        // must undo both.
        QCOMPARE(holder.opacity(), 0.6);
        QVERIFY(holder.isEnabled());  // the holder's own state stays
        QTest::mouseClick(holder.icon(), Qt::LeftButton);
        QCOMPARE(clicks.count(), 0);

        holder.setEnabled(true);
        QCOMPARE(holder.opacity(), 1.0);
        QTest::mouseClick(holder.icon(), Qt::LeftButton);
        QCOMPARE(clicks.count(), 1);
    }

    void buttonIconReplacesItsIcon()
    {
        ButtonIcon holder(new SpriteButton(filled(50, 50, Qt::red), {}));
        // QPointer becomes null when its object is destroyed. No event loop runs between setIcon
        // and the check, so the old icon has to be deleted at once; a deferred deletion would
        // still show it alive. A caller must therefore not keep using a raw pointer to the
        // replaced icon.
        QPointer<SpriteButton> first = holder.icon();
        holder.setEnabled(false);
        auto* second = new SpriteButton(filled(70, 30, Qt::green), {});
        holder.setIcon(second);
        QVERIFY(first.isNull());
        QCOMPARE(holder.icon(), second);
        QVERIFY(!second->isEnabled());  // a disabled holder keeps a new icon from taps too
        // The size hint follows the new picture, 70 x 30, and does not keep the 50 x 50 of the
        // first.
        QCOMPARE(holder.sizeHint(), QSize(70, 30));
    }

    void myButtonKeepsOnlyTheLastIcon()
    {
        MyButton b;
        b.setLabel(QStringLiteral("Log out"));
        b.setIcon(filled(20, 20, Qt::red));
        b.setIcon(filled(30, 30, Qt::blue));
        // The search goes through all descendants, and the text label may be among the results, so
        // labels are counted by whether they hold a pixmap. Two would mean that the first icon was
        // left behind under the second.
        const QList<QLabel*> pictures = b.findChildren<QLabel*>();
        int withPixmap = 0;
        for (QLabel* l : pictures)
            if (!l->pixmap().isNull())
                ++withPixmap;
        QCOMPARE(withPixmap, 1);
        QCOMPARE(b.iconDisplay()->pixmap().size(), QSize(30, 30));
        QCOMPARE(b.label(), QStringLiteral("Log out"));
    }

    void myButtonTapsLandOnTheButtonUnderTheLabel()
    {
        MyButton b(0x018383);
        b.setLabel(QStringLiteral("Login"));
        b.resize(300, 80);
        b.show();
        QVERIFY(QTest::qWaitForWindowExposed(&b));
        // The label lies over the button, so its centre is where a tap could be caught by the
        // wrong widget. childAt passes over widgets that are transparent to the mouse and returns
        // the one a real tap would reach.
        const QPoint centre = b.labelDisplay()->geometry().center();
        QCOMPARE(b.childAt(centre), static_cast<QWidget*>(b.button()));
        QSignalSpy clicks(&b, &MyButton::clicked);
        // This click is addressed to the button directly and so says nothing about what covers it;
        // the childAt check above does that. Here the point is that the inner click comes out as
        // the signal of MyButton.
        QTest::mouseClick(b.button(), Qt::LeftButton);
        QCOMPARE(clicks.count(), 1);
        QCOMPARE(b.button()->chromeColour(), 0x018383u);
        b.setBgColor(0x123456);
        QCOMPARE(b.button()->chromeColour(), 0x123456u);
    }

    void myButtonAlignsItsLabel_data()
    {
        QTest::addColumn<QString>("align");
        QTest::addColumn<int>("expected");
        QTest::newRow("left") << "left" << int(Qt::AlignLeft);
        QTest::newRow("center") << "center" << int(Qt::AlignHCenter);
        QTest::newRow("right") << "right" << int(Qt::AlignRight);
    }
    void myButtonAlignsItsLabel()
    {
        QFETCH(QString, align);
        QFETCH(int, expected);
        MyButton b(0xCCCCCC, align);
        b.setLabel(QStringLiteral("OK"));
        b.resize(400, 80);
        b.show();
        // The mask removes the vertical flags, which would otherwise make the comparison with a
        // purely horizontal value fail.
        QCOMPARE(int(b.labelDisplay()->alignment() & Qt::AlignHorizontal_Mask), expected);
        const QRect g = b.labelDisplay()->geometry();
        if (expected == Qt::AlignLeft)
            QCOMPARE(g.left(), ScreenManager::px(20));
        // QRect::right() is the last column inside the rectangle, left + width - 1, hence the
        // extra 1. With a margin of 20 the last column is 379, and 400 - 379 - 1 = 20.
        if (expected == Qt::AlignRight)
            QCOMPARE(400 - g.right() - 1, ScreenManager::px(20));
    }

    void labelLinkButtonKeepsItsFaceWhenSelected_data()
    {
        QTest::addColumn<bool>("bold");
        QTest::newRow("bold") << true;
        QTest::newRow("regular") << false;
    }
    // Selecting changes the text colour and nothing else. The whole QFont is compared before and
    // after, so a change of weight, family or size would show up, in the bold and in the regular
    // variant alike.
    void labelLinkButtonKeepsItsFaceWhenSelected()
    {
        QFETCH(bool, bold);
        MyLabelLinkButton b(QStringLiteral("Jan"), 0x000000, 0xFF6600, 24, bold);
        const QFont before = b.labelDisplay()->font();
        QCOMPARE(before.bold(), bold);
        QCOMPARE(before.family(), Ui::fontName(bold));
        QVERIFY(!b.selected());
        QCOMPARE(b.labelDisplay()->palette().color(QPalette::WindowText), Ui::colour(0x000000));

        b.setSelected(true);
        QCOMPARE(b.labelDisplay()->palette().color(QPalette::WindowText), Ui::colour(0xFF6600));
        QCOMPARE(b.labelDisplay()->font(), before);
        b.setSelected(false);
        QCOMPARE(b.labelDisplay()->palette().color(QPalette::WindowText), Ui::colour(0x000000));
        QCOMPARE(b.labelDisplay()->font(), before);
    }

    void labelLinkButtonLabelIsAsWideAsTheGroup()
    {
        // The text is long for a group 120 wide, so a label sized by its text would not come out
        // at exactly 120.
        MyLabelLinkButton b(QStringLiteral("A rather long category name"));
        b.resize(120, 60);
        b.show();
        QVERIFY(QTest::qWaitForWindowExposed(&b));
        QCOMPARE(b.labelDisplay()->width(), 120);
    }

    void linkButtonShowsTheHandOnlyWhileEnabled()
    {
        // The parent sets no cursor, so a button without one of its own shows the inherited arrow.
        QWidget row;
        auto* b = new LinkButton(QStringLiteral("Acknowledge"), &row);
        QCOMPARE(b->cursor().shape(), Qt::PointingHandCursor);
        b->setEnabled(false);
        // The shape alone could not tell an arrow set on the button from an inherited one. The
        // cleared attribute shows that the button has given its cursor up, so a parent's cursor
        // would show through.
        QVERIFY(!b->testAttribute(Qt::WA_SetCursor));
        QCOMPARE(b->cursor().shape(), Qt::ArrowCursor);
        b->setEnabled(true);
        QCOMPARE(b->cursor().shape(), Qt::PointingHandCursor);
    }

    void imageButtonSkinTintsByChromeColour_data()
    {
        QTest::addColumn<quint32>("colour");
        QTest::addColumn<quint32>("chrome");
        QTest::addColumn<quint32>("expected");
        // Each channel becomes colour + chrome - 0xCC, held within 0 to 0xFF. Teal on white gives
        // 0xFF + 0x01 - 0xCC = 0x34 for red and 0xFF + 0x83 - 0xCC = 0xB6 for green and blue. 0x10
        // + 0 - 0xCC falls below zero and gives 0, while 0xF0 + 0xFF - 0xCC = 0x123 is cut to
        // 0xFF.
        QTest::newRow("neutral chrome leaves colours") << 0xBBBDBDu << 0xCCCCCCu << 0xBBBDBDu;
        QTest::newRow("teal chrome shifts each channel") << 0xFFFFFFu << 0x018383u << 0x34B6B6u;
        QTest::newRow("dark chrome clamps at zero") << 0x101010u << 0x000000u << 0x000000u;
        QTest::newRow("light chrome clamps at 255") << 0xF0F0F0u << 0xFFFFFFu << 0xFFFFFFu;
    }
    void imageButtonSkinTintsByChromeColour()
    {
        QFETCH(quint32, colour);
        QFETCH(quint32, chrome);
        QFETCH(quint32, expected);
        QCOMPARE(ImageButtonSkin::tint(colour, chrome), expected);
    }

    void imageButtonSkinStates()
    {
        ImageButton b(QStringLiteral("Search_up"));
        b.resize(120, 80);
        b.show();
        QVERIFY(QTest::qWaitForWindowExposed(&b));
        QCOMPARE(b.iconName(), QStringLiteral("Search_up"));
        QVERIFY(!b.iconPixmap().isNull());
        // The pointer may happen to rest where the window opens, so the expected state depends on
        // underMouse.
        QCOMPARE(b.skinState(), b.underMouse() ? ButtonSkin::State::Over : ButtonSkin::State::Up);
        QCOMPARE(ImageButtonSkin::gradient(ButtonSkin::State::Over), qMakePair(0xBBBDBDu, 0x9FA0A1u));
        QCOMPARE(ImageButtonSkin::gradient(ButtonSkin::State::Down), qMakePair(0xAAAAAAu, 0x929496u));

        // Near the left edge and halfway down, so the skin is sampled beside the symbol. The fill
        // is a gradient, so both samples must come from the same point for their lightness to be
        // comparable.
        const QColor upFill = b.grab().toImage().pixelColor(4, 40);
        b.setDown(true);
        QCOMPARE(b.skinState(), ButtonSkin::State::Down);
        const QColor downFill = b.grab().toImage().pixelColor(4, 40);
        QVERIFY2(downFill.lightness() < upFill.lightness(), "the pressed button is darker");
        b.setDown(false);
        b.setEnabled(false);
        QCOMPARE(b.skinState(), ButtonSkin::State::Disabled);
        QCOMPARE(b.skin().opacity(ButtonSkin::State::Disabled), 0.5);
        QCOMPARE(b.minimumSizeHint(), QSize(21, 21));
    }

    // The action symbols of the sheet, 48 to 80 design px, make buttons of one size at every
    // scale, their symbol ICON_SIDE square; a small mark keeps its own size.
    void iconButtonsHaveOneSize_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::newRow("640x960") << QSize(640, 960);
        QTest::newRow("400x600") << QSize(400, 600);
        QTest::newRow("800x1200") << QSize(800, 1200);
    }
    void iconButtonsHaveOneSize()
    {
        QFETCH(QSize, screen);
        WidgetFixtures::setScreen(screen.width(), screen.height());
        // Computed after setScreen, because px depends on the current screen.
        const int side = ScreenManager::px(ImageButton::ICON_SIDE);
        for (const char* name : {"Like_up", "Tick", "Search_up", "Smiley_Present_up"}) {
            ImageButton b(QString::fromLatin1(name));
            QCOMPARE(b.iconPixmap().size(), QSize(side, side));
            // The hint is the symbol plus a padding of 10 design px on both sides. The padding is
            // converted first and doubled after, so any rounding in px applies to one side's
            // padding.
            QCOMPARE(b.sizeHint(), QSize(side, side) + QSize(2 * ScreenManager::px(10), 2 * ScreenManager::px(10)));
        }
        ImageButton mark(QStringLiteral("ShareWithParent"));
        QCOMPARE(mark.iconPixmap().size(), Assets::bitmap(QStringLiteral("ShareWithParent")).size());
        // Back to scale 1, which the tests after this one count on.
        WidgetFixtures::setScreen(640, 960);
    }

    void backAndSaveButtonsShowTheirSymbols()
    {
        BackButton back;
        SaveButton save;
        QCOMPARE(back.iconName(), QStringLiteral("Back"));
        QCOMPARE(save.iconName(), QStringLiteral("Tick"));
        QVERIFY(!back.iconPixmap().isNull());
        // Back is compared with the size the sheet gives it; the size of Tick is covered in
        // iconButtonsHaveOneSize.
        QCOMPARE(back.iconPixmap().size(), Assets::bitmap(QStringLiteral("Back")).size());
        QVERIFY(!save.iconPixmap().isNull());
    }

    // "Back" is 64 x 64 in the sheet.
    void aSymbolWithinABoxIsDrawnAtTheSizeItFits_data()
    {
        QTest::addColumn<int>("screenWidth");  // of a 2:3 screen; 640 is the design's scale 1
        QTest::addColumn<double>("scale");
        QTest::addColumn<QSizeF>("box");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<double>("drawnAt");  // the scale the same picture is drawn at directly (0: none can)
        QTest::newRow("room to spare") << 640 << 2.0 << QSizeF(500, 500) << QSize(128, 128) << 2.0;
        // The extra half pixel keeps the side whole when the size is cut to an integer: 64 * 96.5
        // / 64 = 96.5 gives 96, whereas a scale slightly under 96 / 64 could end at 95. The next
        // row does the same with 32.5.
        QTest::newRow("too tall") << 640 << 2.0 << QSizeF(500, 96) << QSize(96, 96) << 96.5 / 64;
        QTest::newRow("too wide") << 640 << 2.0 << QSizeF(32, 500) << QSize(32, 32) << 32.5 / 64;
        // A fit of exactly 1 is the design size, not the screen's scale of 2.
        QTest::newRow("fits at 1 on a scale 2 screen") << 1280 << 3.0 << QSizeF(64, 64) << QSize(64, 64) << 0.0;
        // Asking for scale 1 means the screen's scale, here 1280 / 640 = 2, so 64 becomes 128.
        QTest::newRow("screen scale asked") << 1280 << 1.0 << QSizeF(500, 500) << QSize(128, 128) << 2.0;
    }
    void aSymbolWithinABoxIsDrawnAtTheSizeItFits()
    {
        QFETCH(int, screenWidth);
        QFETCH(double, scale);
        QFETCH(QSizeF, box);
        QFETCH(QSize, size);
        QFETCH(double, drawnAt);
        WidgetFixtures::setScreen(screenWidth, screenWidth * 3 / 2);
        // Both pictures are taken while the row's screen is set, and the screen is put back before
        // the first QCOMPARE. A failing check returns at once, and would otherwise leave the wrong
        // scale to later tests.
        const QPixmap within = Assets::bitmapWithin(QStringLiteral("Back"), scale, box);
        const QPixmap direct = Assets::bitmap(QStringLiteral("Back"), drawnAt);
        WidgetFixtures::setScreen(640, 960);
        QCOMPARE(within.size(), size);
        // Equal pixels show that the fitted picture was drawn at its final scale and not shrunk
        // from a larger one.
        if (drawnAt > 0)
            QCOMPARE(within.toImage(), direct.toImage());
    }

    void aMissingSymbolWithinABoxIsNull()
    {
        QVERIFY(Assets::bitmapWithin(QStringLiteral("No_such_symbol"), 1.0, QSizeF(50, 50)).isNull());
    }

    // 120 wide at 123/120 is 122.99... pixels: the box's width must still come out whole.
    void aProvidersPictureWithinABoxIsAskedAtTheFittingScale()
    {
        QList<double> asked;
        // The provider holds a reference to the local list, so it has to be removed before this
        // function returns.
        Assets::setProvider([&asked](const QString&, double scale) {
            asked.append(scale);
            return filled(int(120 * scale), int(60 * scale), Qt::red);
        });
        // The first request at 2.0 yields 240 x 120, too wide for 123. The second is made at 123.5
        // / 120, where the width is int(123.5) = 123 and the height int(61.75) = 61.
        const QPixmap fitted = Assets::bitmapWithin(QStringLiteral("Any"), 2.0, QSizeF(123, 500));
        const QPixmap none = Assets::bitmapWithin(QStringLiteral("Any"), 2.0, QSizeF(0, 500));
        Assets::setProvider({});
        QCOMPARE(fitted.size(), QSize(123, 61));
        // Exactly two requests, both from the first call: the box of width 0 gives null without
        // asking the provider.
        QCOMPARE(asked, (QList<double>{2.0, 123.5 / 120}));
        QVERIFY(none.isNull());  // nothing fits an empty box
    }

    void colouredBoxCentresItsContent()
    {
        ColouredBox boxWidget;
        auto* child = new QLabel(QStringLiteral("x"));
        child->setFixedSize(40, 20);
        boxWidget.addUI(child);
        boxWidget.resize(200, 100);
        boxWidget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&boxWidget));
        // The child sits at (80, 40), since (200 - 40) / 2 = 80 and (100 - 20) / 2 = 40.
        // QRect::center() halves the sum of first and last column in integers: (80 + 119) / 2 =
        // 99, and likewise (40 + 59) / 2 = 49.
        QCOMPARE(child->geometry().center(), QPoint(99, 49));
        QCOMPARE(boxWidget.grab().toImage().pixelColor(2, 2), Ui::colour(0xE9E9E9));
    }

    void imageItemContainerLetterboxes_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QSize>("frame");
        QTest::addColumn<QRect>("expected");
        // The picture is scaled by the smaller of the two ratios and centred. For 200 x 100 in 100
        // x 100 that is 0.5, giving 100 x 50 with (100 - 50) / 2 = 25 above. In the last row it is
        // min(8, 4) = 4, giving 40 x 40 with 20 on the left.
        QTest::newRow("wide picture, bars above and below") << QSize(200, 100) << QSize(100, 100) << QRect(0, 25, 100, 50);
        QTest::newRow("tall picture, bars left and right") << QSize(100, 200) << QSize(100, 100) << QRect(25, 0, 50, 100);
        QTest::newRow("small picture grows") << QSize(10, 10) << QSize(80, 40) << QRect(20, 0, 40, 40);
    }
    void imageItemContainerLetterboxes()
    {
        QFETCH(QSize, picture);
        QFETCH(QSize, frame);
        QFETCH(QRect, expected);
        ImageItemContainer c;
        c.resize(frame);
        c.setImage(filled(picture.width(), picture.height(), Qt::red));
        QCOMPARE(c.imageRect(), expected);
    }
};

LINTRA_TEST_MAIN(TestButtons)
#include "TestButtons.moc"
