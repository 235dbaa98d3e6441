/*
 * Drives a grid of selectable people through taps, selections set by code, a name filter and
 * replaced entries, and compares ids, tile places and tile states after each step. Names become
 * entries, the entries go into a shown picker whose renderer makes counting tiles, and the tiles
 * are then read back to see what the picker told them. The fixture holds one picker at a time and
 * drops it after each test, so a reference to it must not be kept past the test or past the making
 * of another.
 */
#include "core/util/ScreenManager.h"
#include "support/SuiteMain.h"
#include "view/ui/custom/pickers/PersonPicker.h"

#include <QMouseEvent>
#include <QScrollArea>
#include <QSignalSpy>

namespace {

// A host's tile: shows what the picker says and counts the taps it would handle itself.
class CountingTile : public QWidget {
public:
    // The value the picker last gave through the renderer's second callback. It starts false, so a
    // tile that was never told anything reads as not selected.
    bool on = false;
    int ownReleases = 0;

protected:
    // Counts a release that gets through to the tile itself. The base handler is not called, so
    // nothing else happens here.
    void mouseReleaseEvent(QMouseEvent*) override { ++ownReleases; }
};

// Ids start at 101 in the order of the names, so Anna is 101 and Hannah 104. With withAll the
// entry of id 0 comes first and moves every index up by one: Ben then has index 2 but still id
// 102.
QList<PickerEntry> people(const QStringList& names, bool withAll = false)
{
    QList<PickerEntry> out;
    if (withAll)
        out.append(PickerEntry{0, QStringLiteral("All"), {}, true});
    for (int i = 0; i < names.size(); ++i)
        out.append(PickerEntry{101 + i, names.at(i), {}});
    return out;
}

// Three of the four names hold "an", at the start, at the end and in the middle, and Ben does not;
// the search test counts on that.
const QStringList CLASS = {QStringLiteral("Anna"), QStringLiteral("Ben"), QStringLiteral("Dan"), QStringLiteral("Hannah")};

}  // namespace

class TestPersonPicker : public QObject {
    Q_OBJECT
    std::unique_ptr<TilePicker<CountingTile>> picker_;

    // Destroys the picker of an earlier call, so a reference from that call is dead afterwards.
    TilePicker<CountingTile>& makePicker(const QList<PickerEntry>& entries)
    {
        picker_ = std::make_unique<TilePicker<CountingTile>>();
        // The second callback may cast without a check because the first one makes every tile it
        // is given.
        picker_->setTileRenderer([](int) { return new CountingTile; },
                                 [](QWidget* tile, bool selected) { static_cast<CountingTile*>(tile)->on = selected; });
        picker_->resize(640, 900);
        picker_->setEntries(entries);
        picker_->show();
        // Lets posted layout events run, so that positions read by the tests are final.
        QCoreApplication::processEvents();
        return *picker_;
    }
    // One value per tile in the order of items(), the all tile included, and not in the order of
    // the selection.
    static QList<bool> shownOn(const TilePicker<CountingTile>& picker)
    {
        QList<bool> out;
        for (CountingTile* tile : picker.items())
            out.append(tile->on);
        return out;
    }

private Q_SLOTS:
    void init() { ScreenManager::init(960, 640, 960, 640); }
    void cleanup() { picker_.reset(); }

    void tilesFillRowsOfThreeInOrder()
    {
        QStringList names;
        for (int i = 0; i < 10; ++i)
            names << QStringLiteral("Child %1").arg(i);
        auto& picker = makePicker(people(names));
        QCOMPARE(picker.tiles().size(), 10);
        // Whole-number division: a viewport 640 wide gives 213 with one pixel left over, which is
        // why the width below may differ by 1.
        const int side = picker.scroller()->viewport()->width() / 3;
        QVERIFY(side > 100);
        QCOMPARE(picker.tileAt(0)->pos(), QPoint(0, 0));
        // Index 4 is the second tile of the second row, so it shares x with tile 1 and y with tile
        // 3.
        QCOMPARE(picker.tileAt(4)->pos(), QPoint(picker.tileAt(1)->x(), picker.tileAt(3)->y()));
        QCOMPARE(picker.tileAt(9)->pos(), QPoint(0, picker.tileAt(6)->y() + picker.tileAt(6)->height()));  // 3, 3, 3, 1
        QVERIFY(qAbs(picker.tileAt(9)->width() - side) <= 1);
        QCOMPARE(picker.tileAt(9)->width(), picker.tileAt(9)->height());
        picker.setColumns(4);
        // 9 = 2 * 4 + 1: third row, second column.
        QCOMPARE(picker.tileAt(9)->pos(), QPoint(picker.tileAt(1)->x(), picker.tileAt(8)->y()));  // 4, 4, 2
    }

