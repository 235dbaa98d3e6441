#include "view/ui/custom/base/Assets.h"

#include "core/util/ScreenManager.h"
#include "view/ui/custom/buttons/SpriteButton.h"

namespace {
Assets::Provider& provider()
{
    static Assets::Provider p;
    return p;
}
}

namespace Assets {

QPixmap bitmap(const QString& name, double scale)
{
    if (scale == 1.0)
        scale = ScreenManager::scale();
    if (provider())
        return provider()(name, scale);
    return {};
}

SpriteButton* button(const QString& name, double scale, QWidget* parent)
{
    const QPixmap up = bitmap(name + QStringLiteral("_up"), scale);
    if (up.isNull())
        return nullptr;
    return new SpriteButton(up, bitmap(name + QStringLiteral("_down"), scale), parent);
}

void setProvider(Provider p) { provider() = std::move(p); }

}  // namespace Assets
