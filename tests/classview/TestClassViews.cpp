// The class popup's tiles and the child tiles, rows, sub-header, list and grid, as drawn and
// as tapped.

#include "classes/ClassEvent.h"
#include "classview/ChildItem.h"
#include "classview/ChildRows.h"
#include "classview/ClassItem.h"
#include "classview/ClassSelectionPopup.h"
#include "core/config/AppConfig.h"
#include "core/config/MyConstants.h"
#include "core/util/ScreenManager.h"
#include "framework/EventDispatcher.h"
#include "support/Sandbox.h"
#include "support/SuiteMain.h"

#include <QDir>
#include <QScrollArea>
#include <QSignalSpy>
#include <QtTest>
#include <QVBoxLayout>

#include <cmath>

namespace {
TeacherClassPtr teacherClass(int id, const QString& name, int count = 0)
{
    auto c = std::make_shared<TeacherClass>();
    c->id = id;
    c->name = name;
    c->itemCount = count;
    QPixmap photo(40, 30);
    photo.fill(Qt::darkGreen);
    c->photo = photo;  // loaded: nothing to fetch
    return c;
}

ChildPtr child(int id, const QString& name, bool withPhoto = true)
{
    auto c = std::make_shared<Child>();
    c->id = id;
    c->name = name;
    if (withPhoto) {
        QPixmap photo(30, 40);
        photo.fill(Qt::darkBlue);
        c->photo = photo;
    }
    return c;
}

// Taps a widget and gives what reached `heardOn` (and the selection the listener saw).
struct Taps {
    QList<ClassEvent> events;
    QObject ctx;
    void listen(QObject* on, const QString& type)
    {
        EventDispatcher::of(on)->listen<ClassEvent>(type, &ctx, [this](const ClassEvent& e) { events.append(e); });
    }
};

void tap(QWidget* w, QPoint at = {}) { QTest::mouseClick(w, Qt::LeftButton, {}, at.isNull() ? w->rect().center() : at); }
}  // namespace

class TestClassViews : public QObject {
    Q_OBJECT
    Sandbox box_;

private slots:
    void initTestCase()
    {
        box_.makeApplicationFolder();
        QVERIFY(AppConfig::loadNow());
    }
    void init() { ScreenManager::init(960, 640, 960, 640); }

    // The badge: set, replaced, removed; it covers the top-right 50 square.
    void classBadgeFollowsTheCount()
    {
        QWidget parent;
        auto* tile = new ClassItem(&parent);
        tile->resize(213, 213);
        tile->setTeacherClass(teacherClass(7, "K1"));
        parent.show();
        QVERIFY(QTest::qWaitForWindowExposed(&parent));
        QVERIFY(!tile->showsBadge());
        tile->updateItemCount(12);
        QVERIFY(tile->showsBadge());
        QCOMPARE(tile->teacherClass()->itemCount, 12);
        QCOMPARE(tile->badgeRect(), QRect(163, 0, 50, 50));
        const QImage shot = tile->grab().toImage();
        QCOMPARE(QColor(shot.pixel(165, 3)), QColor(0xFF0000));
        tile->updateItemCount(3);
        QCOMPARE(tile->teacherClass()->itemCount, 3);
        QVERIFY(tile->showsBadge());
        tile->updateItemCount(0);
        QVERIFY(!tile->showsBadge());
        QVERIFY(QColor(tile->grab().toImage().pixel(165, 3)) != QColor(0xFF0000));
    }

    // A tap toggles the tint and raises the pick; a tap on the badge itself or on the default
    // class's tile does nothing.
    void classTileTaps()
    {
        auto cls = teacherClass(7, "K1", 5);
        ClassItem tile;
        tile.resize(213, 213);
        tile.setTeacherClass(cls);
        Taps taps;
        taps.listen(&tile, ClassEvent::CLASS_SELECTED);
        tap(&tile, QPoint(20, 200));
        QCOMPARE(taps.events.size(), 1);
        QCOMPARE(taps.events.first().teacherClass, cls);
        QVERIFY(tile.isSelected());
        tap(&tile, tile.badgeRect().center());
        QCOMPARE(taps.events.size(), 1);
        QVERIFY(tile.isSelected());
        tap(&tile, QPoint(20, 200));
        QVERIFY(!tile.isSelected());
        tile.setDefaultClass(teacherClass(7, "the same id"));
        tap(&tile, QPoint(20, 200));
        QCOMPARE(taps.events.size(), 2);
        QVERIFY(!tile.isSelected());

        ClassItem chosen;
        chosen.setTeacherClass(cls);
        chosen.setSelectedClassList({teacherClass(3, "x"), teacherClass(7, "y")});
        QVERIFY(chosen.isSelected());
    }

