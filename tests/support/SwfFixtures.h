#pragma once

#include <QByteArray>

// Animation files the tests share, written with SwfWriter.
namespace swfw {

// 100 x 100 at 10 frames a second, five frames labelled "anim" (1), "middle" (3) and
// "stop" (5): frame 1 a red 40 x 40 box "box" at the top left; frame 2 the box moved to
// x 60; frame 3 adds the sprite "inner" (id 10, labels "anim" and "stop", a red 10 x 10 box)
// at (0, 60) and a black-to-white gradient band (0, 80)-(100, 100); frame 4 removes the box
// and adds a blue lens "lens" around (70, 70) and a 20 x 20 bitmap-filled square at (80, 10),
// green on its left half and yellow on its right.
QByteArray labelledAnimation(int version = 10, bool compressed = false);

// frames frames, label "anim" on frame 1 and `endLabel` ("stop" or "outline") on endFrame.
QByteArray endLabelAnimation(const char* endLabel, int endFrame, int frames);

// shapes rectangles of varied colours moving over frames frames.
QByteArray manyShapes(int shapes, int frames);

}  // namespace swfw
