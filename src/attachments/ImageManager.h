#pragma once

#include <QImage>
#include <QMap>
#include <QString>

#include <optional>

// What the EXIF reader found in a picture file: the tags of its primary image directory by
// name (values as libexif writes them) and the Orientation value when the tag is there.
struct ExifTags {
    QMap<QString, QString> primary;
    std::optional<unsigned> orientation;
};

// The orientation of a picture file's bytes: 1 to 8 as the EXIF tag says, 0 for an EXIF block
// without the tag or with a number outside 1 to 8, 9 for bytes without an EXIF
// block (not a JPEG, or a JPEG without one). tags is set unless the value is 9. problem
// names what was wrong with an EXIF block that could not be read whole (the value is then 0).
struct ImageOrientation {
    unsigned value = NO_EXIF;
    std::optional<ExifTags> tags;
    QString problem;

    static constexpr unsigned NO_TAG = 0;
    static constexpr unsigned NO_EXIF = 9;
};

// A picture file turned upright (ImageManager::uprightCopy): the file to attach (the given
// one when nothing needed turning), or why there is none.
struct UprightResult {
    std::optional<QString> path;
    bool turned = false;  // path is a new file in the temporary folder
    QString error;
};

// Stateless operations on pictures: EXIF orientation, the upright redraw, fitting into a
// box and the Base64 text of a PNG. Every operation returns a new object.
namespace ImageManager {

ImageOrientation getImageOrientation(const QByteArray& bytes);

// The picture drawn upright for the orientation of the tags (a missing tag counts as 0):
// 3 turned half round, 6 a quarter clockwise, 8 a quarter counter-clockwise, and the
// mirrored forms 2, 4, 5 and 7 mirrored back as well; any other value unchanged. Pixels map
// one to one (no smoothing).
QImage getEyeOrientedBitmap(const QImage& picture, const ExifTags& tags);
QImage orientedBitmap(const QImage& picture, unsigned orientation);
// The turn the orientation asks for in degrees: 0 for 1, 180 for 3, 90 for 6, -90 for 8;
// 0 for a missing tag and any other value.
int getEyeOrientedAngle(const ExifTags& tags);

// The picture fitted into a w x h box (the smaller factor of the two sides, enlarging small
// pictures too) on an opaque white canvas, drawn with smoothing; each side at least one
// pixel. A null picture or an empty box gives a null picture.
QImage resizeBitmap(const QImage& picture, double boxWidth, double boxHeight);

// The PNG of the pixels as Base64 text, broken by a line feed after every 76 characters.
QString bitmapDataToString(const QImage& picture);

// The file to attach for a picked picture file: when its EXIF orientation asks for a turn
// (neither 9 nor 1), a new JPEG drawn upright in the temporary folder (".tmp" of the product
// folder) under a name no other file has; otherwise the file itself. A file that is missing,
// empty or cannot be decoded gives the reason instead.
UprightResult uprightCopy(const QString& path);

}  // namespace ImageManager
