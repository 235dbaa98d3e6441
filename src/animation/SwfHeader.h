#pragma once

#include "animation/SwfLimits.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace anim {

// The fixed header of a compiled animation file and where its records start.
struct HeaderInfo {
    char signature = 0;  // 'F' uncompressed, 'C' zlib, 'Z' another compression
    int version = 0;
    quint32 storedLength = 0;
    int rectBits = 0;    // N, bits per frame-rectangle coordinate
    int rectBytes = 0;   // R
    int bodyOffset = 0;  // 12 + R
};

// The rectangle's size from its first byte: R = ceil((5 + 4N) / 8) with N its top five bits.
int frameRectBytes(quint8 firstByte);

// Inflates a zlib stream, refusing one that inflates beyond `limit` bytes or does not end.
struct Inflated {
    std::optional<QByteArray> bytes;
    QString reason;
};
Inflated inflateBounded(const QByteArray& zlibStream, qsizetype limit);

// The file with its body inflated (a 'C' file becomes 'F'); 'F' files come back unchanged.
// A body compressed any other way, a broken stream, or one too large, is refused.
struct Expanded {
    std::optional<QByteArray> bytes;
    QString reason;
};
Expanded expand(const QByteArray& file, const Limits& limits = defaultLimits());

// The rewrite that makes an older file load as a clip of the current script version: the
// body inflated, the version raised to 9, and the file-attributes record present with its
// current-script flag set. `walkRanOut` tells that the record search ran past the data (and
// so a record was inserted); `inserted` that a record was inserted at all.
struct Rewritten {
    std::optional<QByteArray> bytes;
    QString reason;  // why the file could not be rewritten
    bool inserted = false;
    bool walkRanOut = false;
};
Rewritten rewriteHeader(const QByteArray& file, const Limits& limits = defaultLimits());

// The header fields of an uncompressed (or already expanded) file; nullopt when the file is
// too short for them.
std::optional<HeaderInfo> readHeader(const QByteArray& file);

}  // namespace anim
