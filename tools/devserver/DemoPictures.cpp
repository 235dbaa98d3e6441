/*
 * Draws a round portrait as PNG bytes: a disc whose hue comes from the seed's hash, with up to two
 * initials on it. The same seed gives the same colour, whatever the label.
 */
#include "DemoPictures.h"

#include <QBuffer>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QStringList>

namespace DemoPictures {

QByteArray portrait(const QString& seed, const QString& label, int size)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);  // a round portrait: the row's own colour shows around it
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const int hue = int(qHash(seed) % 360);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromHsv(hue, 140, 220));
    p.drawEllipse(QRectF(4, 4, size - 8, size - 8));

    QString initials;
    // Takes the first letter of the first two words: "Amy Tan" gives AT, "amy" gives A, and an
    // empty label leaves the disc bare.
    for (const QString& word : label.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        initials += word.at(0).toUpper();
        if (initials.size() == 2)
            break;
    }
    QFont font;
    font.setPixelSize(size * 2 / 5);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(image.rect(), Qt::AlignCenter, initials);
    // Painting has to be finished before the image is encoded.
    p.end();

    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

}  // namespace DemoPictures