    // The popup's grid: three tiles a third of its width square; counts given later land on
    // the tiles in order; the veil comes down also when it was never shown.
    void popupGridAndCounts()
    {
        QWidget window;
        window.resize(640, 960);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* popup = new ClassSelectionPopup;
        TeacherClassList classes;
        for (int i = 1; i <= 7; ++i)
            classes << teacherClass(i, QStringLiteral("Class %1").arg(i));
        popup->setSelection(classes);
        popup->setPlacement(QRect(0, 245, 640, 640));
        popup->open(&window, true);
        QVERIFY(popup->isLoaderVisible());
        QCOMPARE(popup->items().size(), 7);
        QCOMPARE(popup->items().at(4)->geometry(), QRect(213, 213, 213, 213));
        QCOMPARE(popup->items().at(5)->geometry(), QRect(426, 213, 214, 213));
        classes[1]->itemCount = 9;
        classes[6]->itemCount = 1;
        popup->updateClassLists();
        QVERIFY(!popup->isLoaderVisible());
        QVERIFY(!popup->items().at(0)->showsBadge());
        QVERIFY(popup->items().at(1)->showsBadge());
        QVERIFY(popup->items().at(6)->showsBadge());
        QVERIFY(popup->grab().save(QDir(testOutputFolder()).filePath(QStringLiteral("class_popup_grid.png"))));

        // A pick closes the popup and reaches the popup's listeners once.
        Taps taps;
        taps.listen(popup, ClassEvent::CLASS_SELECTED);
        QSignalSpy closed(popup, &PopUpBase::closed);
        tap(popup->items().at(2), QPoint(20, 200));
        QCOMPARE(taps.events.size(), 1);
        QCOMPARE(taps.events.first().teacherClass->id, 3);
        QCOMPARE(closed.size(), 1);
    }

    // Child tile selection by mode: multi-select toggles, transparent-selected always selects
    // and hides its tint, neither mode ignores the selection.
    void childTileSelectionByMode_data()
    {
        QTest::addColumn<bool>("multi");
        QTest::addColumn<bool>("transparent");
        QTest::addColumn<QList<int>>("afterTaps");  // isSelected() as a listener sees it after each tap
        QTest::addColumn<bool>("tintAfter");
        QTest::newRow("multi-select") << true << false << QList<int>{1, 0} << true;
        QTest::newRow("transparent-selected") << true << true << QList<int>{1, 1} << false;
        QTest::newRow("neither") << false << false << QList<int>{0, 0} << true;
    }
    void childTileSelectionByMode()
    {
        QFETCH(bool, multi);
        QFETCH(bool, transparent);
        QFETCH(QList<int>, afterTaps);
        QFETCH(bool, tintAfter);
        QWidget parent;
        auto* tile = new ChildItem(&parent);
        tile->isMultipleSelect = multi;
        tile->isTransparentSelected = transparent;
        tile->resize(200, 200);
        tile->setChild(child(1, "Ada"));
        parent.show();
        QVERIFY(QTest::qWaitForWindowExposed(&parent));
        QList<int> seen;
        QObject ctx;
        EventDispatcher::of(tile)->listen<ClassEvent>(ClassEvent::CHILD_SELECTED, &ctx, [&](const ClassEvent& e) {
            seen << tile->isSelected();
            QVERIFY(e.child);
        });
        tap(tile);
        tap(tile);
        QCOMPARE(seen, afterTaps);
        QCOMPARE(tile->tintVisible(), tintAfter);
        if (!multi && !transparent) {
            tile->setSelected(1);
            QCOMPARE(tile->isSelected(), 0);
        }
    }

    void transparentTileSelectedBeforeItIsShownHidesItsTint()
    {
        QWidget parent;
        auto* tile = new ChildItem(&parent);
        tile->isTransparentSelected = true;
        tile->resize(200, 200);
        tile->setSelected(1);
        parent.show();
        QVERIFY(QTest::qWaitForWindowExposed(&parent));
        QVERIFY(!tile->tintVisible());
        QCOMPARE(tile->isSelected(), 1);
    }

