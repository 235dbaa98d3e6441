/*
 * Draws the class tab, the pull-up handle and the pie charts through GraphicManager and checks
 * single pixels, or path elements, against worked-out positions. Sizes follow the scale set by
 * ScreenManager::init(), which is static and stays in force for the tests that run later, so the
 * order of the slots matters. Flat areas are compared through near(), which allows for rounding
 * and soft edges, while untouched background must match exactly. The last test puts the pieces on
 * one sheet, checks it and saves it for viewing.
 */
#include "core/graphics/GraphicManager.h"
#include "core/util/ScreenManager.h"
#include "support/SuiteMain.h"

#include <QPainter>

#include <cmath>

namespace {
QColor at(const QImage& img, int x, int y) { return img.pixelColor(x, y); }
// Each channel may differ by the tolerance on its own: with 12, a red of 133 accepts 121 to 145.
// Alpha is not compared.
bool near(const QColor& a, const QColor& b, int tolerance = 12)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}
const QColor kTab(0x85, 0x99, 0xE0);
QImage chartImage(double radius, double fraction, unsigned colour = 0x00CEFF)
{
    // Leaves 5 pixels around the disc: a radius of 25 gives a 60 pixel square with its centre at
    // 30, so a sample at distance 29 still falls inside the image.
    const int size = int(2 * radius + 10);
    QImage img(size, size, QImage::Format_ARGB32);
    img.fill(Qt::black);  // so that the white disc shows
    QPainter p(&img);
    p.drawPicture(QPointF(size / 2.0, size / 2.0), GraphicManager::drawChart(radius, fraction, colour));
    p.end();
    return img;
}
// The pixel at `degrees` clockwise from 12 o'clock, `distance` from the centre.
QColor chartPixel(const QImage& img, double degrees, double distance)
{
    // The y axis points down, so subtracting the cosine puts 0 degrees at the top. In a 60 pixel
    // image, 45 degrees at distance 12 is 8.49 right and up of the centre, which is pixel (38,
    // 21).
    const double a = degrees * M_PI / 180;
    const double c = img.width() / 2.0;
    return img.pixelColor(int(c + distance * std::sin(a)), int(c - distance * std::cos(a)));
}
}  // namespace

class TestGraphicManager : public QObject {
    Q_OBJECT
private slots:
    // Expects a 50 pixel arrow beside the 100 pixel body, which is the size at scale 1. It runs
    // before any init() in this class; placed after one of them, it would meet that test's scale.
    void classBackground()
    {
        const QImage img = GraphicManager::getClassBackgroundBitmap(100, 40).toImage();
        QCOMPARE(img.size(), QSize(150, 40));
        QVERIFY(near(at(img, 50, 20), kTab));
        QVERIFY(near(at(img, 120, 20), kTab));                     // inside the arrow
        QVERIFY(near(at(img, 145, 20), kTab));                     // near its tip at (150, 20)
        QCOMPARE(at(img, 148, 1).rgb(), QColor(Qt::white).rgb());  // the corners right of the arrow
        QCOMPARE(at(img, 148, 38).rgb(), QColor(Qt::white).rgb());
        QCOMPARE(at(img, 140, 5).rgb(), QColor(Qt::white).rgb());
    }

    void classBackgroundAtPhoneScale()
    {
        // 1920 / 960 is 2 and 1080 / 640 is 1.6875; the smaller ratio is the scale.
        ScreenManager::init(1920, 1080, 960, 640);  // scale 1.6875
        const double w = 250 * ScreenManager::scale();
        const QImage img = GraphicManager::getClassBackgroundBitmap(w, 90).toImage();
        // The given width is taken as already scaled and only the arrow grows: 421.875 + 84.375 =
        // 506.25, cut to 506. The height stays as passed.
        QCOMPARE(img.size(), QSize(int(w + 50 * 1.6875), 90));
        QVERIFY(near(at(img, int(w) + 40, 45), kTab));
        QCOMPARE(at(img, img.width() - 2, 2).rgb(), QColor(Qt::white).rgb());
    }

