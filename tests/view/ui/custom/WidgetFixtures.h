#pragma once

// Shared set-up of the widget toolkit's tests: the shipped message texts, the screen scale
// and the graphics sheet.

#include "core/config/AppConfig.h"
#include "core/util/ScreenManager.h"
#include "support/Sandbox.h"
#include "core/graphics/UIAtlas.h"
#include "view/ui/custom/base/Assets.h"

#include <QPainter>
#include <QPixmap>
#include <QTest>

namespace WidgetFixtures {

// The scale of a phone of that portrait size against the 640 x 960 design.
inline void setScreen(int width, int height) { ScreenManager::init(height, width, 960, 640); }

// Loads the shipped configuration and message texts into a fresh application folder.
inline bool loadTexts(Sandbox& box)
{
    box.makeApplicationFolder();
    return AppConfig::loadNow().ok;
}

// The app's graphics sheet (the copy built into the program).
inline bool loadSheet() { return UIAtlas::assetBase().isLoaded() || UIAtlas::assetBase().loadSheetNow(UIAtlas::SHEET_NAME); }

// Drawn stand-ins for sheet symbols: 60 x 60 design units (down states 48 x 48), a filled
// rounded square with the symbol's first letter, so pictures show where each symbol sits.
inline QPixmap drawnSymbol(const QString& name, double scale)
{
    const bool down = name.endsWith(QLatin1String("_down"));
    const bool logo = name.endsWith(QLatin1String("_logo"));
    const double design = down ? 48 : (logo ? 80 : 60);
    const int side = int(design * scale);
    QPixmap pm(side, side);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(down ? QColor(0x0A6E8C) : (logo ? QColor(0xFFB000) : QColor(0x1E90B4)));
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(0, 0, side, side), side * 0.2, side * 0.2);
    p.setPen(Qt::white);
    QFont f;
    f.setPixelSize(std::max(1, side / 2));
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRect(0, 0, side, side), Qt::AlignCenter, name.left(1));
    return pm;
}

inline void useDrawnSymbols() { Assets::setProvider(drawnSymbol); }

// --- What a picture shows ---

// Where `part` lies in a picture of `root` (one of its ancestors).
inline QRect areaOf(QWidget* root, QWidget* part) { return QRect(part->mapTo(root, QPoint(0, 0)), part->size()); }

inline bool near(const QColor& a, const QColor& b, int tolerance = 16)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance &&
           qAbs(a.blue() - b.blue()) <= tolerance;
}

// Pixels of the area (cut to the picture) for which `test` holds.
template <class Test>
int countPixels(const QImage& img, const QRect& area, Test test)
{
    int n = 0;
    const QRect r = area.intersected(img.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (test(x, y))
                ++n;
    return n;
}

// Pixels of exactly this colour (alpha ignored).
inline int countColour(const QImage& img, const QRect& area, QRgb colour)
{
    return countPixels(img, area, [&](int x, int y) { return (img.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF); });
}

// Pixels that are clearly not the colour `from`: something is drawn there.
inline int drawnOver(const QImage& img, const QRect& area, const QColor& from)
{
    return countPixels(img, area, [&](int x, int y) { return !near(img.pixelColor(x, y), from, 40); });
}

// Pixels that differ between two pictures of the same window.
inline int changed(const QImage& before, const QImage& after, const QRect& area)
{
    return countPixels(before, area.intersected(after.rect()),
                       [&](int x, int y) { return before.pixel(x, y) != after.pixel(x, y); });
}

// The widget as it is drawn now, after pending layout and paint work.
inline QImage picture(QWidget* w)
{
    QCoreApplication::processEvents();
    return w->grab().toImage();
}

}  // namespace WidgetFixtures
