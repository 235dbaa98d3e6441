#pragma once

#include <QtGlobal>

namespace anim {

// Bounds on what one animation file may make us hold or do; anything beyond is a load error.
struct Limits {
    qsizetype maxFileBytes = 32 * 1024 * 1024;      // as downloaded
    qsizetype maxInflatedBytes = 64 * 1024 * 1024;  // a compressed body once inflated
    qsizetype maxBitmapPixels = 4096 * 4096;        // one bitmap, width x height
    qsizetype maxTotalPixels = 64 * 1024 * 1024;    // all bitmaps of a file together
    int maxSpriteNesting = 24;                      // sprites placed inside sprites
    int maxFrames = 16000;                          // one timeline
    int maxTags = 500000;                           // one file, sprites' tags included
    int maxShapeRecords = 200000;                   // one shape
    int maxTotalShapeRecords = 1000000;             // all shapes of a file together
    // Objects one file can make on the scene: every placement of a character on every
    // timeline, a placed sprite counting with all it places in turn. It bounds both what a
    // clip holds and what it builds again when it goes back to its first frame.
    int maxInstances = 100000;
    int maxStyles = 65535;  // fill or line styles of one shape
    int maxGradientStops = 15;
};

inline const Limits& defaultLimits()
{
    static const Limits limits;
    return limits;
}

}  // namespace anim
