/*
 * Paints one symbol into an off-screen image and keeps it as a pixmap, which stays null when
 * nothing can be drawn.
 */
#include "core/graphics/SpriteBitmap.h"

#include "core/graphics/AssetBase.h"
#include "core/util/LogManager.h"

#include <QImage>
#include <QPainter>

SpriteBitmap::SpriteBitmap(const AssetSymbol* symbol, double scale)
{
    if (!symbol) {
        LogManager::log(QStringLiteral("SpriteBitmap: no symbol"));
        return;
    }
    name_ = symbol->name;
    opacity_ = symbol->opacity;
    // Cut to whole pixels; the drawing itself keeps the exact scale.
    const int w = int(symbol->size.width() * scale);
    const int h = int(symbol->size.height() * scale);
    // A 10 x 0.4 symbol at scale 2 gives 20 x 0 and stops here, its name and opacity already set.
    if (w <= 0 || h <= 0) {
        LogManager::log(QStringLiteral("SpriteBitmap: %1 at scale %2 has no pixels").arg(symbol->name).arg(scale));
        return;
    }
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    // A new QImage's pixels are uninitialised.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    symbol->paint(p, symbol->size * scale);
    // Painting must end before the image is moved from.
    p.end();
    pixmap_ = QPixmap::fromImage(std::move(image));
}