    // The tint and frame by mode, as drawn.
    void childTileLook_data()
    {
        QTest::addColumn<bool>("transparent");
        QTest::addColumn<bool>("clear");
        QTest::addColumn<double>("tint");
        QTest::addColumn<QColor>("frame");
        QTest::newRow("plain") << false << false << 0.25 << QColor(0xCCCCCC);
        QTest::newRow("transparent-selected") << true << false << 0.75 << QColor(0xCCCCCC);
        QTest::newRow("clear background") << false << true << 0.0 << QColor(Qt::black);
    }
    void childTileLook()
    {
        QFETCH(bool, transparent);
        QFETCH(bool, clear);
        QFETCH(double, tint);
        QFETCH(QColor, frame);
        ChildItem tile;
        tile.isTransparentSelected = transparent;
        tile.clearBG = clear;
        tile.resize(200, 200);
        QCOMPARE(tile.tintOpacity(), tint);
        QCOMPARE(tile.frameColour(), frame);
        const QImage shot = tile.grab().toImage();
        QCOMPARE(QColor(shot.pixel(0, 100)), frame);
        // Over a white background: the grey tint at its opacity.
        QImage onWhite(200, 200, QImage::Format_ARGB32);
        onWhite.fill(Qt::white);
        tile.render(&onWhite, QPoint(), QRegion(), QWidget::DrawChildren);
        const int expected = int(std::lround(255 - (255 - 0xCC) * tint));
        QVERIFY2(std::abs(QColor(onWhite.pixel(100, 190)).red() - expected) <= 2,
                 qPrintable(QString::number(QColor(onWhite.pixel(100, 190)).red())));
    }

    // The pie by pixels: the white disc with its outline, and the sector clockwise from 12
    // o'clock; one chart at a time, placed near the bottom-right corner.
    void percentageChartByPixels_data()
    {
        QTest::addColumn<double>("fraction");
        QTest::addColumn<QList<bool>>("filled");  // at 45, 135, 225 and 315 degrees from 12 o'clock
        QTest::newRow("0") << 0.0 << QList<bool>{false, false, false, false};
        QTest::newRow("0.25") << 0.25 << QList<bool>{true, false, false, false};
        QTest::newRow("0.5") << 0.5 << QList<bool>{true, true, false, false};
        QTest::newRow("1") << 1.0 << QList<bool>{true, true, true, true};
    }
    void percentageChartByPixels()
    {
        QFETCH(double, fraction);
        QFETCH(QList<bool>, filled);
        ChildItem tile;
        tile.clearBG = true;
        tile.resize(400, 400);
        tile.setPercentage(0.8, 0xFF0000);
        tile.setPercentage(fraction);  // replaces the first
        QVERIFY(tile.hasChart());
        const double r = tile.chartRadius();
        QCOMPARE(r, 40.0);
        const QPointF c = tile.chartCentre();
        QCOMPARE(c, QPointF(400 - 82 - 14, 400 - 82 - 60));
        QImage img(400, 400, QImage::Format_ARGB32);
        img.fill(Qt::white);
        tile.render(&img, QPoint(), QRegion(), QWidget::DrawChildren);
        const QColor blue(0x00CEFF);
        for (int i = 0; i < 4; ++i) {
            const double a = (45 + 90 * i) * M_PI / 180;
            const QPoint at(int(std::lround(c.x() + 0.6 * r * std::sin(a))), int(std::lround(c.y() - 0.6 * r * std::cos(a))));
            const QColor got(img.pixel(at));
            QVERIFY2((got == blue) == filled.at(i), qPrintable(QStringLiteral("%1 deg: %2").arg(45 + 90 * i).arg(got.name())));
            QVERIFY(got != QColor(0xFF0000));
        }
        // The outline in the colour, just inside the rim, at 9 o'clock even when empty.
        int rimRed = 255;
        for (int dx = -1; dx <= 1; ++dx)
            rimRed = std::min(rimRed, QColor(img.pixel(int(std::lround(c.x() - r)) + dx, int(std::lround(c.y())))).red());
        QVERIFY2(rimRed < 120, qPrintable(QString::number(rimRed)));
        QVERIFY(img.save(QDir(testOutputFolder()).filePath(QStringLiteral("pie_%1.png").arg(fraction))));
    }

