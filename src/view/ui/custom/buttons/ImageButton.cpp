#include "view/ui/custom/buttons/ImageButton.h"

#include "core/util/ScreenManager.h"
#include "view/ui/custom/base/Assets.h"

#include <QEvent>

#include <algorithm>
#include <cmath>

ImageButton::ImageButton(const QString& iconName, QWidget* parent)
    : SkinnedButton(std::make_unique<FlatIconSkin>(), parent), iconName_(iconName)
{
    rescale();
    setAccessibleName(iconName);
}

void ImageButton::rescale()
{
    // The sheet draws at the screen scale when asked for 1.0: the symbol's design side is its
    // size at that scale over the scale, and a fitted scale of exactly 1.0 is asked as the
    // next number above it.
    const double scale = ScreenManager::scale();
    const QSize shown = Assets::bitmap(iconName_).size();
    const double side = std::max(shown.width(), shown.height()) / scale;
    double fitted = side > MARK_SIDE + 0.5 ? scale * ICON_SIDE / side : scale;
    if (fitted == 1.0 && scale != 1.0)
        fitted = std::nextafter(1.0, 2.0);
    setIconPixmap(Assets::bitmap(iconName_, fitted));
}

BackButton::BackButton(QWidget* parent) : ImageButton(QStringLiteral("Back"), parent) {}

SaveButton::SaveButton(QWidget* parent) : ImageButton(QStringLiteral("Tick"), parent) {}

LinkButton::LinkButton(const QString& label, QWidget* parent) : SkinnedButton(std::make_unique<LinkButtonSkin>(), parent)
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
