/*
 * Drives the number wheel, the captioned group around it and the drop-down list with keys, taps, a
 * drag and scrolling, and checks the selection, the signals, the geometry of rows and the colours
 * drawn. Signal spies tell a change made by the user from one set by code, which the wheel must
 * not announce. The screen is set anew before each test, and expected sizes mostly go through
 * ScreenManager::px() for that reason. Where a wheel has to come to rest or a popup to open or
 * close, the tests wait on the event loop.
 */
#include "WidgetFixtures.h"
#include "core/util/ScreenManager.h"
#include "support/SuiteMain.h"
#include "view/ui/custom/pickers/DropdownListItem.h"
#include "view/ui/custom/pickers/MyDropDownList.h"
#include "view/ui/custom/pickers/NumberPicker.h"
#include "view/ui/custom/pickers/NumberSelectionGroup.h"
#include "view/ui/custom/pickers/SpinnerList.h"
#include "view/ui/custom/pickers/SpinnerListRenderer.h"

#include <QAbstractItemModelTester>
#include <QAbstractItemView>
#include <QLabel>
#include <QScrollBar>
#include <QSignalSpy>
#include <QVBoxLayout>

namespace {

// Ids start at 100, so row 2 has id 102 and a row number cannot pass for an id.
QVariantList categories(int n)
{
    QVariantList out;
    for (int i = 0; i < n; ++i)
        out.append(QVariantMap{{QStringLiteral("label"), QStringLiteral("Category %1").arg(i)}, {QStringLiteral("id"), 100 + i}});
    return out;
}

using WidgetFixtures::countColour;

}  // namespace

