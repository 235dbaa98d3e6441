#include "core/util/ScreenManager.h"
#include "framework/EventDispatcher.h"
#include "support/SuiteMain.h"
#include "view/ui/custom/list/GroupedGrid.h"
#include "view/ui/custom/list/LazyLoadingEvent.h"

#include <QHash>
#include <QLabel>
#include <QScrollBar>
#include <QSet>
#include <QSignalSpy>
#include <QTest>

#include <cstdlib>

namespace {

// `perMonth` records for each month title, in order; labels "<month> <n>".
QVariantList album(const QStringList& months, int perMonth, int from = 0)
{
    QVariantList out;
    for (const QString& m : months)
        for (int i = from; i < from + perMonth; ++i)
            out.append(
                QVariantMap{{QStringLiteral("label"), QStringLiteral("%1 %2").arg(m).arg(i)}, {QStringLiteral("month"), m}});
    return out;
}

QString monthOf(const QVariant& item) { return item.toMap().value(QStringLiteral("month")).toString(); }

QString labelOf(QWidget* cell) { return cell ? static_cast<QLabel*>(cell)->text() : QString(); }

// Counts the paint events of the widgets it watches.
class PaintCount : public QObject {
public:
    QHash<QObject*, int> paints;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints[watched];
        return false;
    }
};

}  // namespace

class TestGroupedGrid : public QObject {
    Q_OBJECT
    std::unique_ptr<GroupedGrid> grid_;
    int binds_ = 0;
    QSet<QWidget*> madeCells_;
    PaintCount paintCount_;

    // 640 x 960, three to a row, five rows to the view (cells 213 x 192), headers 50 high.
    GroupedGrid& makeGrid(const QVariantList& items, bool grouped = true)
    {
        grid_ = std::make_unique<GroupedGrid>();
        grid_->resize(640, 960);
        grid_->setRowsPerView(5);
        grid_->setHeaderHeight(50);
        grid_->setCellRenderer(
            [this] {
                auto* label = new QLabel;
                label->installEventFilter(&paintCount_);
                madeCells_.insert(label);
                return label;
            },
            [this](QWidget* cell, const QVariant& item, int) {
                ++binds_;
                static_cast<QLabel*>(cell)->setText(item.toMap().value(QStringLiteral("label")).toString());
            });
        if (grouped)
            grid_->setSectionKey(monthOf);
        grid_->addItems(items);
        grid_->show();
        QCoreApplication::processEvents();
        binds_ = 0;
        return *grid_;
    }

private Q_SLOTS:
    void init()
    {
        ScreenManager::init(960, 640, 960, 640);
        binds_ = 0;
        madeCells_.clear();
        paintCount_.paints.clear();
    }
    void cleanup() { grid_.reset(); }

    void makesCellsOnlyForVisibleRowsAndReusesThemOnScroll()
    {
        // Ten months of 30: 300 records, 100 cell rows and 10 headers.
        QStringList months;
        for (int m = 1; m <= 10; ++m)
            months << QStringLiteral("Month %1").arg(m);
        auto& grid = makeGrid(album(months, 30));
        QCOMPARE(grid.count(), 300);
        QCOMPARE(grid.cellSize(), QSize(213, 192));
        // On screen: the header (0..50) and rows at 50, 242, 434, 626, 818: 5 rows, 15 cells.
        QCOMPARE(grid.cellWidgetCount(), 15);
        QCOMPARE(madeCells_.size(), 15);
        QVERIFY(grid.cellAt(14));
        QVERIFY(!grid.cellAt(15));
        const QSet<QWidget*> firstCells = madeCells_;

        // Far down: no cell is made, the same widgets now show other records.
        const int target = 150;  // Month 6's first record
        grid.scrollToIndex(target);
        QCOMPARE(grid.verticalScrollBar()->value(), grid.rowTop(target));
        QVERIFY(grid.cellWidgetCount() <= 18);
        QVERIFY(!grid.cellAt(0));
        QCOMPARE(labelOf(grid.cellAt(target)), QStringLiteral("Month 6 0"));
        QCOMPARE(labelOf(grid.cellAt(target + 4)), QStringLiteral("Month 6 4"));
        QVERIFY(firstCells.contains(grid.cellAt(target)));
        QCOMPARE(binds_, grid.cellWidgetCount());  // each cell bound once, for its new record

        // Scrolling row by row through the whole album keeps the count of widgets bounded.
        for (int y = 0; y <= grid.verticalScrollBar()->maximum(); y += 97) {
            grid.verticalScrollBar()->setValue(y);
            QVERIFY2(grid.cellWidgetCount() <= 18, qPrintable(QString::number(grid.cellWidgetCount())));
        }
        QCOMPARE(madeCells_.size(), grid.cellWidgetCount());
        grid.scrollToEnd();
        QCOMPARE(labelOf(grid.cellAt(299)), QStringLiteral("Month 10 29"));
    }

