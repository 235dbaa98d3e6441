#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QDir>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <QString>

// Pixel checks and output pictures of scenes, for the tests.

// A scene's rectangle drawn onto white, into an image of `size` (the rectangle's size by
// default, one pixel per unit).
inline QImage renderSceneArea(QGraphicsScene& scene, const QRectF& area, const QSize& size = {})
{
    QImage image(size.isValid() ? size : area.size().toSize(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    scene.render(&painter, QRectF(QPointF(0, 0), image.size()), area, Qt::IgnoreAspectRatio);
    return image;
}

// A plain picture of one colour as PNG bytes, for a test server to serve as a photo.
inline QByteArray pngOf(const QSize& size, const QColor& colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

// Whether a colour is near another, channel by channel (anti-aliasing, JPEG).
inline bool nearColour(const QColor& got, const QColor& want, int tolerance = 24)
{
    return qAbs(got.red() - want.red()) <= tolerance && qAbs(got.green() - want.green()) <= tolerance &&
           qAbs(got.blue() - want.blue()) <= tolerance;
}

// Saves an image under the test output folder, for looking at.
inline void saveTestOutput(const QImage& image, const QString& name)
{
    const QByteArray dir = qgetenv("LINTRA_TEST_OUTPUT");
    const QString folder = dir.isEmpty() ? QStringLiteral("test-output") : QString::fromLocal8Bit(dir);
    QDir().mkpath(folder);
    image.save(folder + QLatin1Char('/') + name);
}
