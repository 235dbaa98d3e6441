/*
 * Builds the header, caption and banner widgets and reads back their sizes, fonts, texts and child
 * widgets. initTestCase prepares what the tests share: a 640 by 960 screen, the style sheet, and
 * an application folder in the sandbox whose message file is completed and then loaded. Headings,
 * month names and date prefixes come from those messages, so the load has to come before the tests
 * that compare them. Expected sizes mostly go through ScreenManager::px, and some are plain pixels
 * that hold at this screen, so a test that changes the screen sets it back.
 */
#include "WidgetFixtures.h"
#include "core/config/MessageKeys.h"
#include "core/config/MyConstants.h"
#include "core/util/DateTimeManager.h"
#include "core/util/Paths.h"
#include "support/SuiteMain.h"
#include "view/ui/custom/bars/HeaderBar.h"
#include "view/ui/custom/bars/HeaderSelection.h"
#include "view/ui/custom/bars/LabelBar.h"
#include "view/ui/custom/bars/SubHeaderBar.h"
#include "view/ui/custom/bars/VettingBannerSlot.h"
#include "view/ui/custom/bars/VettingNotificationHeader.h"
#include "view/ui/custom/base/ElidedLabel.h"
#include "view/ui/custom/base/Ui.h"
#include "view/ui/custom/base/ViewBase.h"
#include "view/ui/custom/buttons/ImageButton.h"
#include "view/ui/custom/buttons/MyButton.h"

#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalSpy>
#include <QVBoxLayout>

