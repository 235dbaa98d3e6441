#include "players/Spinner.h"

#include <QPainter>

namespace orvu {

Spinner::Spinner(const QColor& colour, QGraphicsItem* parent) : QGraphicsObject(parent), colour_(colour)
{
    timer_.setInterval(TICK_MS);
    connect(&timer_, &QTimer::timeout, this, &Spinner::advance);
}

void Spinner::playAnim()
{
    if (!cleaned_)
        timer_.start();
}

void Spinner::stopAnim() { timer_.stop(); }

void Spinner::cleanAnim()
{
    timer_.stop();
    cleaned_ = true;
    update();
}

void Spinner::advance()
{
    phase_ = (phase_ + 30) % 360;
    update();
}

void Spinner::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    if (cleaned_)
        return;
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    static const QPointF spoke[] = {{-1, -12}, {2, -12}, {1, -5}, {0, -5}};
    for (int i = 1; i <= 12; ++i) {
        painter->save();
        painter->rotate(phase_ + 30 * i);
        QColor c = colour_;
        c.setAlphaF(i / 12.0);
        painter->setBrush(c);
        painter->drawPolygon(spoke, 4);
        painter->restore();
    }
}

}  // namespace orvu
