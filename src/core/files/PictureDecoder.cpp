/*
 * Reads pictures from disk, shrinking while decoding where a box asks for it, and scales pictures
 * already in memory. Both ways keep the shape and give at least one pixel each way.
 */
#include "core/files/PictureDecoder.h"

#include <QFileInfo>
#include <QImageReader>

#include <cmath>

PictureDecoder::Result PictureDecoder::decode(const QString& path, const QSize& box)
{
    if (!QFileInfo(path).isFile()) {
        Result missing;
        missing.error = QStringLiteral("The file is not there.");
        missing.missing = true;
        return missing;
    }
    QImageReader reader(path);
    if (box.isValid()) {
        const QSize full = reader.size();
        // A 4000x3000 picture in an 800x800 box is read at 800x600. A very flat one, 10000x2 in
        // 100x100, would come to a height of 0, which expandedTo lifts to 1.
        if (full.isValid() && (full.width() > box.width() || full.height() > box.height()))
            reader.setScaledSize(full.scaled(box, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
    }
    Result result;
    result.picture = reader.read();
    if (result.picture.isNull())
        result.error = reader.errorString().isEmpty() ? QStringLiteral("The picture cannot be read.") : reader.errorString();
    return result;
}

QImage PictureDecoder::resizeToFit(const QImage& picture, int width, int height)
{
    if (picture.isNull() || width <= 0 || height <= 0)
        return {};
    const double boxRatio = double(height) / width;
    const double pictureRatio = double(picture.height()) / picture.width();
    // For a 400x300 picture in a 100x200 box, 2 > 0.75, so the width decides: the factor is 0.25
    // and the result 100x75.
    const double factor = boxRatio > pictureRatio ? double(width) / picture.width() : double(height) / picture.height();
    const int w = std::max(1, int(std::lround(picture.width() * factor)));
    const int h = std::max(1, int(std::lround(picture.height() * factor)));
    return picture.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}
