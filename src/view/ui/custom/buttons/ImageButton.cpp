#include "view/ui/custom/buttons/ImageButton.h"

#include "core/util/ScreenManager.h"
#include "view/ui/custom/base/Assets.h"

#include <QEvent>

#include <algorithm>

ImageButton::ImageButton(const QString& iconName, QWidget* parent)
    : SkinnedButton(std::make_unique<FlatIconSkin>(), parent), iconName_(iconName)
{
    const QSize natural = Assets::bitmap(iconName).size();
    const int side = std::max(natural.width(), natural.height());
    const double fit = side > MARK_SIDE ? ICON_SIDE / side : 1.0;
    setIconPixmap(Assets::bitmap(iconName, ScreenManager::scale() * fit));
    setAccessibleName(iconName);
}

BackButton::BackButton(QWidget* parent) : ImageButton(QStringLiteral("Back"), parent) {}

SaveButton::SaveButton(QWidget* parent) : ImageButton(QStringLiteral("Tick"), parent) {}

LinkButton::LinkButton(const QString& label, QWidget* parent)
    : SkinnedButton(std::make_unique<LinkButtonSkin>(), parent)
{
    setText(label);
    updateCursor();
}

void LinkButton::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::EnabledChange)
        updateCursor();
    SkinnedButton::changeEvent(e);
}

void LinkButton::updateCursor()
{
    if (isEnabled())
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
}
