#pragma once

#include <QByteArray>
#include <QImage>

#include <optional>

namespace orvu {

// A picture file's bytes decoded, or nothing when they are not a picture or the picture is
// larger than the animation files' bitmap bound.
std::optional<QImage> decodePicture(const QByteArray& bytes);

}  // namespace orvu
