/*
 * Decodes one plain BMP variant straight from its bytes into an RGB32 image. The path overload
 * loads the whole file and hands it on. The byte overload checks signature, header and size in
 * turn before it touches a pixel, because the copy loop has no bounds checks of its own.
 */
#include "core/files/BmpReader.h"

#include <QFile>
#include <QtEndian>

namespace {
constexpr qint64 FILE_HEADER = 14;
constexpr qint64 INFO_HEADER = 40;  // BITMAPINFOHEADER and its later extensions

BmpReader::Result damaged(const QString& why) { return {BmpReader::Outcome::Damaged, QImage(), why}; }
}

BmpReader::Result BmpReader::read(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return damaged(file.errorString());
    return read(file.readAll());
}

BmpReader::Result BmpReader::read(const QByteArray& bytes)
{
    const auto* b = reinterpret_cast<const uchar*>(bytes.constData());
    const qint64 size = bytes.size();
    if (size < 2 || b[0] != 'B' || b[1] != 'M')
        return {Outcome::OtherVariant, QImage(), QString()};
    if (size < FILE_HEADER + INFO_HEADER)
        return damaged(QStringLiteral("The BMP file is shorter than its header."));

    const qint64 offset = qFromLittleEndian<quint32>(b + 10);
    const qint64 infoSize = qFromLittleEndian<quint32>(b + 14);
    const qint64 width = qFromLittleEndian<qint32>(b + 18);
    const qint64 height = qFromLittleEndian<qint32>(b + 22);
    const int bitsPerPixel = qFromLittleEndian<quint16>(b + 28);
    const quint32 compression = qFromLittleEndian<quint32>(b + 30);
    // A negative height means rows stored top-down, so it is left to Qt like other depths and
    // compressions, before the damage checks below.
    if (infoSize < INFO_HEADER || bitsPerPixel != 24 || compression != 0 || height < 0)
        return {Outcome::OtherVariant, QImage(), QString()};
    if (width <= 0 || height == 0)
        return damaged(QStringLiteral("The BMP header gives no picture size."));

    // Rows of 3 bytes per pixel, each followed by (width mod 4) bytes of fill.
    const qint64 rowBytes = width * 3 + width % 4;
    // Dividing by height bounds the rows without a large product: a 5 by 2 picture needs 5 * 3 + 1
    // = 16 bytes a row, so 31 bytes after offset are too few.
    if (offset < FILE_HEADER + infoSize || offset > size || rowBytes > (size - offset) / height)
        return damaged(QStringLiteral("The BMP file is shorter than its header says."));

    QImage picture(int(width), int(height), QImage::Format_RGB32);
    if (picture.isNull())
        return damaged(QStringLiteral("The BMP picture is too large."));
    const uchar* row = b + offset;
    for (qint64 r = 0; r < height; ++r, row += rowBytes) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(int(height - 1 - r)));
        const uchar* p = row;
        for (qint64 x = 0; x < width; ++x, p += 3)
            line[x] = qRgb(p[2], p[1], p[0]);
    }
    return {Outcome::Read, picture, QString()};
}