    void severalAreChosenInTheOrderTapped()
    {
        auto& picker = makePicker(people(CLASS));
        QSignalSpy taps(&picker, &PersonPicker::tapped);
        QTest::mouseClick(picker.tileAt(2), Qt::LeftButton);
        QTest::mouseClick(picker.tileAt(0), Qt::LeftButton);
        // Indexes 2 and 0 were tapped, so 103 stands before 101. The tiles below are still listed
        // in the order of the entries.
        QCOMPARE(picker.selectedIds(), (QList<int>{103, 101}));
        QCOMPARE(shownOn(picker), (QList<bool>{true, false, true, false}));
        QTest::mouseClick(picker.tileAt(2), Qt::LeftButton);  // a second tap takes the child off
        QCOMPARE(picker.selectedIds(), QList<int>{101});
        QCOMPARE(taps.size(), 3);
        // The signal carries the index of the tile, 2, and not the id 103.
        QCOMPARE(taps.at(2).at(0).toInt(), 2);
        // The picker handles the taps: the host's tile never sees them as its own.
        QCOMPARE(picker.items().at(2)->ownReleases, 0);

        // A drag across a tile is no tap.
        QTest::mousePress(picker.tileAt(1), Qt::LeftButton, {}, QPoint(5, 5));
        // The release is sent to the same tile, 95 pixels below the press, so the distance alone
        // must rule it out as a tap.
        QTest::mouseRelease(picker.tileAt(1), Qt::LeftButton, {}, QPoint(5, 100));
        QCOMPARE(picker.selectedIds(), QList<int>{101});
        QCOMPARE(taps.size(), 3);
    }

    void onePersonAtATime()
    {
        auto& picker = makePicker(people(CLASS));
        picker.setSelectionMode(PersonPicker::Selection::Single);
        picker.tap(1);
        picker.tap(3);
        // The second tap replaced 102 by 104 instead of adding to it.
        QCOMPARE(picker.selectedIds(), QList<int>{104});
        QCOMPARE(shownOn(picker), (QList<bool>{false, false, false, true}));
        picker.tap(3);  // the chosen one again: nobody
        QVERIFY(picker.selectedIds().isEmpty());
        picker.setSelectedIds({101, 102});
        // Of several ids set by code, single selection keeps the first.
        QCOMPARE(picker.selectedIds(), QList<int>{101});
    }

    void theAllTileSelectsEveryoneAndFollowsTheChildren()
    {
        auto& picker = makePicker(people(CLASS, true));
        QSignalSpy changes(&picker, &PersonPicker::selectionChanged);
        picker.tap(0);
        // The id 0 of the all tile is never among the selected ids, although its own tile shows as
        // on.
        QCOMPARE(picker.selectedIds(), (QList<int>{101, 102, 103, 104}));
        QVERIFY(picker.allSelected());
        QCOMPARE(shownOn(picker), (QList<bool>{true, true, true, true, true}));
        // Index 2 is Ben, as the all tile takes index 0.
        picker.tap(2);  // one child off: the others stay, the all tile goes off
        QCOMPARE(picker.selectedIds(), (QList<int>{101, 103, 104}));
        QCOMPARE(shownOn(picker), (QList<bool>{false, true, false, true, true}));
        picker.tap(2);  // back on: everyone again
        // Asks for everyone and not for the list of ids, so the place Ben takes on coming back is
        // left open.
        QVERIFY(picker.allSelected());
        QVERIFY(picker.items().at(0)->on);
        picker.tap(0);
        QVERIFY(picker.selectedIds().isEmpty());
        QCOMPARE(shownOn(picker), (QList<bool>{false, false, false, false, false}));
        // One signal for each of the four taps: everyone on, Ben off, Ben on, everyone off.
        // Choosing four people at once is a single change.
        QCOMPARE(changes.size(), 4);

        // Tapped one by one, the fourth child turns the all tile on.
        for (int i = 1; i <= 4; ++i)
            picker.tap(i);
        QVERIFY(picker.items().at(0)->on);
        QCOMPARE(picker.selectedIds(), (QList<int>{101, 102, 103, 104}));
    }

