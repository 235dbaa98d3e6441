#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QPoint>
#include <QtEndian>

#include <functional>
#include <optional>

// Small pictures for the orientation tests, made here so that each case shows its fault.
namespace exiffixtures {

inline const QColor TOP_LEFT = Qt::red;
inline const QColor TOP_RIGHT = Qt::green;
inline const QColor BOTTOM_LEFT = Qt::blue;
inline const QColor BOTTOM_RIGHT = Qt::yellow;

// An upright picture of four solid quarters.
inline QImage upright(int w = 32, int h = 24)
{
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixelColor(x, y, y < h / 2 ? (x < w / 2 ? TOP_LEFT : TOP_RIGHT) : (x < w / 2 ? BOTTOM_LEFT : BOTTOM_RIGHT));
    return image;
}

// The picture as a camera stores it for an EXIF orientation: where the stored row 0 and
// column 0 lie on the upright picture, as the EXIF standard defines the eight values.
inline QImage storedFor(const QImage& up, unsigned orientation)
{
    const int W = up.width();
    const int H = up.height();
    const bool swap = orientation >= 5 && orientation <= 8;
    const int sw = swap ? H : W;
    const int sh = swap ? W : H;
    const std::function<QPoint(int, int)> where[9] = {
        [](int x, int y) { return QPoint(x, y); },          [](int x, int y) { return QPoint(x, y); },
        [W](int x, int y) { return QPoint(W - 1 - x, y); }, [W, H](int x, int y) { return QPoint(W - 1 - x, H - 1 - y); },
        [H](int x, int y) { return QPoint(x, H - 1 - y); }, [](int x, int y) { return QPoint(y, x); },
        [W](int x, int y) { return QPoint(W - 1 - y, x); }, [W, H](int x, int y) { return QPoint(W - 1 - y, H - 1 - x); },
        [H](int x, int y) { return QPoint(y, H - 1 - x); },
    };
    QImage stored(sw, sh, QImage::Format_RGB32);
    for (int y = 0; y < sh; ++y)
        for (int x = 0; x < sw; ++x)
            stored.setPixelColor(x, y, up.pixelColor(where[orientation <= 8 ? orientation : 1](x, y)));
    return stored;
}

inline QByteArray encoded(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, 100);
    return bytes;
}

// An APP1 EXIF segment (little-endian TIFF) whose primary directory holds the Orientation
// tag with that value, or only a Make tag when there is none.
inline QByteArray exifSegment(std::optional<unsigned> orientation)
{
    QByteArray tiff("II*\0", 4);
    const auto u16 = [](QByteArray& b, quint16 v) { b.append(char(v & 0xFF)).append(char(v >> 8)); };
    const auto u32 = [&](QByteArray& b, quint32 v) {
        u16(b, quint16(v & 0xFFFF));
        u16(b, quint16(v >> 16));
    };
    u32(tiff, 8);
    u16(tiff, 1);
    if (orientation) {
        u16(tiff, 0x0112);
        u16(tiff, 3);
        u32(tiff, 1);
        u16(tiff, quint16(*orientation));
        u16(tiff, 0);
    } else {
        u16(tiff, 0x010F);
        u16(tiff, 2);
        u32(tiff, 4);
        tiff.append("Cam\0", 4);
    }
    u32(tiff, 0);
    QByteArray payload = QByteArray("Exif\0\0", 6) + tiff;
    QByteArray segment("\xFF\xE1", 2);
    u16(segment, 0);  // length, big-endian, set below
    const quint16 length = quint16(payload.size() + 2);
    segment[2] = char(length >> 8);
    segment[3] = char(length & 0xFF);
    return segment + payload;
}

// A JPEG of the picture with that EXIF segment right after its start marker.
inline QByteArray jpegWithExif(const QImage& image, const QByteArray& segment)
{
    const QByteArray jpeg = encoded(image, "JPG");
    return jpeg.left(2) + segment + jpeg.mid(2);
}

inline bool near(const QColor& a, const QColor& b)
{
    return std::abs(a.red() - b.red()) < 48 && std::abs(a.green() - b.green()) < 48 && std::abs(a.blue() - b.blue()) < 48;
}

// The four corners of a picture agree with the upright fixture's.
inline bool cornersUpright(const QImage& img)
{
    const int w = img.width() - 1;
    const int h = img.height() - 1;
    return near(img.pixelColor(0, 0), TOP_LEFT) && near(img.pixelColor(w, 0), TOP_RIGHT) &&
           near(img.pixelColor(0, h), BOTTOM_LEFT) && near(img.pixelColor(w, h), BOTTOM_RIGHT);
}

}  // namespace exiffixtures