    void eachMonthStartsARowUnderItsHeader()
    {
        // 4 in March: rows of 3 and 1; April starts a new row under its own header.
        auto& grid = makeGrid(album({QStringLiteral("Mar 2026")}, 4) + album({QStringLiteral("Apr 2026")}, 2));
        QCOMPARE(grid.sectionCount(), 2);
        QCOMPARE(grid.sectionTitle(1), QStringLiteral("Apr 2026"));
        QCOMPARE(grid.rowTop(0), 50);
        QCOMPARE(grid.rowTop(3), 50 + 192);
        QCOMPARE(grid.rowTop(4), 50 + 2 * 192 + 50);  // under April's header
        QCOMPARE(grid.sectionOf(3), 0);
        QCOMPARE(grid.sectionOf(4), 1);
        QCOMPARE(labelOf(grid.headerAt(1)), QStringLiteral("Apr 2026"));
        QCOMPARE(grid.headerAt(1)->geometry(), QRect(0, 50 + 2 * 192, 640, 50));
        QCOMPARE(grid.cellAt(4)->geometry(), QRect(0, 484, 213, 192));
        QCOMPARE(grid.cellAt(5)->geometry().left(), 213);
        // Points: a header, a cell, the empty end of March's second row.
        QCOMPARE(grid.indexAt(QPoint(300, 20)), -1);
        QCOMPARE(grid.indexAt(QPoint(300, 60)), 1);
        QCOMPARE(grid.indexAt(QPoint(300, 250)), -1);
        QCOMPARE(grid.indexAt(QPoint(630, 500)), -1);
        QCOMPARE(grid.indexAt(QPoint(220, 500)), 5);

        // A next page of April joins April: no second header, its row fills up first.
        grid.addItems(album({QStringLiteral("Apr 2026")}, 2, 2));
        QCOMPARE(grid.sectionCount(), 2);
        QCOMPARE(grid.rowTop(6), grid.rowTop(4));
        QCOMPARE(grid.rowTop(7), grid.rowTop(4) + 192);
        QCOMPARE(labelOf(grid.cellAt(6)), QStringLiteral("Apr 2026 2"));
    }

    void withoutKeyIsOneSectionWithoutHeader()
    {
        auto& grid = makeGrid(album({QStringLiteral("A"), QStringLiteral("B")}, 2), false);
        QCOMPARE(grid.sectionCount(), 1);
        QCOMPARE(grid.rowTop(0), 0);
        QCOMPARE(grid.rowTop(3), 192);  // B's records run on in the same rows
        QVERIFY(!grid.headerAt(0));
        // Grouping later regroups what is held.
        grid.setSectionKey(monthOf);
        QCOMPARE(grid.sectionCount(), 2);
        QCOMPARE(grid.rowTop(2), 50 + 192 + 50);
        QCOMPARE(labelOf(grid.cellAt(2)), QStringLiteral("B 0"));
    }

    void squareCellsWithoutRowsPerView()
    {
        auto& grid = makeGrid(album({QStringLiteral("A")}, 7));
        grid.setRowsPerView(0);
        QCOMPARE(grid.cellSize(), QSize(213, 213));
        QCOMPARE(grid.rowTop(6), 50 + 2 * 213);
        grid.setColumns(4);
        QCOMPARE(grid.cellSize(), QSize(160, 160));
        QCOMPARE(grid.rowTop(4), 50 + 160);
        QCOMPARE(labelOf(grid.cellAt(4)), QStringLiteral("A 4"));
    }