    void pullUpHandle_data()
    {
        QTest::addColumn<int>("screenWidth");
        QTest::addColumn<double>("scale");
        QTest::newRow("design") << 640 << 1.0;
        QTest::newRow("double") << 1280 << 2.0;
    }
    void pullUpHandle()
    {
        QFETCH(int, screenWidth);
        QFETCH(double, scale);
        // Making the long side twice the short one keeps the short side's ratio the smaller: 1280
        // / 640 is 2, while 2560 / 960 is about 2.67.
        ScreenManager::init(screenWidth * 2, screenWidth, 960, 640);
        const QImage img = GraphicManager::pullUpMenuBitmap().toImage();
        QCOMPARE(img.size(), QSize(int(32 * scale), int(68 * scale)));
        // At scale 1 the radius is 6 and the margin 10, so the dots are centred at y = 16, 34 and
        // 52. The first ends at 22 and the second starts at 28, which puts the gap sample at 25.
        const double r = 6 * scale, m = 10 * scale;
        const QColor dot(77, 77, 77);  // black at 0.7 over white
        for (double cy : {r + m, 4 * r + m, 7 * r + m})
            QVERIFY(near(at(img, int(r + m), int(cy)), dot, 6));
        QCOMPARE(at(img, int(r + m), int(2.5 * r + m)).rgb(), QColor(Qt::white).rgb());  // the gap between dots
        QCOMPARE(at(img, 1, 1).rgb(), QColor(Qt::white).rgb());
        QCOMPARE(at(img, int(r + m), img.height() - 2).rgb(), QColor(Qt::white).rgb());
    }

    // A sector is built from 30 degree segments plus a shorter one for what is left: 0.3 is 108
    // degrees, so three whole ones and 18 degrees.
    void sectorSegments_data()
    {
        QTest::addColumn<double>("fraction");
        QTest::addColumn<int>("segments");
        QTest::addColumn<double>("endDegrees");
        QTest::newRow("quarter: three whole") << 0.25 << 3 << 90.0;
        QTest::newRow("0.3: three whole and 18 degrees") << 0.3 << 4 << 108.0;
        QTest::newRow("small: one short") << 0.01 << 1 << 3.6;
        QTest::newRow("full") << 1.0 << 12 << 360.0;
    }
    void sectorSegments()
    {
        QFETCH(double, fraction);
        QFETCH(int, segments);
        QFETCH(double, endDegrees);
        const double r = 25;
        const QPainterPath path = GraphicManager::chartSectorPath(r, fraction);
        // Centre, straight to 12 o'clock, then one curve (three elements) per segment.
        QCOMPARE(path.elementCount(), 2 + 3 * segments);
        QCOMPARE(QPointF(path.elementAt(0)), QPointF(0, 0));
        QCOMPARE(QPointF(path.elementAt(1)), QPointF(0, -r));
        const QPointF end = path.elementAt(path.elementCount() - 1);
        const double a = endDegrees * M_PI / 180;
        QVERIFY(std::abs(end.x() - r * std::sin(a)) < 1e-9 && std::abs(end.y() + r * std::cos(a)) < 1e-9);
        // The quadratic control point lies on the end's tangent, r * tan(span / 2) back.
        const double span = fraction * 360 - 30 * std::floor(fraction * 360 / 30 - 1e-9);
        // Qt stores a quadratic curve as a cubic, whose second control point lies two thirds of
        // the way from the end to the quadratic one. Multiplying by 1.5 undoes that.
        const QPointF c2 = path.elementAt(path.elementCount() - 2);  // end + 2/3 (control - end)
        const QPointF control = end + (c2 - end) * 1.5;
        // The small term in the span's floor makes a whole last segment count as 30 degrees, not
        // 0: for 90 degrees, 90 - 30 * 2. Whole segments are expected to use 0.268, a rounded
        // tan(15 degrees). At radius 25 the exact tangent would be over 0.001 away, beyond the
        // limit below.
        const double back = (std::abs(span - 30) < 1e-9) ? r * 0.268 : r * std::tan(span * M_PI / 360);
        const QPointF expected = end - QPointF(std::cos(a), std::sin(a)) * back;
        QVERIFY2(QLineF(control, expected).length() < 1e-6,
                 qPrintable(QStringLiteral("%1,%2").arg(control.x()).arg(control.y())));
    }

    // NaN needs its own case, as it compares false with everything and would slip past a plain
    // "not above zero" test.
    void noSectorForZero()
    {
        QVERIFY(GraphicManager::chartSectorPath(25, 0).isEmpty());
        QVERIFY(GraphicManager::chartSectorPath(25, -0.5).isEmpty());
        QVERIFY(GraphicManager::chartSectorPath(25, std::nan("")).isEmpty());
    }

