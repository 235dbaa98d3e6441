#include "support/SwfWriter.h"

#include <QBuffer>

#include <cmath>

namespace swfw {

void Bits::ub(int bits, quint32 value)
{
    for (int i = bits - 1; i >= 0; --i) {
        if (used_ == 0)
            out_.append('\0');
        if ((value >> i) & 1)
            out_[out_.size() - 1] = char(quint8(out_.back()) | (0x80 >> used_));
        used_ = (used_ + 1) % 8;
    }
}

void Bits::sb(int bits, qint32 value) { ub(bits, quint32(value) & (bits >= 32 ? 0xFFFFFFFFu : ((1u << bits) - 1))); }

void Bits::align() { used_ = 0; }

QByteArray Bits::bytes()
{
    align();
    return out_;
}

int Bits::signedBits(std::initializer_list<qint32> values)
{
    int bits = 1;
    for (qint32 v : values) {
        int n = 1;
        while (v < -(qint64(1) << (n - 1)) || v >= (qint64(1) << (n - 1)))
            ++n;
        bits = qMax(bits, n);
    }
    return bits;
}

QByteArray u16(int v)
{
    QByteArray b(2, '\0');
    b[0] = char(v & 0xFF);
    b[1] = char((v >> 8) & 0xFF);
    return b;
}

QByteArray u32(quint32 v) { return u16(int(v & 0xFFFF)) + u16(int(v >> 16)); }

QByteArray rect(const QRectF& r)
{
    const qint32 x0 = qint32(std::lround(r.left() * 20)), x1 = qint32(std::lround(r.right() * 20));
    const qint32 y0 = qint32(std::lround(r.top() * 20)), y1 = qint32(std::lround(r.bottom() * 20));
    Bits b;
    const int n = Bits::signedBits({x0, x1, y0, y1});
    b.ub(5, quint32(n));
    b.sb(n, x0);
    b.sb(n, x1);
    b.sb(n, y0);
    b.sb(n, y1);
    return b.bytes();
}

namespace {

QByteArray matrixRaw(double sx, double r0, double r1, double sy, qint32 tx, qint32 ty)
{
    Bits b;
    // A pair of 16.16 values, present or not (scale when not 1 1, rotation when not 0 0).
    auto pair = [&](double x, double y, bool present) {
        b.ub(1, present ? 1 : 0);
        if (!present)
            return;
        const qint32 a = qint32(std::lround(x * 65536)), d = qint32(std::lround(y * 65536));
        const int n = Bits::signedBits({a, d});
        b.ub(5, quint32(n));
        b.sb(n, a);
        b.sb(n, d);
    };
    pair(sx, sy, sx != 1 || sy != 1);
    pair(r0, r1, r0 != 0 || r1 != 0);
    const int n = (tx == 0 && ty == 0) ? 0 : Bits::signedBits({tx, ty});
    b.ub(5, quint32(n));
    if (n) {
        b.sb(n, tx);
        b.sb(n, ty);
    }
    return b.bytes();
}

// A fill's matrix: gradient square or bitmap pixels to shape twips.
QByteArray fillMatrix(const QTransform& m)
{
    return matrixRaw(m.m11() * 20, m.m12() * 20, m.m21() * 20, m.m22() * 20, qint32(std::lround(m.dx() * 20)),
                     qint32(std::lround(m.dy() * 20)));
}

}  // namespace

QByteArray matrix(const QTransform& m)
{
    return matrixRaw(m.m11(), m.m12(), m.m21(), m.m22(), qint32(std::lround(m.dx() * 20)), qint32(std::lround(m.dy() * 20)));
}

QByteArray cxform(double mr, double mg, double mb, double ma, int ar, int ag, int ab, int aa)
{
    const qint32 m[4] = {qint32(std::lround(mr * 256)), qint32(std::lround(mg * 256)), qint32(std::lround(mb * 256)),
                         qint32(std::lround(ma * 256))};
    const int n = Bits::signedBits({m[0], m[1], m[2], m[3], ar, ag, ab, aa});
    Bits b;
    b.ub(1, 1);  // add terms
    b.ub(1, 1);  // multiply terms
    b.ub(4, quint32(n));
    for (qint32 v : m)
        b.sb(n, v);
    for (int v : {ar, ag, ab, aa})
        b.sb(n, v);
    return b.bytes();
}

QByteArray rgba(const QColor& c)
{
    QByteArray b;
    b.append(char(c.red()));
    b.append(char(c.green()));
    b.append(char(c.blue()));
    b.append(char(c.alpha()));
    return b;
}

QByteArray string(const QString& s) { return s.toUtf8() + QByteArray(1, '\0'); }

QByteArray zlib(const QByteArray& data) { return qCompress(data, 9).mid(4); }

QByteArray record(int code, const QByteArray& data, bool longForm)
{
    if (!longForm && data.size() < 63)
        return u16((code << 6) | int(data.size())) + data;
    return u16((code << 6) | 63) + u32(quint32(data.size())) + data;
}

// ---- ShapeBuilder

int ShapeBuilder::solid(const QColor& c)
{
    fillStyles_.push_back(QByteArray(1, '\x00') + rgba(c));
    return int(fillStyles_.size());
}

namespace {

// A two-stop gradient fill of the kind given, without what follows its stops.
QByteArray gradientFill(char kind, const QColor& from, const QColor& to, const QTransform& gradientToShape)
{
    QByteArray f(1, kind);
    f += fillMatrix(gradientToShape);
    f.append(char(2));
    f.append(char(0));
    f += rgba(from);
    f.append(char(255));
    f += rgba(to);
    return f;
}

}  // namespace

int ShapeBuilder::linear(const QColor& from, const QColor& to, const QTransform& gradientToShape)
{
    fillStyles_.push_back(gradientFill('\x10', from, to, gradientToShape));
    return int(fillStyles_.size());
}

int ShapeBuilder::radial(const QColor& from, const QColor& to, const QTransform& gradientToShape, std::optional<double> focal)
{
    QByteArray f = gradientFill(focal ? '\x13' : '\x12', from, to, gradientToShape);
    if (focal)
        f += u16(int(std::lround(*focal * 256)) & 0xFFFF);
    fillStyles_.push_back(f);
    return int(fillStyles_.size());
}

int ShapeBuilder::bitmap(int bitmapId, const QTransform& bitmapToShape)
{
    fillStyles_.push_back(QByteArray(1, '\x41') + u16(bitmapId) + fillMatrix(bitmapToShape));
    return int(fillStyles_.size());
}

int ShapeBuilder::line(double width, const QColor& c)
{
    lineStyles_.push_back(u16(int(std::lround(width * 20))) + rgba(c));
    return int(lineStyles_.size());
}

ShapeBuilder& ShapeBuilder::fill0(int style)
{
    Rec r{0};
    r.f0 = style;
    recs_.push_back(r);
    return *this;
}

ShapeBuilder& ShapeBuilder::fill1(int style)
{
    Rec r{0};
    r.f1 = style;
    recs_.push_back(r);
    return *this;
}

ShapeBuilder& ShapeBuilder::stroke(int style)
{
    Rec r{0};
    r.ln = style;
    recs_.push_back(r);
    return *this;
}

void ShapeBuilder::grow(QPointF p)
{
    if (!hasBounds_) {
        lo_ = hi_ = p;
        hasBounds_ = true;
    }
    lo_ = QPointF(qMin(lo_.x(), p.x()), qMin(lo_.y(), p.y()));
    hi_ = QPointF(qMax(hi_.x(), p.x()), qMax(hi_.y(), p.y()));
}

ShapeBuilder& ShapeBuilder::moveTo(double x, double y)
{
    Rec r{0};
    r.move = true;
    r.x = qint32(std::lround(x * 20));
    r.y = qint32(std::lround(y * 20));
    pen_ = QPoint(r.x, r.y);
    recs_.push_back(r);
    grow({x, y});
    return *this;
}

ShapeBuilder& ShapeBuilder::lineTo(double x, double y)
{
    const QPoint to(qint32(std::lround(x * 20)), qint32(std::lround(y * 20)));
    Rec r{1};
    r.x = to.x() - pen_.x();
    r.y = to.y() - pen_.y();
    pen_ = to;
    recs_.push_back(r);
    grow({x, y});
    return *this;
}

ShapeBuilder& ShapeBuilder::curveTo(double cx, double cy, double x, double y)
{
    const QPoint c(qint32(std::lround(cx * 20)), qint32(std::lround(cy * 20)));
    const QPoint to(qint32(std::lround(x * 20)), qint32(std::lround(y * 20)));
    Rec r{2};
    r.cx = c.x() - pen_.x();
    r.cy = c.y() - pen_.y();
    r.x = to.x() - c.x();
    r.y = to.y() - c.y();
    pen_ = to;
    recs_.push_back(r);
    grow({cx, cy});
    grow({x, y});
    return *this;
}

ShapeBuilder& ShapeBuilder::rect(const QRectF& r)
{
    return moveTo(r.left(), r.top())
        .lineTo(r.right(), r.top())
        .lineTo(r.right(), r.bottom())
        .lineTo(r.left(), r.bottom())
        .lineTo(r.left(), r.top());
}

QByteArray ShapeBuilder::data(int id, int shapeVersion) const
{
    auto color = [&](const QByteArray& c) { return shapeVersion >= 3 ? c : c.left(3); };
    QByteArray out = u16(id) + swfw::rect(QRectF(lo_, hi_));
    out.append(char(fillStyles_.size()));
    for (const QByteArray& f : fillStyles_) {
        if (f[0] == '\x00')
            out += f.left(1) + color(f.mid(1));
        else
            out += f;  // gradients and bitmaps are written with alpha colours; version 3 only
    }
    out.append(char(lineStyles_.size()));
    for (const QByteArray& l : lineStyles_)
        out += l.left(2) + color(l.mid(2));
    auto bitsFor = [](int count) {
        int n = 0;
        while ((1 << n) <= count)
            ++n;
        return n;
    };
    const int fb = bitsFor(int(fillStyles_.size())), lb = bitsFor(int(lineStyles_.size()));
    Bits b;
    b.ub(4, quint32(fb));
    b.ub(4, quint32(lb));
    for (std::size_t i = 0; i < recs_.size(); ++i) {
        const Rec& r = recs_[i];
        if (r.kind == 0) {
            // Merge consecutive style changes into one record.
            Rec m = r;
            while (i + 1 < recs_.size() && recs_[i + 1].kind == 0) {
                const Rec& n = recs_[++i];
                if (n.move) {
                    m.move = true;
                    m.x = n.x;
                    m.y = n.y;
                }
                if (n.f0 >= 0)
                    m.f0 = n.f0;
                if (n.f1 >= 0)
                    m.f1 = n.f1;
                if (n.ln >= 0)
                    m.ln = n.ln;
            }
            const int flags = (m.move ? 1 : 0) | (m.f0 >= 0 ? 2 : 0) | (m.f1 >= 0 ? 4 : 0) | (m.ln >= 0 ? 8 : 0);
            if (flags == 0)
                continue;
            b.ub(1, 0);
            b.ub(5, quint32(flags));
            if (m.move) {
                const int n = Bits::signedBits({m.x, m.y});
                b.ub(5, quint32(n));
                b.sb(n, m.x);
                b.sb(n, m.y);
            }
            if (m.f0 >= 0)
                b.ub(fb, quint32(m.f0));
            if (m.f1 >= 0)
                b.ub(fb, quint32(m.f1));
            if (m.ln >= 0)
                b.ub(lb, quint32(m.ln));
        } else if (r.kind == 1) {
            const int n = qMax(2, Bits::signedBits({r.x, r.y}));
            b.ub(1, 1);
            b.ub(1, 1);
            b.ub(4, quint32(n - 2));
            b.ub(1, 1);  // general line
            b.sb(n, r.x);
            b.sb(n, r.y);
        } else {
            const int n = qMax(2, Bits::signedBits({r.cx, r.cy, r.x, r.y}));
            b.ub(1, 1);
            b.ub(1, 0);
            b.ub(4, quint32(n - 2));
            b.sb(n, r.cx);
            b.sb(n, r.cy);
            b.sb(n, r.x);
            b.sb(n, r.y);
        }
    }
    b.ub(1, 0);
    b.ub(5, 0);
    return out + b.bytes();
}

// ---- Stream

Stream& Stream::raw(int code, const QByteArray& data, bool longForm)
{
    out_ += record(code, data, longForm);
    return *this;
}

Stream& Stream::place(int depth, int characterId, const QTransform& m, const QString& name,
                      std::optional<QByteArray> colorTransform, int clipDepth)
{
    quint8 flags = 2 | 4;  // character, matrix
    if (colorTransform)
        flags |= 8;
    if (!name.isEmpty())
        flags |= 32;
    if (clipDepth)
        flags |= 64;
    QByteArray d(1, char(flags));
    d += u16(depth) + u16(characterId) + matrix(m);
    if (colorTransform)
        d += *colorTransform;
    if (!name.isEmpty())
        d += string(name);
    if (clipDepth)
        d += u16(clipDepth);
    return raw(26, d);
}

Stream& Stream::move(int depth, const QTransform& m, std::optional<QByteArray> colorTransform)
{
    quint8 flags = 1 | 4;
    if (colorTransform)
        flags |= 8;
    QByteArray d(1, char(flags));
    d += u16(depth) + matrix(m);
    if (colorTransform)
        d += *colorTransform;
    return raw(26, d);
}

Stream& Stream::remove(int depth) { return raw(28, u16(depth)); }

Stream& Stream::label(const QString& name) { return raw(43, string(name)); }

Stream& Stream::showFrame(int count)
{
    for (int i = 0; i < count; ++i) {
        raw(1, {});
        ++frames_;
    }
    return *this;
}

// ---- Writer

Writer::Writer(int version, QRectF frame, double fps) : version_(version), frame_(frame), fps_(fps) {}

Writer& Writer::fileAttributes(quint8 flags, bool longForm)
{
    root_.raw(69, QByteArray(1, char(flags)) + QByteArray(3, '\0'), longForm);
    return *this;
}

Writer& Writer::background(const QColor& c)
{
    root_.raw(9, rgba(c).left(3));
    return *this;
}

Writer& Writer::shape(int id, const ShapeBuilder& b, int shapeVersion)
{
    static const int codes[] = {0, 2, 22, 32};
    root_.raw(codes[qBound(1, shapeVersion, 3)], b.data(id, shapeVersion));
    return *this;
}

Writer& Writer::rectShape(int id, const QRectF& r, const QColor& fill)
{
    ShapeBuilder b;
    const int f = b.solid(fill);
    b.fill1(f).rect(r);
    return shape(id, b);
}

Writer& Writer::losslessBitmap(int id, const QImage& image, bool alpha)
{
    const QImage img = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QByteArray px;
    px.reserve(img.width() * img.height() * 4);
    for (int y = 0; y < img.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            px.append(char(alpha ? qAlpha(line[x]) : 0));
            px.append(char(qRed(line[x])));
            px.append(char(qGreen(line[x])));
            px.append(char(qBlue(line[x])));
        }
    }
    root_.raw(alpha ? 36 : 20, u16(id) + QByteArray(1, char(5)) + u16(img.width()) + u16(img.height()) + zlib(px));
    return *this;
}

Writer& Writer::jpegBitmap(int id, const QImage& image)
{
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    image.convertToFormat(QImage::Format_RGB32).save(&buffer, "JPG", 95);
    root_.raw(21, u16(id) + jpeg);
    return *this;
}

Writer& Writer::sprite(int id, const Stream& timeline)
{
    root_.raw(39, u16(id) + u16(timeline.frames()) + timeline.bytes() + record(0, {}));
    return *this;
}

Writer& Writer::exportClass(int id, const QString& name)
{
    root_.raw(76, u16(1) + u16(id) + string(name));
    return *this;
}

QByteArray Writer::file(bool compressed, std::optional<int> frameCount) const
{
    QByteArray body = rect(frame_) + u16(int(std::lround(fps_ * 256))) + u16(frameCount.value_or(root_.frames())) +
                      root_.bytes() + record(0, {});
    QByteArray head;
    head.append(compressed ? 'C' : 'F');
    head.append("WS");
    head.append(char(version_));
    head += u32(quint32(8 + body.size()));
    return head + (compressed ? zlib(body) : body);
}

}  // namespace swfw