    void pagesOnceAtTheEndPerArming()
    {
        auto& grid = makeGrid(album({QStringLiteral("A")}, 30));
        grid.paging().setPageSize(30);
        QList<int> offsets;
        EventDispatcher::of(&grid)->listen<LazyLoadingEvent>(LazyLoadingEvent::LOAD, this,
                                                             [&](const LazyLoadingEvent& e) { offsets.append(e.offset()); });
        grid.scrollToEnd();
        QVERIFY(offsets.isEmpty());  // not armed
        grid.verticalScrollBar()->setValue(0);
        grid.paging().setArmed(true);
        grid.verticalScrollBar()->setValue(500);
        QVERIFY(offsets.isEmpty());
        grid.scrollToEnd();
        QCOMPARE(offsets, QList<int>{30});
        grid.verticalScrollBar()->setValue(0);
        grid.scrollToEnd();
        QCOMPARE(offsets.size(), 1);  // disarmed until the next page is shown
        grid.paging().failed();
        grid.paging().setArmed(true);
        grid.verticalScrollBar()->setValue(0);
        grid.scrollToEnd();
        QCOMPARE(offsets, (QList<int>{30, 30}));  // the page that did not arrive, again
    }

    void shortGridHasNoEndToReach()
    {
        auto& grid = makeGrid(album({QStringLiteral("A")}, 6));
        int loads = 0;
        EventDispatcher::of(&grid)->listen<LazyLoadingEvent>(LazyLoadingEvent::LOAD, this,
                                                             [&](const LazyLoadingEvent&) { ++loads; });
        grid.paging().setArmed(true);
        grid.scrollToEnd();
        QCOMPARE(grid.verticalScrollBar()->maximum(), 0);
        QCOMPARE(loads, 0);
    }

