#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QRectF>
#include <QString>
#include <QTransform>

#include <optional>
#include <vector>

// Writes small compiled animation files for tests: shapes, bitmaps, sprites with labels,
// placements, frames; old and current headers, compressed or not.
namespace swfw {

// Bit fields, most significant bit first, as the format packs them.
class Bits {
public:
    void ub(int bits, quint32 value);
    void sb(int bits, qint32 value);
    void align();
    QByteArray bytes();
    // Bits needed for signed values.
    static int signedBits(std::initializer_list<qint32> values);

private:
    QByteArray out_;
    int used_ = 0;  // bits used in the last byte
};

QByteArray u16(int v);
QByteArray u32(quint32 v);
QByteArray rect(const QRectF& pixels);
QByteArray matrix(const QTransform& m);  // translation in pixels
QByteArray cxform(double mr, double mg, double mb, double ma, int ar = 0, int ag = 0, int ab = 0, int aa = 0);
QByteArray rgba(const QColor& c);
QByteArray string(const QString& s);
// A raw zlib stream (no length prefix).
QByteArray zlib(const QByteArray& data);

// One record: a short header when the data allows, or the long form when asked or needed.
QByteArray record(int code, const QByteArray& data, bool longForm = false);

// A shape's outline, built from moves, lines and curves in pixels.
class ShapeBuilder {
public:
    int solid(const QColor& c);
    int linear(const QColor& from, const QColor& to, const QTransform& gradientToShape);
    // A radial gradient from the centre, or from a focal point on the horizontal radius.
    int radial(const QColor& from, const QColor& to, const QTransform& gradientToShape,
               std::optional<double> focal = std::nullopt);
    int bitmap(int bitmapId, const QTransform& bitmapToShape);
    int line(double width, const QColor& c);

    ShapeBuilder& fill0(int style);
    ShapeBuilder& fill1(int style);
    ShapeBuilder& stroke(int style);
    ShapeBuilder& moveTo(double x, double y);
    ShapeBuilder& lineTo(double x, double y);
    ShapeBuilder& curveTo(double cx, double cy, double x, double y);
    // A closed rectangle with the current styles.
    ShapeBuilder& rect(const QRectF& r);

    // The DefineShape record data (version 1 to 3) for the id.
    QByteArray data(int id, int shapeVersion = 3) const;

private:
    struct Rec {
        int kind;  // 0 style change, 1 line, 2 curve
        int f0 = -1, f1 = -1, ln = -1;
        bool move = false;
        qint32 x = 0, y = 0, cx = 0, cy = 0;  // twips: move target or deltas
    };
    std::vector<Rec> recs_;
    QPoint pen_;
    QPointF lo_, hi_;
    bool hasBounds_ = false;
    std::vector<QByteArray> fillStyles_;
    std::vector<QByteArray> lineStyles_;
    void grow(QPointF p);
};

// A tag stream: the root timeline or a sprite's.
class Stream {
public:
    Stream& raw(int code, const QByteArray& data, bool longForm = false);
    Stream& place(int depth, int characterId, const QTransform& m = {}, const QString& name = {},
                  std::optional<QByteArray> colorTransform = std::nullopt, int clipDepth = 0);
    Stream& move(int depth, const QTransform& m, std::optional<QByteArray> colorTransform = std::nullopt);
    Stream& remove(int depth);
    Stream& label(const QString& name);
    Stream& showFrame(int count = 1);
    int frames() const { return frames_; }
    QByteArray bytes() const { return out_; }

private:
    QByteArray out_;
    int frames_ = 0;
};

class Writer {
public:
    explicit Writer(int version = 10, QRectF frame = QRectF(0, 0, 100, 100), double fps = 24);

    Writer& fileAttributes(quint8 flags = 8, bool longForm = false);
    Writer& background(const QColor& c);
    Writer& shape(int id, const ShapeBuilder& b, int shapeVersion = 3);
    // A shape of one rectangle filled with a colour.
    Writer& rectShape(int id, const QRectF& r, const QColor& fill);
    Writer& losslessBitmap(int id, const QImage& image, bool alpha = true);
    Writer& jpegBitmap(int id, const QImage& image);
    Writer& sprite(int id, const Stream& timeline);
    Writer& exportClass(int id, const QString& name);
    Stream& root() { return root_; }
    Writer& raw(int code, const QByteArray& data, bool longForm = false)
    {
        root_.raw(code, data, longForm);
        return *this;
    }

    // The whole file with its end record; frame count from the root's frames unless given.
    QByteArray file(bool compressed = false, std::optional<int> frameCount = std::nullopt) const;

private:
    int version_;
    QRectF frame_;
    double fps_;
    Stream root_;  // definitions and control records in the order they were added
};

}  // namespace swfw
