// The grid's thumbnail cache: a few screens of cells, whatever the album's length.

#include "core/util/ScreenManager.h"
#include "gallery/GalleryThumbnails.h"
#include "support/SuiteMain.h"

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
};

LINTRA_TEST_MAIN(TestGalleryThumbnails)
#include "TestGalleryThumbnails.moc"
