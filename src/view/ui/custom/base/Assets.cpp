#include "view/ui/custom/base/Assets.h"

#include "core/graphics/UIAtlas.h"
#include "core/util/ScreenManager.h"
#include "view/ui/custom/buttons/SpriteButton.h"

#include <QHash>
#include <QPainter>
#include <QPair>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {
// The symbol's own opacity is part of how it looks: bake it into the picture.
QPixmap withOpacity(const SpriteBitmap& b)
{
    if (b.isNull() || b.opacity() >= 1.0)
        return b.pixmap();
    QPixmap out(b.pixmap().size());
    out.fill(Qt::transparent);
    QPainter p(&out);
    p.setOpacity(b.opacity());
    p.drawPixmap(0, 0, b.pixmap());
    return out;
}

// The symbols already drawn from the sheet, by name and scale: drawing one is dear (fifty
// list rows each ask for the same delete button), a copy of a QPixmap is not. A new sheet
// starts the cache again.
QPixmap drawnFromSheet(const QString& name, double scale)
{
    struct Cache {
        const AssetSheet* sheet = nullptr;
        QHash<QPair<QString, double>, QPixmap> drawn;
    };
    // Never freed: no pixmap may be destroyed after the application that made it.
    static auto* const cache = new Cache;
    const AssetSheet* sheet = UIAtlas::assetBase().sheet();
    if (!sheet) {
        UIAtlas::assetBase().getAsset(name, scale);  // logs that the sheet is not loaded
        return {};
    }
    if (cache->sheet != sheet) {
        cache->drawn.clear();
        cache->sheet = sheet;
    }
    const QPair<QString, double> key(name, scale == 1.0 ? ScreenManager::scale() : scale);
    const auto found = cache->drawn.constFind(key);
    if (found != cache->drawn.constEnd())
        return *found;
    const std::optional<SpriteBitmap> b = UIAtlas::assetBase().getAsset(name, scale);
    QPixmap out = b ? withOpacity(*b) : QPixmap();
    // A missing symbol is not kept: each asking logs what is missing, as before.
    if (!out.isNull())
        cache->drawn.insert(key, out);
    return out;
}

Assets::Provider& provider()
{
    static Assets::Provider p;
    return p;
}
}  // namespace

namespace Assets {

QPixmap bitmap(const QString& name, double scale)
{
    if (provider())
        return provider()(name, scale == 1.0 ? ScreenManager::scale() : scale);
    return drawnFromSheet(name, scale);
}

QPixmap bitmapWithin(const QString& name, double scale, const QSizeF& box)
{
    const double wanted = scale == 1.0 ? ScreenManager::scale() : scale;
    if (box.isEmpty())
        return {};  // nothing fits
    // Half a pixel over the box's whole pixels: the picture's size, cut to whole pixels, is then
    // the box's and not one short of it from rounding.
    const auto fitting = [&box, wanted](const QSizeF& at) {
        if (at.isEmpty() || wanted <= 0)
            return wanted;
        return std::min({wanted, (std::floor(box.width()) + 0.5) / at.width(), (std::floor(box.height()) + 0.5) / at.height()});
    };
    if (provider()) {
        const QPixmap full = provider()(name, wanted);
        const double fit = wanted > 0 ? fitting(QSizeF(full.size()) / wanted) : wanted;
        return fit == wanted ? full : provider()(name, fit);
    }
    const AssetSheet* sheet = UIAtlas::assetBase().sheet();
    const AssetSymbol* symbol = sheet ? sheet->symbol(name) : nullptr;
    if (!symbol)
        return bitmap(name, scale);  // says what is missing
    // Drawn here: a fitted scale of exactly 1 is meant as it is, not as the screen scale.
    return withOpacity(SpriteBitmap(symbol, fitting(symbol->size)));
}

SpriteButton* button(const QString& name, double scale, QWidget* parent)
{
    const QPixmap up = bitmap(name + QStringLiteral("_up"), scale);
    if (up.isNull())
        return nullptr;
    auto* b = new SpriteButton(up, bitmap(name + QStringLiteral("_down"), scale), parent);
    b->setSheetSymbol(name, scale);
    return b;
}

void setProvider(Provider p) { provider() = std::move(p); }

}  // namespace Assets
