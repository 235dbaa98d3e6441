/*
 * Draws a ring of fading spokes and turns it with a timer. Each tick moves the phase on and asks
 * for a repaint; the paint derives all spokes from phase, scale and colour. Playing can be stopped
 * and started again until cleanAnim, which is final.
 */
#include "view/ui/custom/busy/Spinner.h"

#include <QPainter>
#include <QPolygonF>
#include <QTimer>

#include <cmath>

Spinner::Spinner(quint32 colour, QWidget* parent) : QWidget(parent), colour_(colour), timer_(new QTimer(this))
{
    timer_->setInterval(STEP_MS);
    connect(timer_, &QTimer::timeout, this, &Spinner::tick);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setScale(1.0);
}

void Spinner::setScale(double scale)
{
    scale_ = scale > 0 ? scale : 1.0;
    // Rounded up so that the ring is not clipped: scale 1.1 gives 26.4, so 27 pixels.
    const int side = int(std::ceil(SIZE * scale_));
    setFixedSize(side, side);
    update();
}

void Spinner::playAnim()
{
    if (timer_)
        timer_->start();
}

void Spinner::stopAnim()
{
    if (timer_)
        timer_->stop();
}

void Spinner::cleanAnim()
{
    // The flag is needed besides the null timer, because tick can be called directly and paint
    // events still arrive; both return early on it.
    cleaned_ = true;
    delete timer_;
    timer_ = nullptr;
    update();
}

bool Spinner::isPlaying() const { return timer_ && timer_->isActive(); }

void Spinner::tick()
{
    if (cleaned_)
        return;
    // Wraps from 330 to 0, so twelve steps of 70 ms make a turn in about 840 ms.
    phase_ = (phase_ + 30) % 360;
    update();
}

void Spinner::paintEvent(QPaintEvent*)
{
    if (cleaned_)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.translate(width() / 2.0, height() / 2.0);
    p.scale(scale_, scale_);
    // A bar pointing up between radius 5 and 12, 3 pixels wide outside and 1 inside.
    static const QPolygonF spoke({QPointF(-1, -12), QPointF(2, -12), QPointF(1, -5), QPointF(0, -5)});
    const QColor base(QRgb(colour_ & 0xFFFFFFu));
    for (int k = 1; k <= 12; ++k) {
        p.save();
        // Spoke 12 is opaque and stands at the phase angle; spoke 1, at 1/12 opacity, is 30
        // degrees clockwise of it. The fading tail therefore trails behind the clockwise turn.
        p.rotate(k * 30 + phase_);
        QColor c = base;
        c.setAlphaF(float(k / 12.0));
        p.setBrush(c);
        p.drawPolygon(spoke);
        p.restore();
    }
}
