/*
 * Decodes a picture from memory, checking its stated size before decoding any pixels.
 */
#include "players/MediaFiles.h"

#include "animation/SwfLimits.h"

#include <QBuffer>
#include <QImageReader>

namespace orvu {

std::optional<QImage> decodePicture(const QByteArray& bytes)
{
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    // Widened before multiplying: 50000 by 50000 would overflow an int. A size the reader cannot
    // tell also gives nothing.
    if (!size.isValid() || qsizetype(size.width()) * size.height() > anim::defaultLimits().maxBitmapPixels)
        return std::nullopt;
    QImage image = reader.read();
    if (image.isNull())
        return std::nullopt;
    return image;
}

}  // namespace orvu
