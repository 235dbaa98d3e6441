#pragma once

#include <QByteArray>
#include <QColor>
#include <QSize>
#include <QString>

// Small files for tests, written on the spot.

// Writes the bytes, making the missing folders; false when it cannot.
bool writeBytes(const QString& path, const QByteArray& bytes);
// The whole file; empty when it cannot be read.
QByteArray readBytes(const QString& path);
// A picture of one colour encoded in `format` ("PNG", "JPG", "BMP").
QByteArray encodedPicture(const QSize& size, const char* format, const QColor& colour = Qt::blue);
// The permission bits of a file or folder (0755, 0600...), links not followed; -1 when it
// cannot be read.
int fileMode(const QString& path);
// What the app's log file holds so far.
QString logFileText();

// An uncompressed YUV4MPEG2 clip (4:2:0) of `frames` frames of one colour (Y, Cb, Cr);
// Qt Multimedia's FFmpeg backend reads it by its content, whatever the file is called.
bool writeY4mClip(const QString& path, int width, int height, int frames, unsigned char y, unsigned char cb, unsigned char cr);
