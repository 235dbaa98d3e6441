// The grid's thumbnail cache: a few screens of cells, whatever the album's length; a cell
// paints its thumbnail fitted to it, scaled once per picture and cell size.

#include "core/files/FileManager.h"
#include "core/util/ScreenManager.h"
#include "gallery/GalleryItem.h"
#include "gallery/GalleryThumbnails.h"
#include "support/SuiteMain.h"

#include <QDir>
#include <QFileInfo>
#include <QtTest>

namespace {
Media item(int id)
{
    Media m;
    m.id = id;
    m.thumbnailUrl = QStringLiteral("https://demo.lintra.test/g/thumb_gallery_%1.jpg").arg(id);
    return m;
}
}  // namespace

class TestGalleryThumbnails : public QObject {
    Q_OBJECT
private slots:
    void init() { GalleryThumbnails::clear(); }
    void cleanup()
    {
        GalleryThumbnails::clear();
        ScreenManager::reset();
    }

    // A long album scrolled through keeps the last few screens of thumbnails (so scrolling
    // back shows them at once) and lets the older ones go; a large screen holds more, up to
    // the ceiling.
    void holdsAFewScreensOfCells_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QSize>("cell");
        QTest::addColumn<qint64>("limit");
        const qint64 kb = 1024;
        QTest::newRow("phone, three to a row") << QSize(640, 960) << QSize(213, 213) << 4 * 640 * 960 * 4LL;
        QTest::newRow("phone, small cells") << QSize(640, 960) << QSize(100, 100) << 4 * 640 * 960 * 4LL;
        QTest::newRow("small phone") << QSize(320, 480) << QSize(106, 106) << 4 * 320 * 480 * 4LL;
        QTest::newRow("tablet, at the ceiling") << QSize(2048, 1536) << QSize(400, 400) << 48 * kb * kb;
    }
    void holdsAFewScreensOfCells()
    {
        QFETCH(QSize, screen);
        QFETCH(QSize, cell);
        QFETCH(qint64, limit);
        ScreenManager::init(screen.height(), screen.width(), screen.height(), screen.width());
        QCOMPARE(GalleryThumbnails::limitBytes(), limit);
        const QImage picture(cell, QImage::Format_ARGB32_Premultiplied);
        const int perScreen = (screen.width() / cell.width()) * (screen.height() / cell.height() + 1);
        const int count = 2000;
        for (int i = 0; i < count; ++i)
            GalleryThumbnails::insert(item(i), picture);
        QVERIFY2(GalleryThumbnails::cachedBytes() <= limit, qPrintable(QString::number(GalleryThumbnails::cachedBytes())));
        // The latest screen is all there; the first ones are gone.
        for (int i = count - perScreen; i < count; ++i)
            QVERIFY2(!GalleryThumbnails::cached(item(i)).isNull(), qPrintable(QString::number(i)));
        QVERIFY(GalleryThumbnails::cached(item(0)).isNull());
        QVERIFY(GalleryThumbnails::cachedBytes() >= limit - 2 * picture.sizeInBytes());
    }

    // The cell shows the picture fitted in it (its shape kept, a pixel of frame on each side),
    // centred; repaints of a scroll reuse the one scaled copy, which follows a new cell size
    // and a new picture.
    void cellFitsItsPictureOncePerSize_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QSize>("cell");
        QTest::addColumn<QSize>("fitted");
        QTest::newRow("smaller than the cell") << QSize(200, 150) << QSize(213, 213) << QSize(211, 158);
        QTest::newRow("larger than the cell") << QSize(400, 300) << QSize(213, 213) << QSize(211, 158);
        QTest::newRow("tall") << QSize(150, 300) << QSize(214, 214) << QSize(106, 212);
        QTest::newRow("already fitted") << QSize(211, 158) << QSize(213, 213) << QSize(211, 158);
    }
    void cellFitsItsPictureOncePerSize()
    {
        QFETCH(QSize, picture);
        QFETCH(QSize, cell);
        QFETCH(QSize, fitted);
        ScreenManager::init(960, 640, 960, 640);
        QImage source(picture, QImage::Format_RGB32);
        source.fill(QColor(200, 40, 40));
        const Media m = item(7);
        GalleryThumbnails::insert(m, source);

        GalleryItem cellWidget;
        cellWidget.resize(cell);
        cellWidget.setMedia(m, false);
        cellWidget.setThumbnail();  // from the cache, at once
        QVERIFY(cellWidget.thumbnailShown());

        QImage frame(cell, QImage::Format_ARGB32_Premultiplied);
        frame.fill(Qt::white);
        cellWidget.render(&frame);
        const QImage first = cellWidget.shownPicture();
        QCOMPARE(first.size(), fitted);
        const QPoint corner((cell.width() - fitted.width()) / 2, (cell.height() - fitted.height()) / 2);
        QCOMPARE(QColor(frame.pixel(cell.width() / 2, cell.height() / 2)), QColor(200, 40, 40));
        QCOMPARE(QColor(frame.pixel(corner)), QColor(200, 40, 40));
        QCOMPARE(QColor(frame.pixel(corner + QPoint(fitted.width() - 1, fitted.height() - 1))), QColor(200, 40, 40));
        if (corner.y() > 1)
            QVERIFY(QColor(frame.pixel(cell.width() / 2, corner.y() - 1)) != QColor(200, 40, 40));
        if (corner.x() > 1)
            QVERIFY(QColor(frame.pixel(corner.x() - 1, cell.height() / 2)) != QColor(200, 40, 40));
        if (picture == fitted)
            QCOMPARE(first.cacheKey(), source.cacheKey());  // drawn as it is

        // Painted again (a scroll step): the same copy.
        cellWidget.render(&frame);
        QCOMPARE(cellWidget.shownPicture().cacheKey(), first.cacheKey());

        // Another cell size: fitted again.
        cellWidget.resize(cell / 2);
        cellWidget.render(&frame);
        QCOMPARE(cellWidget.shownPicture().size(), source.size().scaled(cell / 2 - QSize(2, 2), Qt::KeepAspectRatio));

        // Another item bound: its own picture.
        QImage other(picture, QImage::Format_RGB32);
        other.fill(QColor(30, 160, 60));
        GalleryThumbnails::insert(item(8), other);
        cellWidget.resize(cell);
        cellWidget.setMedia(item(8), false);
        cellWidget.setThumbnail();
        frame.fill(Qt::white);
        cellWidget.render(&frame);
        QCOMPARE(QColor(frame.pixel(cell.width() / 2, cell.height() / 2)), QColor(30, 160, 60));
        QCOMPARE(cellWidget.shownPicture().size(), fitted);
    }

    // A loaded thumbnail comes already fitted to its cell, scaled on the thread pool: the cell
    // draws it as it is, and the cache keeps that copy.
    void loadedThumbnailComesFittedToTheCell_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QSize>("fitted");
        QTest::newRow("smaller than the cell") << QSize(200, 150) << QSize(211, 158);
        // (decoded to the cell's size first: 213 x 159)
        QTest::newRow("larger than the cell") << QSize(400, 300) << QSize(211, 157);
        QTest::newRow("tall") << QSize(150, 300) << QSize(105, 211);
        QTest::newRow("already fitted") << QSize(211, 158) << QSize(211, 158);
    }
    void loadedThumbnailComesFittedToTheCell()
    {
        QFETCH(QSize, picture);
        QFETCH(QSize, fitted);
        ScreenManager::init(960, 640, 960, 640);
        const Media m = item(9);
        // The stored copy of the thumbnail: loaded without a request.
        const QString stored = FileManager::getLocalFilePath(m.thumbnailUrl, false, true);
        QVERIFY(QDir().mkpath(QFileInfo(stored).absolutePath()));
        QImage source(picture, QImage::Format_RGB32);
        source.fill(QColor(200, 40, 40));
        QVERIFY(source.save(stored, "JPG", 90));

        GalleryItem cellWidget;
        cellWidget.resize(213, 213);
        cellWidget.setMedia(m, false);
        cellWidget.setThumbnail();
        QTRY_VERIFY(cellWidget.thumbnailShown());
        const QImage kept = GalleryThumbnails::cached(m);
        QCOMPARE(kept.size(), fitted);
        QCOMPARE(cellWidget.shownPicture().cacheKey(), kept.cacheKey());
        QImage frame(213, 213, QImage::Format_ARGB32_Premultiplied);
        frame.fill(Qt::white);
        cellWidget.render(&frame);
        QCOMPARE(QColor(frame.pixel(106, 106)).red() > 150, true);
    }
};

LINTRA_TEST_MAIN(TestGalleryThumbnails)
#include "TestGalleryThumbnails.moc"
