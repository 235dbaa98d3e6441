// The square tile grid (four squares a row filling the width, laid out again at each width)
// and the picture tile (its picture and name inside it, the name shrunk before it is cut, the
// selection colour laid over white).

#include "WidgetFixtures.h"
#include "support/SuiteMain.h"
#include "view/ui/custom/base/ElidedLabel.h"
#include "view/ui/custom/base/Ui.h"
#include "view/ui/custom/boxes/PictureTile.h"
#include "view/ui/custom/list/SquareTileGrid.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>
#include <QtTest>

class TestTileWidgets : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { WidgetFixtures::setScreen(640, 960); }

    // Tile i sits at side × (i mod 4), side × (i div 4), side being a quarter of the width
    // less 0.25; the tiles meet without gaps and the grid is as high as its rows, at the first
    // width it gets and at every later one.
    void squaresFillTheWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("count");
        QTest::newRow("600, one row") << 600 << 3;
        QTest::newRow("600, two rows") << 600 << 7;
        QTest::newRow("401, odd width") << 401 << 9;
        QTest::newRow("1000, exact rows") << 1000 << 8;
    }
    void squaresFillTheWidth()
    {
        QFETCH(int, width);
        QFETCH(int, count);
        QWidget host;
        auto* box = new QVBoxLayout(&host);
        box->setContentsMargins(0, 0, 0, 0);
        auto* grid = new SquareTileGrid(4);
        box->addWidget(grid);
        box->addStretch();
        for (int i = 0; i < count; ++i)
            grid->addTile(new QWidget);
        host.resize(width, 2000);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        QCOMPARE(grid->width(), width);
        const double side = width / 4.0 - 0.25;
        QCOMPARE(grid->side(), side);
        const QList<QWidget*> tiles = grid->tiles();
        QCOMPARE(int(tiles.size()), count);
        for (int i = 0; i < count; ++i) {
            const QRect g = tiles[i]->geometry();
            const int column = i % 4;
            const int row = i / 4;
            QVERIFY2(std::abs(g.x() - side * column) <= 0.5 && std::abs(g.y() - side * row) <= 0.5,
                     qPrintable(QStringLiteral("tile %1 at %2,%3").arg(i).arg(g.x()).arg(g.y())));
            QVERIFY(std::abs(g.width() - side) <= 1 && std::abs(g.height() - side) <= 1);
            if (i % 4 != 0)
                QCOMPARE(g.left(), tiles[i - 1]->geometry().right() + 1);  // no gap, no overlap
        }
        const int rows = (count + 3) / 4;
        QCOMPARE(grid->height(), int(std::ceil(side * rows)));
        // A narrower width lays them out again.
        host.resize(width / 2, 2000);
        QTRY_COMPARE(grid->width(), width / 2);
        QCOMPARE(tiles.last()->geometry(), grid->tileRect(count - 1));
        const int half = width / 2;
        QVERIFY(std::abs(tiles[0]->width() - (half / 4.0 - 0.25)) <= 1);
        grid->clear();
        QCOMPARE(grid->count(), 0);
        QCOMPARE(grid->heightForWidth(400), 0);
    }

    // The name stays inside the tile under the picture at any length and tile size: smaller
    // first (never below 60% of its size), then cut off.
    void nameStaysInsideTheTile_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("side");
        QTest::newRow("short, small tile") << "Mei" << 100;
        QTest::newRow("two words, small tile") << "Grace O'Neil" << 100;
        QTest::newRow("long, small tile") << "Alexandra Featherstonehaugh-Montgomery" << 100;
        QTest::newRow("long, phone tile") << "Alexandra Featherstonehaugh-Montgomery" << 150;
        QTest::newRow("two words, tablet tile") << "Grace O'Neil" << 300;
    }
    void nameStaysInsideTheTile()
    {
        QFETCH(QString, name);
        QFETCH(int, side);
        PictureTile tile(name, 22, 2);
        tile.resize(side, side);
        tile.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tile));
        QPixmap tall(40, 90);
        tall.fill(Qt::red);
        tile.setPicture(tall);
        const QRect picture = tile.pictureLabel()->geometry();
        const QRect label = tile.nameLabel()->geometry();
        QVERIFY(tile.rect().contains(picture));
        QVERIFY(tile.rect().contains(label));
        QVERIFY(!picture.intersects(label));
        QCOMPARE(picture.width(), side * 8 / 10);
        QCOMPARE(picture.height(), side * 65 / 100);
        QVERIFY(tile.pictureLabel()->pixmap().height() <= picture.height());
        const QFont font = tile.nameLabel()->font();
        QVERIFY(font.pixelSize() <= Ui::px(22));
        QVERIFY(font.pixelSize() >= Ui::px(22 * 0.6) - 1);
        const QStringList lines = tile.nameLabel()->shownLines();
        QVERIFY(!lines.isEmpty() && lines.size() <= 2);
        const QFontMetrics fm(font);
        QVERIFY2(
            int(lines.size()) * fm.lineSpacing() <= label.height() + fm.leading(),
            qPrintable(QStringLiteral("%1 lines of %2 px in %3 px").arg(lines.size()).arg(fm.lineSpacing()).arg(label.height())));
        for (const QString& line : lines)
            QVERIFY(fm.horizontalAdvance(line) <= label.width());
        if (!tile.nameLabel()->isElided())
            QCOMPARE(lines.join(' '), name);
    }

    // Unselected the ground is white; selected it is the mark laid over white at its opacity;
    // a tap only reports.
    void groundAndTap()
    {
        PictureTile tile(QStringLiteral("Teachers"), 24, 1);
        tile.resize(120, 120);
        QCOMPARE(tile.groundColour(), QColor(Qt::white));
        tile.setSelectionColour(Ui::colour(0xFFDF7D, 0.4));
        tile.setSelected(true);
        QCOMPARE(tile.groundColour(), QColor(0xFF, 0xF2, 0xCB));
        const QImage shot = tile.grab().toImage();
        QCOMPARE(shot.pixelColor(5, 5), QColor(0xFF, 0xF2, 0xCB));
        QCOMPARE(shot.pixelColor(0, shot.height() / 2), QColor(Qt::black));  // the border
        int taps = 0;
        tile.onTap = [&taps] { ++taps; };
        QTest::mouseClick(&tile, Qt::LeftButton);
        QCOMPARE(taps, 1);
        QVERIFY(tile.isSelected());
    }
};

LINTRA_TEST_MAIN(TestTileWidgets)
#include "TestTileWidgets.moc"