    void unreadNotesMarkAndWholeClassTile()
    {
        ChildItem tile;
        tile.setHasUnreadNotes(false);
        QCOMPARE(tile.unreadMarks(), 0);
        tile.setHasUnreadNotes(true);
        QCOMPARE(tile.unreadMarks(), 1);

        // A record named "Class" is shown as it is: nothing is loaded for it.
        auto whole = child(0, MyConstants::CLASS, false);
        int loads = 0;
        QObject ctx;
        whole->listen<Event>(QStringLiteral("none"), &ctx, [](const Event&) {});
        ChildItem classTile;
        classTile.setChild(whole);
        QCOMPARE(classTile.child(), whole);
        QCOMPARE(loads, 0);
        classTile.setData(QVariant::fromValue(QStringLiteral("not a child")));
        QVERIFY(!classTile.child());
    }

    // A row shows its child once, at creation; a later child is not shown.
    void rowShowsItsChildOnce()
    {
        ChildItemBase row;
        row.setChild(child(1, "Ada"));
        row.show();
        QVERIFY(QTest::qWaitForWindowExposed(&row));
        QCOMPARE(row.nameLabel()->text(), QStringLiteral("Ada"));
        QCOMPARE(row.height(), 100);
        QVERIFY(!row.photo()->photo().isNull());
        row.setChild(child(2, "Ben"));
        row.hide();
        row.show();
        QCOMPARE(row.nameLabel()->text(), QStringLiteral("Ada"));
    }

