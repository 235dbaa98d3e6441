/*
 * Swaps the held button inside a zero-margin layout and keeps an enabled flag that outlives each
 * swap, dimming through an opacity effect.
 */
#include "view/ui/custom/buttons/ButtonIcon.h"

#include "view/ui/custom/buttons/SpriteButton.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>

ButtonIcon::ButtonIcon(SpriteButton* icon, QWidget* parent) : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setIcon(icon);
}

void ButtonIcon::setIcon(SpriteButton* icon)
{
    if (icon == icon_)
        return;
    // Deleting the widget also takes it out of the layout.
    delete icon_;
    icon_ = icon;
    if (icon_) {
        layout()->addWidget(icon_);
        // A new icon takes over the holder's present state, so one set while disabled takes no
        // taps.
        icon_->setEnabled(enabled_);
        icon_->show();
    }
    updateGeometry();
}

void ButtonIcon::setEnabled(bool enabled)
{
    enabled_ = enabled;
    if (icon_)
        icon_->setEnabled(enabled);
    if (enabled) {
        setGraphicsEffect(nullptr);  // deletes the effect
        // Cleared because opacity() and the next disabling test this pointer.
        effect_ = nullptr;
    } else if (!effect_) {
        effect_ = new QGraphicsOpacityEffect(this);
        effect_->setOpacity(0.6);
        setGraphicsEffect(effect_);
    }
}

double ButtonIcon::opacity() const { return effect_ ? effect_->opacity() : 1.0; }