    void anAllTileAloneSelectsNobody()
    {
        auto& picker = makePicker(people({}, true));
        picker.tap(0);
        QVERIFY(picker.selectedIds().isEmpty());
        // With no people to choose, "everyone" does not count as selected.
        QVERIFY(!picker.allSelected());
        QVERIFY(!picker.items().at(0)->on);
        picker.setSelectedIds({0});  // the all entry is no person
        QVERIFY(picker.selectedIds().isEmpty());
    }

    void searchShowsMatchingNamesAndKeepsTheSelection()
    {
        auto& picker = makePicker(people(CLASS, true));
        picker.tap(2);  // Ben
        // Capitals against "Anna", "Dan" and "Hannah": case does not matter, and the match may lie
        // anywhere in the name.
        picker.setSearchText(QStringLiteral("AN"));
        // These are indexes of entries and not places in the grid: Dan stays 3 though he now takes
        // the second place.
        QCOMPARE(picker.shownIndexes(), (QList<int>{1, 3, 4}));  // Anna, Dan, Hannah; no all tile
        QVERIFY(!picker.tileAt(0)->isVisible());
        QVERIFY(!picker.tileAt(2)->isVisible());
        // The matches close up from the first place.
        QCOMPARE(picker.tileAt(1)->pos(), QPoint(0, 0));
        QCOMPARE(picker.tileAt(3)->pos(), QPoint(picker.tileAt(3)->width(), 0));
        QTest::mouseClick(picker.tileAt(4), Qt::LeftButton);
        QCOMPARE(picker.selectedIds(), (QList<int>{102, 104}));  // Ben stays chosen while hidden
        picker.setSearchText(QStringLiteral("zz"));
        QVERIFY(picker.shownIndexes().isEmpty());
        picker.setSearchText(QStringLiteral("  "));  // blanks only: no filter
        QCOMPARE(picker.shownIndexes().size(), 5);
        QVERIFY(picker.tileAt(0)->isVisible());
        // Without a filter Ben is back at the third place of the first row, two tile widths in.
        QCOMPARE(picker.tileAt(2)->pos(), QPoint(picker.tileAt(2)->width() * 2, 0));
        QCOMPARE(picker.selectedIds(), (QList<int>{102, 104}));
    }

    void newEntriesKeepTheChosenPeopleStillOffered()
    {
        auto& picker = makePicker(people(CLASS));
        picker.setSelectedIds({104, 999, 101, 104});
        // 999 belongs to no entry and is dropped, the second 104 is ignored, and the given order
        // stays.
        QCOMPARE(picker.selectedIds(), (QList<int>{104, 101}));
        QList<PickerEntry> fewer = people(CLASS).mid(0, 2);
        picker.setEntries(fewer);
        // Only Anna and Ben are offered now, so 104 falls away and 101 stays. The new tiles must
        // be told this state as well, which shownOn() checks.
        QCOMPARE(picker.selectedIds(), QList<int>{101});
        QCOMPARE(picker.tiles().size(), 2);
        QCOMPARE(shownOn(picker), (QList<bool>{true, false}));
        picker.setEntries({});
        QVERIFY(picker.tiles().isEmpty());
        QVERIFY(picker.selectedIds().isEmpty());
    }

    void plainTilesWithoutARenderer()
    {
        PersonPicker picker;
        picker.resize(640, 900);
        QPixmap photo(40, 40);
        photo.fill(Qt::red);
        // One entry with a photo and one with a null pixmap, so both ways of drawing a tile
        // without a renderer are used.
        picker.setEntries({PickerEntry{7, QStringLiteral("Ms Lee"), photo}, PickerEntry{8, QStringLiteral("Mr Tan"), {}}});
        picker.show();
        QTest::mouseClick(picker.tileAt(1), Qt::LeftButton);
        QCOMPARE(picker.selectedIds(), QList<int>{8});
        QCOMPARE(picker.tileAt(0)->accessibleName(), QStringLiteral("Ms Lee"));
        // The selected tile is drawn grey, the other white.
        const QImage on = picker.tileAt(1)->grab().toImage();
        const QImage off = picker.tileAt(0)->grab().toImage();
        QCOMPARE(on.pixelColor(5, 5), QColor(0xDDDDDD));
        QCOMPARE(off.pixelColor(5, 5), QColor(0xFFFFFF));
    }
};

LINTRA_TEST_MAIN(TestPersonPicker)
#include "TestPersonPicker.moc"