class TestPickers : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { ScreenManager::init(1920, 1080, 960, 640); }

    void numberPickerSelectsFirstAndFollowsKeysAndTaps()
    {
        NumberPicker picker;
        picker.resize(ScreenManager::px(130), ScreenManager::px(300));
        picker.setDataProvider(QVariantList{5, 10, 15.9, 20, 25});
        picker.show();
        // Watches the model while the test runs and turns a broken model rule into a test failure.
        // The tester takes a pointer that is not const, hence the cast; it is declared after the
        // picker and so goes before it.
        QAbstractItemModelTester tester(const_cast<QAbstractItemModel*>(picker.numberSpinner->model()),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(picker.numberSpinner->count(), 5);
        QCOMPARE(picker.selectedIndex(), 0);
        QCOMPARE(picker.selectedNumber(), 5);
        // 15.9 becomes 15 in both label and data: the fraction is cut off, not rounded.
        QCOMPARE(picker.numberSpinner->entryAt(2).toMap().value(QStringLiteral("label")).toString(), QStringLiteral("15"));
        QCOMPARE(picker.numberSpinner->entryAt(2).toMap().value(QStringLiteral("data")).toInt(), 15);

        // Connected after the data went in, so the first selection is not counted.
        QSignalSpy changed(&picker, &NumberPicker::changed);
        picker.numberSpinner->setFocus();
        QTest::keyClick(picker.numberSpinner, Qt::Key_Down);
        QCOMPARE(picker.selectedNumber(), 10);
        QTest::keyClick(picker.numberSpinner, Qt::Key_End);
        QCOMPARE(picker.selectedNumber(), 25);
        QTest::keyClick(picker.numberSpinner, Qt::Key_Down);  // already last: no change
        // One signal for the step to 10 and one for the jump to 25; the last key press adds none.
        QCOMPARE(changed.size(), 2);

        // A tap on the row above the middle one selects it.
        const QPoint above = picker.numberSpinner->rowRect(3).center();
        // Row 4 is in the middle now, so row 3 lies above it. This checks that indexAt() undoes
        // rowRect() before a tap relies on it.
        QCOMPARE(picker.numberSpinner->indexAt(above), 3);
        QTest::mouseClick(picker.numberSpinner, Qt::LeftButton, {}, above);
        QCOMPARE(picker.selectedNumber(), 20);
        QCOMPARE(changed.size(), 3);

        picker.setSelectedIndex(1);  // set by code: no change event
        QCOMPARE(picker.selectedNumber(), 10);
        QCOMPARE(changed.size(), 3);
        picker.setSelectedIndex(99);
        // An index past the end goes to the last row: 99 becomes 4 of five entries.
        QCOMPARE(picker.selectedIndex(), 4);

        picker.setDataProvider(QList<int>{});
        // Without entries there is no selected row, and the number then reads 0.
        QCOMPARE(picker.selectedIndex(), -1);
        QCOMPARE(picker.selectedNumber(), 0);
    }

    void fingerSpinComesToRestOnARow()
    {
        // Replaces the screen set by init(), since this test gives its sizes and finger positions
        // in plain pixels.
        ScreenManager::init(960, 640, 960, 640);
        NumberPicker picker;
        picker.setDataProvider(QList<int>{5, 10, 15, 20, 25, 30, 35, 40});
        picker.resize(130, 400);
        picker.show();
        QVERIFY(QTest::qWaitForWindowExposed(&picker));
        QSignalSpy changed(&picker, &NumberPicker::changed);
        SpinnerList* wheel = picker.numberSpinner;
        const int x = wheel->width() / 2;
        QTest::mousePress(wheel, Qt::LeftButton, {}, QPoint(x, 300));
        // Eight moves from 290 up to 150 with pauses between them, so the wheel sees a drag that
        // takes time and not one jump.
        for (int y = 290; y >= 150; y -= 20) {
            QTest::mouseMove(wheel, QPoint(x, y));
            QTest::qWait(20);
        }
        QTest::mouseRelease(wheel, Qt::LeftButton, {}, QPoint(x, 150));
        // The whole spin announces one change, however many rows pass the middle.
        QTRY_VERIFY_WITH_TIMEOUT(changed.size() == 1, 5000);
        // The finger went up, which brings later rows to the middle.
        QVERIFY(picker.selectedIndex() > 0);
        // At rest the selected row sits exactly in the middle.
        QTRY_COMPARE(wheel->rowRect(picker.selectedIndex()).top(), qRound(wheel->height() / 2.0 - wheel->rowHeight() / 2.0));
    }

    void selectedRowIsBlueOthersBlack()
    {
        NumberPicker picker;
        picker.setDataProvider(QList<int>{5, 10, 15});
        picker.resize(ScreenManager::px(130), ScreenManager::px(300));
        picker.setSelectedIndex(1);
        picker.show();
        const QImage image = picker.numberSpinner->grab().toImage();
        const QRect selected = picker.numberSpinner->rowRect(1);
        const QRect other = picker.numberSpinner->rowRect(0);
        // Looks for pixels of exactly the text colour. Smoothed edges have other shades, so a fair
        // number is asked for and not a full count, while the other row's colour must not occur at
        // all.
        QVERIFY(countColour(image, selected, SpinnerListRenderer::SELECTED_COLOUR) > 20);
        QCOMPARE(countColour(image, selected, 0x000000), 0);
        QVERIFY(countColour(image, other, 0x000000) > 20);
        QCOMPARE(countColour(image, other, SpinnerListRenderer::SELECTED_COLOUR), 0);
    }

    // A fifth of the height is rounded first and then picks the cap, each limit included: up to 50
    // gives 60, up to 80 gives 80, up to 100 gives 105, up to 165 gives 165, and above that 195.
    // The heights lie on both sides of each limit.
    void wheelCap_data()
    {
        QTest::addColumn<int>("containerHeight");
        QTest::addColumn<int>("cap");
        QTest::newRow("fifth 50") << 250 << 60;
        QTest::newRow("fifth 50.4 rounds to 50") << 252 << 60;
        // 253 / 5 = 50.6 becomes 51, just past the first limit, while 252 / 5 = 50.4 becomes 50
        // and stays within it.
        QTest::newRow("fifth 50.6 rounds to 51") << 253 << 80;
        QTest::newRow("fifth 80") << 400 << 80;
        QTest::newRow("fifth 81") << 405 << 105;
        QTest::newRow("fifth 100") << 500 << 105;
        QTest::newRow("fifth 101") << 505 << 165;
        QTest::newRow("fifth 165") << 825 << 165;
        QTest::newRow("fifth 166") << 830 << 195;
        QTest::newRow("fifth 30") << 150 << 60;
    }
    void wheelCap()
    {
        QFETCH(int, containerHeight);
        QFETCH(int, cap);
        QCOMPARE(NumberPicker::maximumWheelHeight(containerHeight), cap);
        NumberPicker picker;
        picker.resize(130, containerHeight);
        picker.show();
        // Read before the cap is applied, as a lower maximum could shrink the container and change
        // the height the cap is worked out from.
        QCOMPARE(picker.spinnerListsContainer->height(), containerHeight);
        picker.updateContainerHeight();
        QCOMPARE(picker.spinnerListsContainer->maximumHeight(), cap);
        // Container and wheel must get the same cap.
        QCOMPARE(picker.numberSpinner->maximumHeight(), cap);
    }

    void selectionGroupCapsOnceLaidOutAndPassesChangesOn()
    {
        QWidget host;
        auto* layout = new QVBoxLayout(&host);
        // Made without a parent; addWidget() hands it to the host, which deletes it.
        auto* group = new NumberSelectionGroup(QStringLiteral("Words to review"), {5, 10, 15, 20, 25});
        layout->addWidget(group);
        host.resize(ScreenManager::px(320), 1200);
        // No cap before the first layout: QWIDGETSIZE_MAX is Qt's value for an unlimited size.
        QCOMPARE(group->picker()->spinnerListsContainer->maximumHeight(), QWIDGETSIZE_MAX);
        host.show();
        // 195 is the highest cap there is, so this holds whatever height the layout gives the
        // picker.
        QVERIFY(group->picker()->spinnerListsContainer->maximumHeight() <= 195);
        QCOMPARE(group->caption()->text(), QStringLiteral("Words to review"));
        QCOMPARE(group->picker()->width(), ScreenManager::px(130));
        QCOMPARE(group->selectedNumber(), 5);

        QSignalSpy changed(group, &NumberSelectionGroup::changed);
        group->picker()->numberSpinner->setFocus();
        QTest::keyClick(group->picker()->numberSpinner, Qt::Key_Down);
        // The picker's change is passed on once, not doubled on its way through the group.
        QCOMPARE(changed.size(), 1);
        QCOMPARE(group->selectedNumber(), 10);
        group->setSelectedIndex(4);
        QCOMPARE(group->selectedIndex(), 4);
        QCOMPARE(group->selectedNumber(), 25);
    }

    void dropDownSelectsByTapAndKey()
    {
        MyDropDownList list;
        list.setDataProvider(categories(4));
        list.resize(ScreenManager::px(400), list.sizeHint().height());
        list.show();
        // Checks the combo box's model through all that follows, the open popup included.
        QAbstractItemModelTester tester(list.model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(list.count(), 4);
        QCOMPARE(list.currentText(), QStringLiteral("Category 0"));
        QCOMPARE(list.selectedItem().toMap().value(QStringLiteral("id")).toInt(), 100);
        QVERIFY(!list.isEditable());
        QVERIFY(list.height() >= ScreenManager::px(75));

        QSignalSpy changed(&list, &QComboBox::currentIndexChanged);
        list.showPopup();
        QAbstractItemView* view = list.view();
        QTRY_VERIFY(view->isVisible());
        QCOMPARE(view->visualRect(list.model()->index(2, 0)).height(), DropdownListItem::rowHeight());
        QCOMPARE(DropdownListItem::rowHeight(), ScreenManager::px(75));
        // An item view takes its mouse events on the viewport, and visualRect() is in the
        // viewport's coordinates too.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(list.model()->index(2, 0)).center());
        QCOMPARE(list.selectedIndex(), 2);
        QTRY_VERIFY(!view->isVisible());

        list.setFocus();
        QTest::keyClick(&list, Qt::Key_Down);
        QCOMPARE(list.selectedIndex(), 3);
        // The tap from 0 to 2 and the key from 2 to 3 give one signal each.
        QCOMPARE(changed.size(), 2);
    }

    void scrollingTheOpenListSelectsNothing()
    {
        MyDropDownList list;
        // Enough rows that the popup cannot show them all, so its scroll bar has a range to move
        // in.
        list.setDataProvider(categories(30));
        list.show();
        list.showPopup();
        QAbstractItemView* view = list.view();
        QTRY_VERIFY(view->isVisible());
        QVERIFY(view->verticalScrollBar()->maximum() > 0);

        // One scroll step of the finger, and the finger lifts on a row at once.
        view->verticalScrollBar()->setValue(DropdownListItem::rowHeight() * 2);
        QVERIFY(list.rowsBlocked());
        // The row is asked for after scrolling, so the test needs no fixed row number; the same
        // index serves the refused tap and the accepted one.
        const QModelIndex row = view->indexAt(QPoint(20, DropdownListItem::rowHeight() + 5));
        QVERIFY(row.isValid());
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(row).center());
        // The refused tap neither selects the row nor closes the popup.
        QCOMPARE(list.selectedIndex(), 0);
        QVERIFY(view->isVisible());

        // A short while after the last step taps count again.
        QTRY_VERIFY(!list.rowsBlocked());
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(row).center());
        QCOMPARE(list.selectedIndex(), row.row());
        QTRY_VERIFY(!view->isVisible());

        // Closed: scrolling the (hidden) list no longer blocks anything.
        view->verticalScrollBar()->setValue(0);
        QVERIFY(!list.rowsBlocked());
    }
};

LINTRA_TEST_MAIN(TestPickers)
#include "TestPickers.moc"
