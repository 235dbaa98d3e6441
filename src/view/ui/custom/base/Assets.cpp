#include "view/ui/custom/base/Assets.h"

#include "core/graphics/UIAtlas.h"
#include "core/util/ScreenManager.h"
#include "view/ui/custom/buttons/SpriteButton.h"

#include <QPainter>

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
    const std::optional<SpriteBitmap> b = UIAtlas::assetBase().getAsset(name, scale);
    return b ? withOpacity(*b) : QPixmap();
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
