#pragma once

#include <QString>

// Small media files for tests, written on the spot.
// An uncompressed YUV4MPEG2 clip (4:2:0) of `frames` frames of one colour (Y, Cb, Cr);
// Qt Multimedia's FFmpeg backend reads it by its content, whatever the file is called.
bool writeY4mClip(const QString& path, int width, int height, int frames, unsigned char y, unsigned char cb, unsigned char cr);