    void scrollStepsKeepCellsInPlace_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<QList<int>>("steps");
        QTest::newRow("a quarter view down") << 0 << QList<int>{240};
        QTest::newRow("small steps down") << 0 << QList<int>{37, 37, 37, 37, 37};
        QTest::newRow("down, then back up") << 3000 << QList<int>{120, -90, -90};
        QTest::newRow("across a month's header") << 0 << QList<int>{1900, 60, 60, 60};
        QTest::newRow("a whole view at once") << 500 << QList<int>{960};
        QTest::newRow("a jump far away") << 0 << QList<int>{20000};
    }

    // Each step the grid takes, by a copy of the view or a full placement: every cell on screen
    // stands at its record's place and shows it, a tap lands on the record under it, and a cell
    // that stays wholly on screen across a small step is copied, not painted again.
    void scrollStepsKeepCellsInPlace()
    {
        QFETCH(int, start);
        QFETCH(QList<int>, steps);
        QStringList months;
        for (int m = 1; m <= 10; ++m)
            months << QStringLiteral("Month %1").arg(m);
        auto& grid = makeGrid(album(months, 30));
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        QScrollBar* bar = grid.verticalScrollBar();
        bar->setValue(start);
        QCoreApplication::processEvents();
        QSignalSpy taps(&grid, &GroupedGrid::itemTapped);
        const QRect view = grid.viewport()->rect();
        for (int step : steps) {
            QHash<QWidget*, QRect> before;
            for (int i = 0; i < grid.count(); ++i)
                if (QWidget* cell = grid.cellAt(i))
                    before.insert(cell, cell->geometry());
            paintCount_.paints.clear();
            const int from = bar->value();
            bar->setValue(from + step);
            QCoreApplication::processEvents();
            const int value = bar->value();  // the end holds a step that goes past it
            const int moved = value - from;

            int shown = 0;
            for (int i = 0; i < grid.count(); ++i) {
                QWidget* cell = grid.cellAt(i);
                const int column = i % 30 % 3;  // months of 30 fill their rows
                const int x = column * 640 / 3;
                const QRect expected(x, grid.rowTop(i) - value, (column + 1) * 640 / 3 - x, 192);
                if (!expected.intersects(view)) {
                    QVERIFY2(!cell, qPrintable(QString::number(i)));
                    continue;
                }
                QVERIFY2(cell, qPrintable(QString::number(i)));
                ++shown;
                QCOMPARE(cell->geometry(), expected);
                QVERIFY(cell->isVisible());
                QCOMPARE(labelOf(cell), QStringLiteral("Month %1 %2").arg(i / 30 + 1).arg(i % 30));
                const bool stayed = before.value(cell) == expected.translated(0, moved) && view.contains(expected) &&
                                    view.contains(before.value(cell));
                if (stayed && std::abs(moved) < view.height())
                    QVERIFY2(!paintCount_.paints.value(cell), qPrintable(QStringLiteral("record %1 painted again").arg(i)));
            }
            QVERIFY(shown >= 12);

            // A tap in the middle of the view lands on the record drawn there.
            const QPoint middle(330, 480);
            const int under = grid.indexAt(middle);
            taps.clear();
            QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, middle);
            if (under < 0) {
                QCOMPARE(taps.size(), 0);
            } else {
                QCOMPARE(taps.size(), 1);
                QCOMPARE(taps.at(0).at(0).toInt(), under);
                QVERIFY(grid.cellAt(under)->geometry().contains(middle));
            }
        }
    }

    void resizeKeepsThePlaceAndTheCells()
    {
        QStringList months;
        for (int m = 1; m <= 10; ++m)
            months << QStringLiteral("Month %1").arg(m);
        auto& grid = makeGrid(album(months, 30));
        const int held = grid.rowTop(150) + 40;  // Month 6, a little into its first row
        grid.verticalScrollBar()->setValue(held);
        QCoreApplication::processEvents();
        grid.resize(480, 720);
        QCoreApplication::processEvents();
        QCOMPARE(grid.cellSize(), QSize(160, 144));
        // The value held stays; the cells follow the new rows.
        QCOMPARE(grid.verticalScrollBar()->value(), held);
        const int value = grid.verticalScrollBar()->value();
        for (int i = 0; i < grid.count(); ++i)
            if (QWidget* cell = grid.cellAt(i)) {
                QCOMPARE(cell->geometry().top(), grid.rowTop(i) - value);
                QCOMPARE(cell->geometry().height(), 144);
                QCOMPARE(labelOf(cell), QStringLiteral("Month %1 %2").arg(i / 30 + 1).arg(i % 30));
            }
        const int under = grid.indexAt(QPoint(240, 360));
        QVERIFY(under >= 0);
        QSignalSpy taps(&grid, &GroupedGrid::itemTapped);
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, QPoint(240, 360));
        QCOMPARE(taps.size(), 1);
        QCOMPARE(taps.at(0).at(0).toInt(), under);
        // And a step after the resize copies and places as before.
        grid.verticalScrollBar()->setValue(value + 50);
        QCoreApplication::processEvents();
        for (int i = 0; i < grid.count(); ++i)
            if (QWidget* cell = grid.cellAt(i))
                QCOMPARE(cell->geometry().top(), grid.rowTop(i) - value - 50);
    }

    void tapsReportTheRecordAndReplacedRecordsRebind()
    {
        auto& grid = makeGrid(album({QStringLiteral("A")}, 5));
        QSignalSpy taps(&grid, &GroupedGrid::itemTapped);
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, QPoint(400, 300));
        QCOMPARE(taps.size(), 1);
        QCOMPARE(taps.at(0).at(0).toInt(), 4);
        QCOMPARE(taps.at(0).at(1).value<QWidget*>(), grid.cellAt(4));
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, QPoint(400, 20));  // the header
        QCOMPARE(taps.size(), 1);

        grid.setItemAt(
            4, QVariantMap{{QStringLiteral("label"), QStringLiteral("rotated")}, {QStringLiteral("month"), QStringLiteral("A")}});
        QCOMPARE(labelOf(grid.cellAt(4)), QStringLiteral("rotated"));
        grid.clear();
        QCOMPARE(grid.count(), 0);
        QVERIFY(!grid.cellAt(0));
        QVERIFY(!grid.headerAt(0));
    }
};

LINTRA_TEST_MAIN(TestGroupedGrid)
#include "TestGroupedGrid.moc"
