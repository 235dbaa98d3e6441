/*
 * Tests the list rows built on InboxContentBase: their frame and fonts, the bold face, the dark
 * background, the bottom line and the shared spot for buttons, and then PostedItemRow, which shows
 * one button kind at a time. Two small subclasses open the members under test and record taps.
 * Tests that measure positions or pixels show the row and wait until it is exposed, because the
 * layout must have placed its parts first. Many expected sizes go through ScreenManager::px, so
 * they follow the screen scale rather than fixed pixels.
 */
#include "WidgetFixtures.h"
#include "support/SuiteMain.h"
#include "view/ui/custom/base/ElidedLabel.h"
#include "view/ui/custom/base/Ui.h"
#include "view/ui/custom/buttons/ImageButton.h"
#include "view/ui/custom/rows/InboxContentBase.h"
#include "view/ui/custom/rows/PostedItemRow.h"

#include <QHBoxLayout>
#include <QLabel>

namespace {
// A row as the lists make them: a title, a date and one status picture at the right.
class NewsRow : public InboxContentBase {
public:
    // With custom set, the base makes no title or date label, and the row fills hGroup itself,
    // here with one stretching label.
    explicit NewsRow(bool custom = false) : InboxContentBase(custom)
    {
        if (custom) {
            name = Ui::plainLabel(QStringLiteral("Mrs Lim"));
            hGroup->addWidget(name, 1);
        }
    }
    using InboxContentBase::addButton;
    QHBoxLayout* hGroupForTest() const { return hGroup; }
    using InboxContentBase::removeButton;
    // Null unless the row was built with custom content.
    QLabel* name = nullptr;
};

// A module's row with button kinds of its own; the taps it heard, in order.
class PostedRow : public PostedItemRow {
public:
    using PostedItemRow::showButton;
    using PostedItemRow::showTexts;
    QList<int> taps;

protected:
    // Only records the kind, so a test can compare which buttons reported and in what order.
    void buttonTapped(int kind) override { taps << kind; }
};

// Makes a plain block of one colour that pixel checks can recognise. It has no parent, so it
// belongs to the caller until a layout or a row takes it.
QWidget* square(int side, QColor c)
{
    auto* w = new QWidget;
    w->setFixedSize(side, side);
    // Without this a child widget does not paint its palette's Window colour, and the block would
    // not show.
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, c);
    w->setPalette(p);
    return w;
}
}  // namespace

class TestInboxContentBase : public QObject {
    Q_OBJECT
    Sandbox box_;

private slots:
    void initTestCase()
    {
        WidgetFixtures::setScreen(640, 960);
        QVERIFY(WidgetFixtures::loadTexts(box_));
    }

    void rowFrame()
    {
        NewsRow row;
        QCOMPARE(row.height(), ScreenManager::px(150));
        QVERIFY(row.titleLabelWidget());
        QVERIFY(row.dateLabelWidget());
        QCOMPARE(row.titleLabelWidget()->font().pixelSize(), ScreenManager::px(24));
        QCOMPARE(row.titleLabelWidget()->palette().color(QPalette::WindowText), Ui::colour(0xFF6600));
        QCOMPARE(row.titleLabelWidget()->maxLines(), 1);
        QCOMPARE(row.dateLabelWidget()->font().pixelSize(), ScreenManager::px(20));
    }

    // A picture put before the texts (a notice's PDF symbol) stands apart from the title, as
    // do the texts from the buttons at the right.
    void partsOfARowStandApart()
    {
        NewsRow row;
        QWidget* picture = square(ScreenManager::px(60), Qt::red);
        // Index 0 puts the picture left of everything the row has already placed in hGroup.
        row.hGroupForTest()->insertWidget(0, picture);
        row.addButton(new ImageButton(QStringLiteral("Delete_up")));
        row.titleLabelWidget()->setText(QStringLiteral("Lost and Found"));
        row.resize(ScreenManager::px(640), row.height());
        row.show();
        QVERIFY(QTest::qWaitForWindowExposed(&row));
        // mapTo turns positions inside nested widgets into the row's own coordinates, so the two
        // edges can be compared.
        const int titleLeft = row.titleLabelWidget()->mapTo(&row, QPoint(0, 0)).x();
        // x = width is the first pixel past the picture, so the difference is the bare gap: a
        // picture ending at 60 and a title starting at 75 would give 15.
        const int pictureRight = picture->mapTo(&row, QPoint(picture->width(), 0)).x();
        QVERIFY2(titleLeft - pictureRight >= ScreenManager::px(15), qPrintable(QString::number(titleLeft - pictureRight)));
    }

    void unreadFaceReachesEveryText_data()
    {
        QTest::addColumn<bool>("custom");
        QTest::newRow("title and date") << false;
        QTest::newRow("custom content") << true;
    }
    void unreadFaceReachesEveryText()
    {
        QFETCH(bool, custom);
        NewsRow row(custom);
        // In the custom case the text is a label the subclass added, so setRead has to reach
        // further than the title and date. The cast gives both branches one type.
        QWidget* text = custom ? static_cast<QWidget*>(row.name) : row.titleLabelWidget();
        if (custom) {
            QVERIFY(!row.titleLabelWidget());
            QVERIFY(!row.dateLabelWidget());
        }
        // True selects the bold face and false the regular one.
        row.setRead(true);
        QCOMPARE(text->font().family(), Ui::fontName(true));
        QVERIFY(text->font().bold());
        if (!custom)
            QCOMPARE(row.titleLabelWidget()->font().pixelSize(), ScreenManager::px(24));  // the size stays
        row.setRead(false);
        QCOMPARE(text->font().family(), Ui::fontName(false));
        QVERIFY(!text->font().bold());
    }