    void chartPixels()
    {
        const QColor blue(0x00, 0xCE, 0xFF);
        const QImage zero = chartImage(25, 0);
        QCOMPARE(chartPixel(zero, 45, 12).rgb(), QColor(Qt::white).rgb());
        // The wider tolerance allows for an edge pixel blended with its surroundings.
        QVERIFY(near(chartPixel(zero, 200, 25), blue, 60));                 // the outline
        QCOMPARE(chartPixel(zero, 45, 29).rgb(), QColor(Qt::black).rgb());  // outside: nothing drawn

        const QImage quarter = chartImage(25, 0.25);
        QVERIFY(near(chartPixel(quarter, 45, 12), blue));
        QCOMPARE(chartPixel(quarter, 135, 12).rgb(), QColor(Qt::white).rgb());
        QCOMPARE(chartPixel(quarter, 315, 12).rgb(), QColor(Qt::white).rgb());

        // Three quarters reach 270 degrees clockwise, so 200 is filled and 315 is not.
        const QImage red = chartImage(25, 0.75, 0xF4052E);
        QVERIFY(near(chartPixel(red, 200, 12), QColor(0xF4, 0x05, 0x2E)));
        QCOMPARE(chartPixel(red, 315, 12).rgb(), QColor(Qt::white).rgb());

        // The samples at 10 and 350 degrees show that the full sector closes on both sides of 12
        // o'clock.
        const QImage full = chartImage(25, 1.0, 0x33C04D);
        for (double deg : {10.0, 100.0, 190.0, 280.0, 350.0})
            QVERIFY(near(chartPixel(full, deg, 15), QColor(0x33, 0xC0, 0x4D)));
    }

    void pictureToLookAt()
    {
        ScreenManager::init(1920, 1080, 960, 640);
        const double s = ScreenManager::scale();
        QImage sheet(700, 260, QImage::Format_ARGB32);
        sheet.fill(QColor(0xEE, 0xEE, 0xEE));
        QPainter p(&sheet);
        p.drawPixmap(10, 10, GraphicManager::getClassBackgroundBitmap(250 * s, 90));
        p.drawPixmap(600, 10, GraphicManager::pullUpMenuBitmap());
        // Chart centres are 120 apart and the scaled radius is about 42, so neighbours do not
        // touch.
        int x = 60;
        for (auto [f, c] : {std::pair{0.0, 0x00CEFFu}, {0.25, 0xF4052Eu}, {0.3, 0xFF9900u}, {0.8, 0x33C04Du}, {1.0, 0x00CEFFu}}) {
            p.drawPicture(QPointF(x, 190), GraphicManager::drawChart(25 * s, f, c));
            x += 120;
        }
        p.end();
        // At the phone's scale as well: the tab, the handle's first dot, each chart's sector
        // just after 12 o'clock (the empty chart stays white there).
        QVERIFY(near(at(sheet, 10 + 100, 10 + 45), kTab));
        QVERIFY(near(at(sheet, 600 + int(16 * s), 10 + int(16 * s)), QColor(77, 77, 77), 6));
        x = 60;
        // Must stay in step with the list drawn above. Only the first colour differs: the empty
        // chart shows its white disc.
        for (auto [f, c] : {std::pair{0.0, 0xFFFFFFu}, {0.25, 0xF4052Eu}, {0.3, 0xFF9900u}, {0.8, 0x33C04Du}, {1.0, 0x00CEFFu}}) {
            // Ten degrees lies inside even the smallest sector drawn, the quarter.
            const double a = 10 * M_PI / 180, d = 15 * s;
            QVERIFY2(near(at(sheet, int(x + d * std::sin(a)), int(190 - d * std::cos(a))), QColor::fromRgb(c)),
                     qPrintable(QString::number(f)));
            x += 120;
        }
        // Saved last, so a failed check above leaves no new picture.
        QVERIFY(sheet.save(testOutputFolder() + QStringLiteral("/graphic_manager.png")));
    }
};

// The class has Q_OBJECT in a .cpp file, so its moc output has to be included here, after the
// class.
LINTRA_TEST_MAIN(TestGraphicManager)
#include "TestGraphicManager.moc"
