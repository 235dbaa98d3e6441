#pragma once

#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QString>

// Draws a scene's rectangle onto white, one pixel per unit.
inline QImage renderScene(QGraphicsScene& scene, const QRectF& area)
{
    QImage image(area.size().toSize(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    scene.render(&painter, QRectF(QPointF(0, 0), area.size()), area);
    return image;
}

// Whether a pixel is near a colour, channel by channel (anti-aliasing, JPEG).
inline bool near(const QColor& got, const QColor& want, int tolerance = 24)
{
    return qAbs(got.red() - want.red()) <= tolerance && qAbs(got.green() - want.green()) <= tolerance
        && qAbs(got.blue() - want.blue()) <= tolerance;
}

// Saves an image under the test output folder, for looking at.
inline void saveOutput(const QImage& image, const QString& name)
{
    const QByteArray dir = qgetenv("LINTRA_TEST_OUTPUT");
    const QString folder = dir.isEmpty() ? QStringLiteral("test-output") : QString::fromLocal8Bit(dir);
    QDir().mkpath(folder);
    image.save(folder + QLatin1Char('/') + name);
}
