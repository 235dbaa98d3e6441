#include "core/graphics/GraphicManager.h"

#include "core/util/ScreenManager.h"

#include <QImage>
#include <QPainter>

#include <cmath>

namespace {
constexpr double kPi = 3.14159265358979323846;

// A point on the rim at `degrees` clockwise from 12 o'clock (y grows downwards).
QPointF rim(double radius, double degrees)
{
    const double a = degrees * kPi / 180.0;
    return QPointF(radius * std::sin(a), -radius * std::cos(a));
}
// The direction of travel (clockwise) at that point.
QPointF tangent(double degrees)
{
    const double a = degrees * kPi / 180.0;
    return QPointF(std::cos(a), std::sin(a));
}
}  // namespace

QPixmap GraphicManager::getClassBackgroundBitmap(double width, double height)
{
    const double arrow = 50 * ScreenManager::scale();
    QImage image(int(width + arrow), int(height), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x8599E0));
    // The rectangle and the arrow as one shape, so no seam shows where they meet.
    const QPointF shape[] = {QPointF(0, 0), QPointF(width, 0), QPointF(width + arrow, height / 2), QPointF(width, height),
                             QPointF(0, height)};
    p.drawPolygon(shape, 5);
    p.end();
    return QPixmap::fromImage(image);
}

QPixmap GraphicManager::pullUpMenuBitmap()
{
    const double s = ScreenManager::scale();
    const double r = 6 * s;
    const double m = 10 * s;
    QImage image(int(2 * r + 2 * m), int(8 * r + 2 * m), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0));
    p.setOpacity(0.7);
    for (double cy : {r + m, 4 * r + m, 7 * r + m})
        p.drawEllipse(QPointF(r + m, cy), r, r);
    p.end();
    return QPixmap::fromImage(image);
}

QPainterPath GraphicManager::chartSectorPath(double radius, double fraction)
{
    QPainterPath path;
    if (!(fraction > 0))
        return path;
    const double angle = 360 * std::min(fraction, 1.0);
    path.moveTo(0, 0);
    path.lineTo(rim(radius, 0));
    // Quadratic segments of 30 degrees, then the rest: each control point lies on the
    // tangent at the segment's end, moved back by radius * tan(span / 2) (0.268 for 30).
    const int whole = int(std::floor(angle / 30));
    for (int i = 1; i <= whole; ++i) {
        const double e = 30.0 * i;
        path.quadTo(rim(radius, e) - tangent(e) * (radius * 0.268), rim(radius, e));
    }
    const double rest = angle - 30.0 * whole;
    if (rest > 0) {
        const double e = angle;
        path.quadTo(rim(radius, e) - tangent(e) * (radius * std::tan(rest * kPi / 360.0)), rim(radius, e));
    }
    return path;
}

QPicture GraphicManager::drawChart(double radius, double fraction, unsigned colour)
{
    const QColor c(QRgb(colour & 0xFFFFFF));
    QPicture picture;
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(c, 2));
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(0, 0), radius, radius);
    const QPainterPath sector = chartSectorPath(radius, fraction);
    if (!sector.isEmpty()) {
        // Filled back to the centre; the outline runs along the starting radius and the arc.
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        p.drawPath(sector);
        p.setPen(QPen(c, 2));
        p.setBrush(Qt::NoBrush);
        p.drawPath(sector);
    }
    p.end();
    return picture;
}