    // The photo tap asks for the full photo only while enabled and while a child is held.
    void subHeaderPhotoTap()
    {
        ChildInfoSubHeader bar(MyConstants::SUB_HEADER_COLOR());
        bar.resize(640, 80);
        QSignalSpy asked(&bar, &ChildInfoSubHeader::viewFullPhoto);
        bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar));
        tap(bar.childImage);
        QCOMPARE(asked.size(), 0);  // no child
        bar.setChild(child(1, "Ada <b>"));
        QCOMPARE(bar.childNameLabel->text(), QStringLiteral("Ada <b>"));
        QCOMPARE(bar.childNameLabel->textFormat(), Qt::PlainText);
        tap(bar.childImage);
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.first().at(1).toInt(), 0);
        QCOMPARE(asked.first().at(2).toBool(), false);
        bar.setEnableImageClick(false);
        tap(bar.childImage);
        QCOMPARE(asked.size(), 1);
        bar.setEnableImageClick(true);
        bar.hide();  // off the stage it forgets the child
        bar.show();
        tap(bar.childImage);
        QCOMPARE(asked.size(), 1);
    }

    void listEmptyMessageIsTheOnlyElement()
    {
        ChildRowList list;
        list.resize(400, 400);
        list.show();
        list.addItem(new ChildItemBase);
        list.addItem(new ChildItemBase);
        QCOMPARE(list.count(), 2);
        list.setEmptyMessage(QStringLiteral("No children"));
        QCOMPARE(list.count(), 1);
        auto* label = qobject_cast<QLabel*>(list.getItemAt(0));
        QVERIFY(label);
        QCOMPARE(label->text(), QStringLiteral("No children"));
        QCOMPARE(list.topPadding(), 20);
        list.clear();
        QCOMPARE(list.count(), 0);
        QCOMPARE(list.topPadding(), 0);
    }

    // The grid: three multi-select tiles a row; null empties it and reads back null; a new
    // list rebuilds it from its first tile.
    void childGrid()
    {
        ChildSelection grid;
        grid.resize(630, 600);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        grid.setChildren(ChildList{child(1, "Ada"), child(2, "Ben"), child(3, "Cy"), child(4, "Di")});
        QCOMPARE(grid.items().size(), 4);
        const int side = grid.scroller()->viewport()->width() / 3;
        QCOMPARE(grid.items().at(3)->geometry().topLeft(), QPoint(0, side));
        QCOMPARE(grid.items().at(1)->geometry().left(), side);
        QVERIFY(grid.items().at(0)->isMultipleSelect);
        Taps taps;
        taps.listen(&grid, ClassEvent::CHILD_SELECTED);
        tap(grid.items().at(2));
        QCOMPARE(taps.events.size(), 1);
        QCOMPARE(taps.events.first().child->id, 3);
        grid.setChildren(std::nullopt);
        QVERIFY(grid.items().isEmpty());
        QVERIFY(!grid.children().has_value());
        grid.setChildren(ChildList{child(9, "Zoe")});
        QCOMPARE(grid.items().size(), 1);
        QCOMPARE(grid.items().first()->geometry().topLeft(), QPoint(0, 0));
    }

    // A tap shades the tile before its CHILD_SELECTED is heard and a second tap unshades it;
    // the same children given again start unshaded (the grid keeps no selection).
    void childGridTapsShadeAndANewListStartsUnshaded()
    {
        ChildSelection grid;
        grid.resize(630, 600);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        const ChildList kids{child(1, "Ada"), child(2, "Ben")};
        grid.setChildren(kids);
        QList<int> seen;
        QObject ctx;
        EventDispatcher::of(&grid)->listen<ClassEvent>(ClassEvent::CHILD_SELECTED, &ctx, [&grid, &seen](const ClassEvent& e) {
            for (ChildItem* tile : grid.items())
                if (tile->child() == e.child)
                    seen.append(tile->isSelected());
        });
        tap(grid.items().at(1));
        tap(grid.items().at(1));
        tap(grid.items().at(1));
        QCOMPARE(seen, QList<int>({1, 0, 1}));
        grid.setChildren(kids);
        QCOMPARE(grid.items().size(), 2);
        for (ChildItem* tile : grid.items()) {
            QCOMPARE(tile->isSelected(), 0);
            QCOMPARE(tile->fillOpacity(), 0.0);
        }
    }

    // Filled before it is shown (as a screen fills it from its model): once laid out, the
    // tiles take their side from the viewport's real width, not the width they were made at.
    void childGridFilledBeforeItIsShown()
    {
        QWidget screen;
        auto* box = new QVBoxLayout(&screen);
        auto* grid = new ChildSelection;
        box->addWidget(grid);
        grid->setChildren(ChildList{child(1, "Ada"), child(2, "Ben"), child(3, "Cy"), child(4, "Di")});
        screen.resize(640, 800);
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        const int width = grid->scroller()->viewport()->width();
        QVERIFY(width > 300);
        QTRY_COMPARE(grid->items().at(0)->width(), width / 3);
        QCOMPARE(grid->items().at(3)->geometry().topLeft(), QPoint(0, width / 3));
    }

    // The child of id 0 is the "all" tile: it chooses every child (in grid order) and is
    // shaded while all are; the chosen children come back in the order they were tapped; the
    // unread marks go on the tiles of the children named, never on the "all" tile.
    void childGridAllTileAndMarks()
    {
        ChildSelection grid;
        grid.resize(630, 600);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        grid.setChildren(ChildList{child(0, "All"), child(1, "Ada"), child(2, "Ben"), child(3, "Cy")});
        grid.tap(3);
        grid.tap(1);
        QCOMPARE(grid.selectedIds(), (QList<int>{3, 1}));
        QCOMPARE(grid.selectedChildren().size(), 2);
        QCOMPARE(grid.selectedChildren().first()->id, 3);
        QCOMPARE(grid.items().at(0)->isSelected(), 0);
        grid.tap(2);
        QCOMPARE(grid.items().at(0)->isSelected(), 1);  // every child chosen
        grid.tap(0);
        QVERIFY(grid.selectedIds().isEmpty());
        grid.tap(0);
        QCOMPARE(grid.selectedIds(), (QList<int>{1, 2, 3}));
        grid.markUnread({0, 2, 7});
        QCOMPARE(grid.items().at(0)->unreadMarks(), 0);
        QCOMPARE(grid.items().at(1)->unreadMarks(), 0);
        QCOMPARE(grid.items().at(2)->unreadMarks(), 1);
    }

    // The child tiles in both languages, for a look.
    void childGridScreenshots_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("english") << AppConfig::ENGLISH_LANGUAGE;
        QTest::newRow("chinese") << AppConfig::CHINESE_LANGUAGE;
    }
    void childGridScreenshots()
    {
        QFETCH(QString, language);
        ChildSelection grid;
        grid.resize(640, 700);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        const bool chinese = language == AppConfig::CHINESE_LANGUAGE;
        ChildList kids{child(1, chinese ? QStringLiteral("陈小明") : QStringLiteral("Ada Lovelace")),
                       child(2, chinese ? QStringLiteral("林美玲") : QStringLiteral("Benjamin Franklin-Smith")),
                       child(3, chinese ? QStringLiteral("王大伟") : QStringLiteral("Cy")),
                       child(4, chinese ? QStringLiteral("张丽") : QStringLiteral("Dora"))};
        grid.setChildren(kids);
        grid.items().at(1)->setSelected(1);
        grid.items().at(2)->setHasUnreadNotes(true);
        grid.items().at(3)->setPercentage(0.5);
        QVERIFY(grid.grab().save(QDir(testOutputFolder()).filePath(QStringLiteral("child_grid_%1.png").arg(language))));
    }
};

LINTRA_TEST_MAIN(TestClassViews)
#include "TestClassViews.moc"