class TestBars : public QObject {
    Q_OBJECT
    Sandbox box_;

private slots:
    void initTestCase()
    {
        WidgetFixtures::setScreen(640, 960);
        // A failed check in initTestCase keeps the test functions from running, so a missing sheet
        // shows up once here and not as many wrong sizes.
        QVERIFY(WidgetFixtures::loadSheet());
        // Has to come before the message file is opened, since the path below leads into this
        // folder.
        box_.makeApplicationFolder();
        // The date prefixes, so the editable and the plain date lines differ.
        QFile f(Paths::applicationFolder() + QStringLiteral("/config/Message_ENG.xml"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The file is read whole and closed first, because the same QFile is opened again for
        // writing.
        QString xml = QString::fromUtf8(f.readAll());
        f.close();
        // Added only when the label is missing, so a message file that already has it keeps its
        // own text. Replacing the closing tag puts the new element last inside the root.
        if (!xml.contains(QLatin1String("<Label153>")))
            xml.replace(QLatin1String("</uiMsg>"), QLatin1String("<Label153>Updated</Label153></uiMsg>"));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(xml.toUtf8());
        f.close();
        // Loads after the file is written. With the old text in memory, the editable and plain
        // dates compared in subHeaderUsesTheEditableFlagOfItsNextDate might not differ.
        QVERIFY(AppConfig::loadNow());
    }

    void headerSelectionLaysOutRowsOfSix_data()
    {
        QTest::addColumn<int>("labels");
        QTest::addColumn<QList<int>>("rowSizes");
        QTest::addColumn<int>("designWidth");
        QTest::newRow("twelve months") << 12 << QList<int>{6, 6} << 100;
        // Five buttons of 120 fill the same 600 design units as six of 100, so the strip is
        // equally wide in both cases.
        QTest::newRow("five categories") << 5 << QList<int>{5} << 120;
        QTest::newRow("exactly six") << 6 << QList<int>{6} << 100;
        // The seventh label goes alone into a second row and keeps the width of 100; it is not
        // stretched to fill the row.
        QTest::newRow("seven") << 7 << QList<int>{6, 1} << 100;
    }
    void headerSelectionLaysOutRowsOfSix()
    {
        QFETCH(int, labels);
        QFETCH(QList<int>, rowSizes);
        QFETCH(int, designWidth);
        QStringList items;
        for (int i = 1; i <= labels; ++i)
            items << QStringLiteral("L%1").arg(i);
        HeaderSelection strip;
        strip.setItems(items);
        QList<int> sizes;
        for (const auto& row : strip.rows()) {
            sizes.append(int(row.size()));
            // Checks the buttons of a short last row as well, so the width has to be the same
            // throughout the strip.
            for (MyLabelLinkButton* b : row)
                QCOMPARE(b->width(), ScreenManager::px(designWidth));
        }
        QCOMPARE(sizes, rowSizes);
        // Rows plus the top margin.
        const int rows = int(rowSizes.size());
        // At scale 1, two rows give 15 + 2 * 60 + 5 = 140 and one row gives 15 + 60 = 75: the gap
        // of 5 lies between rows and not after the last.
        QCOMPARE(strip.height(), ScreenManager::px(15) + rows * ScreenManager::px(60) + (rows - 1) * ScreenManager::px(5));
    }

    // New items replace the buttons: one row of two after two rows, two rows after one, and
    // the selection kept when its label is still offered.
    void headerSelectionTakesNewItems()
    {
        HeaderSelection strip;
        QStringList eight;
        for (int i = 1; i <= 8; ++i)
            eight << QStringLiteral("L%1").arg(i);
        // Chosen before there are any buttons, so the strip has to remember the label and apply it
        // when the items arrive.
        strip.setItem(QStringLiteral("L2"));
        strip.setItems(eight);
        strip.setItems({QStringLiteral("L1"), QStringLiteral("L2")});
        QCOMPARE(strip.items(), (QStringList{QStringLiteral("L1"), QStringLiteral("L2")}));
        QCOMPARE(strip.rows().size(), 1);
        // Counts the child widgets and not just the rows. No event loop runs in between, so
        // replaced buttons that were merely waiting to be deleted would still be counted here.
        QCOMPARE(strip.findChildren<MyLabelLinkButton*>().size(), 2);
        // L2 is the second of the two labels, hence index 1, and it is still the selected one
        // after two changes of items.
        QVERIFY(strip.rows().at(0).at(1)->selected());
        strip.setItems(eight);
        QCOMPARE(strip.rows().size(), 2);
        QCOMPARE(strip.findChildren<MyLabelLinkButton*>().size(), 8);
        QCOMPARE(strip.height(), ScreenManager::px(15) + 2 * ScreenManager::px(60) + ScreenManager::px(5));
    }

    // A label longer than its button is written smaller to fit inside it, and the strip's
    // other labels take the same size, so that no tab looks smaller than its neighbours
    // (six labels make the buttons narrower); a strip of short labels keeps the full size.
    void headerSelectionFitsLongLabels_data()
    {
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<bool>("smaller");
        // Three labels and six are both tried because the buttons differ in width, so the length
        // at which a label has to shrink differs too.
        QTest::newRow("three, two long") << QStringList{"ALL", "Public Holiday", "Parent Meeting"} << true;
        QTest::newRow("six, one long") << QStringList{"All", "Menu", "Policy", "Newsletter Extra", "Fees", "Other"} << true;
        QTest::newRow("short only") << QStringList{"ALL", "Menu", "Fees"} << false;
    }
    void headerSelectionFitsLongLabels()
    {
        QFETCH(QStringList, labels);
        QFETCH(bool, smaller);
        HeaderSelection strip;
        strip.setItems(labels);
        const QList<MyLabelLinkButton*> row = strip.rows().first();
        QCOMPARE(row.size(), labels.size());
        // The first button's size is the measure for the rest. In the six-label row it belongs to
        // the short "All", which must shrink along with "Newsletter Extra".
        const int size = row.at(0)->labelDisplay()->font().pixelSize();
        for (MyLabelLinkButton* b : row) {
            const QLabel* l = b->labelDisplay();
            // Measures the text in the font the label really uses, so the size chosen has to fit
            // and not merely be smaller.
            QVERIFY2(QFontMetrics(l->font()).horizontalAdvance(l->text()) <= b->width(), qPrintable(l->text()));
            QCOMPARE(l->font().pixelSize(), size);
        }
        if (smaller)
            QVERIFY(size < ScreenManager::px(21));
        else
            QCOMPARE(size, ScreenManager::px(21));
    }

    void headerSelectionMarksOneButtonAcrossRows()
    {
        HeaderSelection strip;
        strip.setItem(QStringLiteral("Aug"));  // before the buttons exist
        // The month names are one message, separated by commas.
        strip.setItems(AppConfig::ui(msgkey::ui::Label41).split(QLatin1Char(',')));
        // Gathers the selected labels from every row. Comparing the whole list with one name
        // therefore also shows that the previous button was switched off.
        auto selected = [&] {
            QStringList out;
            for (const auto& row : strip.rows())
                for (MyLabelLinkButton* b : row)
                    if (b->selected())
                        out << b->label();
            return out;
        };
        QCOMPARE(selected(), QStringList{QStringLiteral("Aug")});
        strip.setItem(QStringLiteral("Feb"));
        QCOMPARE(selected(), QStringList{QStringLiteral("Feb")});

        // Created after the calls to setItem, so the count below covers the two mouse clicks and
        // nothing earlier.
        QSignalSpy clicks(&strip, &HeaderSelection::itemClick);
        // Row 1, index 4 is the eleventh label, as the first row holds six: 6 + 4 = 10, counted
        // from 0.
        MyLabelLinkButton* nov = strip.rows().at(1).at(4);
        QTest::mouseClick(nov->button(), Qt::LeftButton);
        QCOMPARE(strip.item(), QStringLiteral("Nov"));
        QCOMPARE(selected(), QStringList{QStringLiteral("Nov")});
        QTest::mouseClick(nov->button(), Qt::LeftButton);  // the selected one again
        // Tapping the selected button is reported again but does not clear the selection: the
        // strip has no toggling off.
        QCOMPARE(clicks.count(), 2);
        QCOMPARE(strip.item(), QStringLiteral("Nov"));
        QCOMPARE(nov->labelDisplay()->palette().color(QPalette::WindowText), Ui::colour(0xFF6600));
        QCOMPARE(nov->labelDisplay()->font().pixelSize(), ScreenManager::px(21));
    }

    void headerBarShowsTheModuleHeading_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QString>("titleKey");
        QTest::newRow("class news") << "classNews"
                                    << "ClassNews_logo" << msgkey::ui::Label20.toString();
        QTest::newRow("messages") << "communication"
                                  << "Communication_logo" << msgkey::ui::Label17.toString();
        QTest::newRow("noticeboard") << "noticeBoard"
                                     << "NoticeBoard_logo" << msgkey::ui::Label110.toString();
        QTest::newRow("daily log") << "dailyLog"
                                   << "DailyLog_logo" << msgkey::ui::Label193.toString();
        // An empty icon name in the table stands for "no heading expected", for a type the bar
        // does not know as well as for no type.
        QTest::newRow("unknown type") << "profile"
                                      << ""
                                      << "";
        QTest::newRow("no type") << ""
                                 << ""
                                 << "";
    }
    void headerBarShowsTheModuleHeading()
    {
        QFETCH(QString, type);
        QFETCH(QString, icon);
        QFETCH(QString, titleKey);
        HeaderBar bar(type);
        QCOMPARE(bar.height(), ViewBase::headerHeight());
        if (icon.isEmpty()) {
            QCOMPARE(bar.iconCount(), 0);
            // Null and not just empty: no title was ever set. The next check adds that no title
            // label was created either.
            QVERIFY(bar.title().isNull());
            QVERIFY(!bar.findChild<ElidedLabel*>());
            return;
        }
        QCOMPARE(bar.iconCount(), 1);
        // The icon is recognised by its accessible name, which holds the name of its picture.
        QCOMPARE(bar.icons().first()->accessibleName(), icon);
        // Tested before the comparison below, because a text missing on both sides would compare
        // as equal.
        QVERIFY(!bar.title().isEmpty());
        QCOMPARE(bar.title(), AppConfig::uiMsg().text(titleKey));
    }

    void headerBarIconsGoInFrontAndTapsAreReported()
    {
        HeaderBar bar;
        bar.setTitle(QStringLiteral("Gallery"));
        // The second title must replace the text in the existing label; the count of one label
        // below would catch a second one being added.
        bar.setTitle(QStringLiteral("Photos"));
        bar.setIcon(QStringLiteral("One"));
        bar.setIcon(QStringLiteral("Two"));
        QCOMPARE(bar.findChildren<ElidedLabel*>().size(), 1);
        QCOMPARE(bar.title(), QStringLiteral("Photos"));
        auto* row = static_cast<QHBoxLayout*>(bar.layout());
        // Each new icon goes to the front, so the order is Two, One and then the title at index 2.
        QCOMPARE(row->itemAt(0)->widget()->accessibleName(), QStringLiteral("Two"));
        QCOMPARE(row->itemAt(1)->widget()->accessibleName(), QStringLiteral("One"));
        QCOMPARE(row->indexOf(bar.findChild<ElidedLabel*>()), 2);
        QSignalSpy taps(&bar, &HeaderBar::clicked);
        // Gives the bar a known width, so that the tap at x = 200 falls inside it.
        bar.resize(400, bar.height());
        QTest::mouseClick(&bar, Qt::LeftButton, {}, QPoint(200, 20));
        QCOMPARE(taps.count(), 1);
    }

    void subHeaderUsesTheEditableFlagOfItsNextDate()
    {
        SubHeaderBar bar(QStringLiteral("progressReport"));
        const QString date = QStringLiteral("2021-04-03 10:00:00");
        const QString plain = DateTimeManager::formatInboxDate(QStringLiteral("progressReport"), date, false);
        const QString edited = DateTimeManager::formatInboxDate(QStringLiteral("progressReport"), date, true);
        QVERIFY(!plain.isEmpty());
        // Makes sure the two forms differ. If they were the same text, the comparisons below could
        // not tell which flag was used.
        QVERIFY(plain != edited);

        // Uses isHidden because the bar is never shown: isVisible would be false here whatever the
        // label's own state.
        QVERIFY(bar.dateLabel()->isHidden());
        bar.setTitle(QStringLiteral("Term report"));
        bar.setDate(date);
        QCOMPARE(bar.dateLabel()->text(), QStringLiteral("(") + plain + QStringLiteral(")"));
        QVERIFY(!bar.dateLabel()->isHidden());
        // Changing the flag leaves the date on display as it was. The flag is read by setDate, so
        // a caller has to set it before the date it is meant for.
        bar.setIsEditable(true);
        QCOMPARE(bar.dateLabel()->text(), QStringLiteral("(") + plain + QStringLiteral(")"));
        bar.setDate(date);
        QCOMPARE(bar.dateLabel()->text(), QStringLiteral("(") + edited + QStringLiteral(")"));

        bar.clear();
        QVERIFY(bar.titleLabel()->text().isEmpty());
        QVERIFY(bar.dateLabel()->text().isEmpty());
        // With no date the label is hidden again, so clearing leads back to the state of a new
        // bar.
        QVERIFY(bar.dateLabel()->isHidden());
    }

    void subHeaderTitleTakesTwoLinesAtMost()
    {
        QWidget holder;
        auto* column = new QVBoxLayout(&holder);
        auto* bar = new SubHeaderBar(QStringLiteral("classNews"));
        column->addWidget(bar);
        // The stretch takes up the spare height of the 600 high holder, so the bar's height comes
        // from its own content.
        column->addStretch(1);
        // Six times the sentence is far more than two lines of a 640 wide bar can hold, so the
        // title has to be cut.
        bar->setTitle(QString(QStringLiteral("Sports day at the park with all the parents ")).repeated(6));
        holder.resize(640, 600);
        holder.show();
        // Lets the pending layout and resize events through, as the number of lines depends on the
        // final width.
        QCoreApplication::processEvents();
        QCOMPARE(bar->titleLabel()->shownLines().size(), 2);
        QVERIFY(bar->titleLabel()->isElided());
        // Both lines fit: the bar grows with its title.
        QCOMPARE(bar->titleLabel()->height(), 2 * bar->titleLabel()->fontMetrics().lineSpacing());
        QVERIFY(bar->height() >= ScreenManager::px(80));
        // A point close to the corner, away from the title, so the bar's own background is read.
        QCOMPARE(bar->grab().toImage().pixelColor(2, 2), Ui::colour(MyConstants::SUB_HEADER_COLOR()));
    }

    void labelBarAndVettingBanner()
    {
        LabelBar caption(QStringLiteral("Version 1.0"), QStringLiteral("right"), true, 20);
        QCOMPARE(caption.height(), ScreenManager::px(60));
        QCOMPARE(caption.label()->font().pixelSize(), ScreenManager::px(20));
        QCOMPARE(caption.label()->font().family(), Ui::fontName(true));
        // The word "right" given to the constructor has to end up as the label's alignment. Only
        // that flag is tested, so a vertical alignment may be set beside it.
        QVERIFY(caption.label()->alignment() & Qt::AlignRight);
        caption.setText(QStringLiteral("Contact"));
        QCOMPARE(caption.text(), QStringLiteral("Contact"));

        VettingNotificationHeader banner(0xC3C3C3);
        QCOMPARE(banner.colour(), 0xC3C3C3u);
        // QMargins takes left, top, right, bottom, so the padding at the start is 10 at the sides
        // and 20 above and below. Plain pixels are right here because the scale is 1.
        QCOMPARE(banner.container()->contentsMargins(), QMargins(10, 20, 10, 20));
        banner.setText(QStringLiteral("Waiting for approval"));
        banner.setPaddingTop(10);
        banner.setPaddingBottom(10);
        banner.setPaddingLeft(5);
        banner.setPaddingRight(5);
        banner.setFontSize(16);
        QCOMPARE(banner.container()->contentsMargins(), QMargins(5, 10, 5, 10));
        QCOMPARE(banner.statusLabel()->font().pixelSize(), 16);
        // Keeps markup in a status text from being interpreted.
        QCOMPARE(banner.statusLabel()->textFormat(), Qt::PlainText);
        QCOMPARE(banner.text(), QStringLiteral("Waiting for approval"));
    }

    // A banner slot in a column takes no height while empty, holds one banner of its colour
    // at a time (the last text shown), and is empty again when cleared.
    void bannerSlotHoldsOneBanner()
    {
        QWidget panel;
        auto* column = new QVBoxLayout(&panel);
        // Without margins and spacing the column adds nothing of its own around the slot.
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        auto* slot = new VettingBannerSlot(0xC3C3C3);
        column->addWidget(slot);
        column->addStretch(1);
        panel.resize(400, 600);
        panel.show();
        QVERIFY(!slot->banner());
        // Retried because the height settles only when the layout has run in the event loop.
        QTRY_COMPARE(slot->height(), 0);

        slot->showBanner(QStringLiteral("Waiting"));
        slot->showBanner(QStringLiteral("Waiting for approval"));
        QVERIFY(slot->banner());
        // Two banners were shown one after the other. Counting the children proves that the first
        // did not stay behind under the second.
        QCOMPARE(slot->findChildren<VettingNotificationHeader*>().size(), 1);
        QCOMPARE(slot->banner()->text(), QStringLiteral("Waiting for approval"));
        QCOMPARE(slot->banner()->colour(), 0xC3C3C3u);
        QTRY_VERIFY(slot->height() > 0);

        slot->clear();
        QVERIFY(!slot->banner());
        // The slot must drop the widget itself and not just forget its pointer to it.
        QVERIFY(slot->findChildren<VettingNotificationHeader*>().isEmpty());
        QTRY_COMPARE(slot->height(), 0);
    }

    void paddingIsScaled()
    {
        // 1080 / 640 gives a scale of 1.6875. It is set before the banner is made, because the
        // starting padding is scaled as well.
        WidgetFixtures::setScreen(1080, 1920);
        VettingNotificationHeader banner(0xC3C3C3);
        banner.setPaddingLeft(5);
        QCOMPARE(banner.container()->contentsMargins().left(), 8);  // 5 x 1.6875, rounded
        // The top padding was not touched, so it is the starting 20: 20 x 1.6875 = 33.75, rounded
        // to 34.
        QCOMPARE(banner.container()->contentsMargins().top(), 34);
        // The screen is shared by the whole program, so the size the other tests count on is put
        // back.
        WidgetFixtures::setScreen(640, 960);
    }
};

LINTRA_TEST_MAIN(TestBars)
#include "TestBars.moc"
