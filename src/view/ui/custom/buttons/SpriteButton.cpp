#include "view/ui/custom/buttons/SpriteButton.h"

#include <QPainter>

SpriteButton::SpriteButton(const QPixmap& up, const QPixmap& down, QWidget* parent)
    : QAbstractButton(parent), up_(up), down_(down)
{
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_NoSystemBackground);
    setFixedSize(sizeHint());
}

QSize SpriteButton::sizeHint() const
{
    return up_.isNull() ? QSize(0, 0) : up_.size() / up_.devicePixelRatio();
}

const QPixmap& SpriteButton::shownState() const
{
    return isDown() && !down_.isNull() ? down_ : up_;
}

QPoint SpriteButton::shownOffset() const
{
    const QPixmap& p = shownState();
    const QSize s = p.size() / p.devicePixelRatio();
    return QPoint((width() - s.width()) / 2, (height() - s.height()) / 2);
}

void SpriteButton::paintEvent(QPaintEvent*)
{
    const QPixmap& p = shownState();
    if (p.isNull())
        return;
    QPainter painter(this);
    painter.drawPixmap(shownOffset(), p);
}