    void darkBackgroundIsMadeOnce()
    {
        NewsRow row;
        row.setToNormal();  // not dark: nothing happens
        QVERIFY(!row.isDark());
        row.setToDark();
        QWidget* first = row.darkBackground();
        row.setToDark();
        QCOMPARE(row.darkBackground(), first);
        // Two direct children plus one background: the second setToDark reused the first widget
        // and did not stack another.
        QCOMPARE(row.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly).size(), 3);
        row.setToNormal();
        QVERIFY(!row.isDark());
        // No event loop runs in between, so setToNormal must take the background out of the row at
        // once and not leave it to a deferred delete.
        QCOMPARE(row.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly).size(), 2);
    }

    void bottomLineLiesAboveBackgroundAndContent()
    {
        NewsRow row;
        row.resize(640, row.height());
        row.setToDark();
        auto* wide = square(10, Qt::red);
        // Replaces the side of 10 given above: 80 wide and as tall as the row, so that the button
        // and the bottom line overlap.
        wide->setFixedSize(80, ScreenManager::px(150));  // reaches the bottom edge
        row.addButton(wide);
        row.show();
        QVERIFY(QTest::qWaitForWindowExposed(&row));
        const QImage img = row.grab().toImage();
        const int last = img.height() - 1;
        QCOMPARE(img.pixelColor(5, last), Ui::colour(0xCCCCCC));
        // Two pixels above the edge the dark background shows again, so the line is at most two
        // pixels thick.
        QCOMPARE(img.pixelColor(5, last - 2), Ui::colour(0xEAE8EA));
        // A point halfway across the button, in its lowest pixel row.
        const QPoint inButton = wide->mapTo(&row, QPoint(40, wide->height() - 1));
        // Proves that the button really covers the last row; otherwise the line colour found there
        // would say nothing about which of them lies on top.
        QCOMPARE(inButton.y(), last);
        QCOMPARE(img.pixelColor(inButton), Ui::colour(0xCCCCCC));
        QCOMPARE(img.pixelColor(inButton.x(), last - 3), QColor(Qt::red));
    }

    void buttonsShareOneSpot()
    {
        NewsRow row;
        row.resize(640, row.height());
        auto* a = square(50, Qt::red);
        auto* b = square(50, Qt::blue);
        row.addButton(a);
        row.addButton(b);
        row.show();
        QVERIFY(QTest::qWaitForWindowExposed(&row));
        QCOMPARE(a->parentWidget(), row.buttonArea());
        // Both buttons sit at the same origin and overlap, so a row that holds several has to hide
        // all but one.
        QCOMPARE(a->pos(), QPoint(0, 0));
        QCOMPARE(b->pos(), QPoint(0, 0));
        QWidget* column = row.buttonArea()->parentWidget();
        // The column sits at the right end of the content line, 20 design px from the edge.
        QCOMPARE(column->mapTo(&row, QPoint(column->width(), 0)).x(), 640 - ScreenManager::px(20));
        // Takes the button out of the area without deleting it. The caller owns it again, hence
        // the delete at the end.
        row.removeButton(a);
        QVERIFY(a->parentWidget() != row.buttonArea());
        QVERIFY(row.buttonArea());  // the column stays
        QCOMPARE(row.buttonArea()->findChildren<QWidget*>().size(), 1);
        delete a;
    }

    void postedRowShowsOneButtonAtATime()
    {
        PostedRow row;
        // The doubled apostrophe in the title comes out as a single one.
        row.showTexts(QStringLiteral("Sports day''s plan"), QStringLiteral("Posted on 3 May"));
        QCOMPARE(row.titleLabelWidget()->text(), QStringLiteral("Sports day's plan"));
        QCOMPARE(row.dateLabelWidget()->text(), QStringLiteral("Posted on 3 May"));
        QVERIFY(!row.shownButton());

        row.showButton(2, QStringLiteral("Good"));
        ImageButton* good = row.shownButton();
        QVERIFY(good);
        QCOMPARE(row.buttonOf(2), good);
        // A button is made when its kind is first shown, so kind 1 has none yet.
        QVERIFY(!row.buttonOf(1));
        row.showButton(1, QStringLiteral("Edit_up"));
        ImageButton* edit = row.buttonOf(1);
        QVERIFY(edit && edit != good);
        QCOMPARE(row.shownButton(), edit);
        // The row itself is never shown in this test, so isVisible would be false for both
        // buttons. isVisibleTo asks whether the button would appear if the row did.
        QVERIFY(!good->isVisibleTo(&row));
        QVERIFY(edit->isVisibleTo(&row));
        // A kind shown again keeps its button.
        row.showButton(2, QStringLiteral("Good"));
        QCOMPARE(row.buttonOf(2), good);
        QVERIFY(good->isVisibleTo(&row));
        QVERIFY(!edit->isVisibleTo(&row));
        // Three calls so far but two kinds, so two buttons: earlier ones are hidden and kept.
        QCOMPARE(row.buttonArea()->findChildren<ImageButton*>().size(), 2);

        good->click();
        edit->click();  // hidden, but it tells its own kind
        // Each button reports the kind it was made for, not the kind now shown: kind 1 is on
        // neither side of that rule an exception, as its hidden button still adds a 1.
        QCOMPARE(row.taps, (QList<int>{2, 1}));

        // Kind 0 shows no button and hides those already made.
        row.showButton(0, QString());
        QVERIFY(!row.shownButton());
        QVERIFY(!good->isVisibleTo(&row));
        QVERIFY(!edit->isVisibleTo(&row));
    }
};

LINTRA_TEST_MAIN(TestInboxContentBase)
#include "TestInboxContentBase.moc"
