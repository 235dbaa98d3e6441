#pragma once

#include "animation/SwfLimits.h"
#include "animation/SwfMovie.h"

#include <QByteArray>
#include <QString>

#include <memory>

namespace anim {

// Reads a compiled animation file (compressed with zlib or not) into a Movie: shapes with
// solid, gradient and bitmap fills and lines, JPEG and lossless bitmaps, sprites with their
// own timelines, placements, labels and frames. Sounds, morphs, text and scripts are skipped.
// Any malformed file, or one beyond the limits, is refused with the reason.
struct ReadResult {
    std::shared_ptr<const Movie> movie;
    QString reason;
    explicit operator bool() const { return bool(movie); }
};

ReadResult readMovie(const QByteArray& file, const Limits& limits = defaultLimits());

}  // namespace anim
