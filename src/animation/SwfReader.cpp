#include "animation/SwfReader.h"

#include "animation/SwfHeader.h"

#include <QBuffer>
#include <QImageReader>
#include <QSet>

#include <cmath>
#include <functional>
#include <unordered_map>

namespace anim {

QColor ColorTransform::apply(const QColor& c) const
{
    auto ch = [](int v, double m, double a) { return qBound(0, int(std::lround(v * m + a)), 255); };
    return QColor(ch(c.red(), mr, ar), ch(c.green(), mg, ag), ch(c.blue(), mb, ab), ch(c.alpha(), ma, aa));
}

QRgb ColorTransform::applyPremultiplied(QRgb pixel) const
{
    const QColor c = QColor::fromRgba(qUnpremultiply(pixel));
    return qPremultiply(apply(c).rgba());
}

ColorTransform ColorTransform::after(const ColorTransform& inner) const
{
    ColorTransform r;
    r.mr = mr * inner.mr;
    r.mg = mg * inner.mg;
    r.mb = mb * inner.mb;
    r.ma = ma * inner.ma;
    r.ar = inner.ar * mr + ar;
    r.ag = inner.ag * mg + ag;
    r.ab = inner.ab * mb + ab;
    r.aa = inner.aa * ma + aa;
    return r;
}

namespace {

// Reads bytes and bit fields of one record; reading past its end marks it bad and yields 0.
class Cursor {
public:
    Cursor(const QByteArray& data, qsizetype begin, qsizetype end) : d_(data), pos_(begin), end_(end) {}

    bool bad() const { return bad_; }
    qsizetype pos() const { return pos_; }
    qsizetype left() const { return bad_ ? 0 : end_ - pos_; }
    void align() { bit_ = 0; }

    quint8 u8()
    {
        align();
        if (pos_ + 1 > end_)
            return fail();
        return quint8(d_[pos_++]);
    }
    quint16 u16()
    {
        align();
        if (pos_ + 2 > end_)
            return fail();
        const quint16 v = quint16(quint8(d_[pos_]) | (quint8(d_[pos_ + 1]) << 8));
        pos_ += 2;
        return v;
    }
    quint32 u32()
    {
        const quint32 lo = u16();
        return lo | (quint32(u16()) << 16);
    }
    QByteArray bytes(qsizetype n)
    {
        align();
        if (n < 0 || pos_ + n > end_) {
            fail();
            return {};
        }
        QByteArray out = d_.mid(pos_, n);
        pos_ += n;
        return out;
    }
    QByteArray rest() { return bytes(left()); }
    void skip(qsizetype n) { bytes(n); }
    QString string(bool utf8)
    {
        align();
        qsizetype e = pos_;
        while (e < end_ && d_[e] != '\0')
            ++e;
        if (e >= end_) {
            fail();
            return {};
        }
        const QByteArray raw = d_.mid(pos_, e - pos_);
        pos_ = e + 1;
        return utf8 ? QString::fromUtf8(raw) : QString::fromLatin1(raw);
    }
    quint32 ub(int n)
    {
        quint32 v = 0;
        for (int i = 0; i < n; ++i) {
            if (bit_ == 0) {
                if (pos_ >= end_)
                    return fail();
                cur_ = quint8(d_[pos_++]);
                bit_ = 8;
            }
            --bit_;
            v = (v << 1) | ((cur_ >> bit_) & 1);
        }
        return v;
    }
    qint32 sb(int n)
    {
        if (n == 0)
            return 0;
        const quint32 v = ub(n);
        if (n < 32 && (v & (1u << (n - 1))))
            return qint32(v | ~((1u << n) - 1));
        return qint32(v);
    }
    double fb(int n) { return sb(n) / 65536.0; }

private:
    quint8 fail()
    {
        bad_ = true;
        pos_ = end_;
        return 0;
    }

    const QByteArray& d_;
    qsizetype pos_;
    qsizetype end_;
    int bit_ = 0;
    quint8 cur_ = 0;
    bool bad_ = false;
};

QRectF readRect(Cursor& c)
{
    c.align();
    const int n = int(c.ub(5));
    const double x0 = c.sb(n), x1 = c.sb(n), y0 = c.sb(n), y1 = c.sb(n);
    c.align();
    return QRectF(QPointF(x0 / 20, y0 / 20), QPointF(x1 / 20, y1 / 20));
}

// A matrix as stored: scale, rotate-skew and translation (twips); `unit` divides the whole
// transform (fills) or only the translation (placements) into pixels.
QTransform readMatrix(Cursor& c, bool wholeInPixels)
{
    c.align();
    double sx = 1, sy = 1, r0 = 0, r1 = 0;
    if (c.ub(1)) {
        const int n = int(c.ub(5));
        sx = c.fb(n);
        sy = c.fb(n);
    }
    if (c.ub(1)) {
        const int n = int(c.ub(5));
        r0 = c.fb(n);
        r1 = c.fb(n);
    }
    const int n = int(c.ub(5));
    const double tx = c.sb(n) / 20.0, ty = c.sb(n) / 20.0;
    c.align();
    if (wholeInPixels)
        return QTransform(sx / 20, r0 / 20, r1 / 20, sy / 20, tx, ty);
    return QTransform(sx, r0, r1, sy, tx, ty);
}

ColorTransform readCxform(Cursor& c, bool withAlpha)
{
    c.align();
    ColorTransform t;
    const bool add = c.ub(1), mult = c.ub(1);
    const int n = int(c.ub(4));
    if (mult) {
        t.mr = c.sb(n) / 256.0;
        t.mg = c.sb(n) / 256.0;
        t.mb = c.sb(n) / 256.0;
        if (withAlpha)
            t.ma = c.sb(n) / 256.0;
    }
    if (add) {
        t.ar = c.sb(n);
        t.ag = c.sb(n);
        t.ab = c.sb(n);
        if (withAlpha)
            t.aa = c.sb(n);
    }
    c.align();
    return t;
}

QColor readColor(Cursor& c, bool alpha)
{
    const int r = c.u8(), g = c.u8(), b = c.u8();
    return QColor(r, g, b, alpha ? c.u8() : 255);
}

struct Failure {
    QString reason;
};

class Reader {
public:
    Reader(const QByteArray& file, const Limits& limits) : b_(file), limits_(limits) {}

    std::optional<Failure> run(Movie& m);

private:
    std::optional<Failure> readStream(Movie& m, qsizetype begin, qsizetype end, Timeline& timeline, int spriteId,
                                      int declaredFrames);
    std::optional<Failure> readTag(Movie& m, int code, Cursor& c, Timeline& timeline, Frame& frame, bool inSprite);
    std::optional<Failure> readShape(Movie& m, Cursor& c, int version);
    std::optional<Failure> readLossless(Movie& m, Cursor& c, bool alpha);
    std::optional<Failure> readJpeg(Movie& m, Cursor& c, int code);
    std::optional<Failure> readPlace(Cursor& c, int code, Frame& frame);
    std::optional<Failure> checkNesting(const Movie& m);
    std::optional<Failure> addBitmap(Movie& m, int id, QImage image);
    bool define(Movie& m, int id, Character ch);

    const QByteArray& b_;
    const Limits& limits_;
    bool utf8_ = true;
    QByteArray jpegTables_;
    qsizetype totalPixels_ = 0;
    int tagCount_ = 0;
    int shapeRecords_ = 0;
};

std::optional<Failure> Reader::run(Movie& m)
{
    if (b_.size() < 8 || b_.mid(1, 2) != "WS" || b_[0] != 'F')
        return Failure{QStringLiteral("the file is not a compiled animation")};
    m.version = quint8(b_[3]);
    utf8_ = m.version >= 6;
    Cursor c(b_, 8, b_.size());
    m.frameRect = readRect(c);
    m.frameRate = c.u16() / 256.0;
    m.declaredFrames = c.u16();
    if (c.bad())
        return Failure{QStringLiteral("the header runs past the end of the file")};
    if (auto f = readStream(m, c.pos(), b_.size(), m.root, -1, m.declaredFrames))
        return f;
    return checkNesting(m);
}

std::optional<Failure> Reader::readStream(Movie& m, qsizetype begin, qsizetype end, Timeline& timeline, int spriteId,
                                          int declaredFrames)
{
    Frame frame;
    qsizetype pos = begin;
    while (pos < end) {
        if (++tagCount_ > limits_.maxTags)
            return Failure{QStringLiteral("the file holds more than %1 records").arg(limits_.maxTags)};
        Cursor head(b_, pos, end);
        const quint16 rh = head.u16();
        qint64 length = rh & 63;
        if (length == 63)
            length = head.u32();
        if (head.bad())
            return Failure{QStringLiteral("a record header is cut short at byte %1").arg(pos)};
        const int code = rh >> 6;
        const qsizetype dataAt = head.pos();
        if (length > end - dataAt)
            return Failure{QStringLiteral("record %1 at byte %2 runs past the end").arg(code).arg(pos)};
        m.tags.push_back({code, pos, qsizetype(length), spriteId});
        pos = dataAt + qsizetype(length);
        if (code == 0)
            break;
        Cursor c(b_, dataAt, pos);
        if (code == 1) {  // show frame
            if (int(timeline.frames.size()) >= limits_.maxFrames)
                return Failure{QStringLiteral("a timeline has more than %1 frames").arg(limits_.maxFrames)};
            timeline.frames.push_back(std::move(frame));
            frame = Frame();
            continue;
        }
        if (code == 39) {  // sprite
            if (spriteId >= 0)
                continue;  // definitions inside a sprite are not allowed; skipped
            Sprite s;
            s.id = c.u16();
            s.declaredFrames = c.u16();
            if (c.bad())
                return Failure{QStringLiteral("a sprite record is cut short")};
            if (auto f = readStream(m, c.pos(), pos, s.timeline, s.id, s.declaredFrames))
                return f;
            const int id = s.id;
            define(m, id, std::move(s));
            continue;
        }
        if (auto f = readTag(m, code, c, timeline, frame, spriteId >= 0))
            return f;
        if (c.bad())
            return Failure{
                QStringLiteral("record %1 at byte %2 is shorter than its contents").arg(code).arg(qsizetype(dataAt - 2))};
    }
    Q_UNUSED(declaredFrames);
    if (timeline.frames.empty())
        timeline.frames.push_back(std::move(frame));
    return std::nullopt;
}

bool Reader::define(Movie& m, int id, Character ch)
{
    // The first definition of an id stands, as the runtime keeps it.
    return m.characters.emplace(id, std::move(ch)).second;
}

std::optional<Failure> Reader::readTag(Movie& m, int code, Cursor& c, Timeline& timeline, Frame& frame, bool inSprite)
{
    switch (code) {
    case 4:
    case 26:
    case 70:
        return readPlace(c, code, frame);
    case 5:
    case 28: {
        if (code == 5)
            c.u16();  // the character, which the depth already names
        Placement p;
        p.kind = Placement::Kind::Remove;
        p.depth = c.u16();
        frame.changes.push_back(p);
        return std::nullopt;
    }
    case 43: {
        const QString label = c.string(utf8_);
        if (c.bad())
            return Failure{QStringLiteral("a frame label is not terminated")};
        frame.labels.append(label);
        timeline.labels.insert(label, timeline.labels.value(label, int(timeline.frames.size())));
        return std::nullopt;
    }
    default:
        break;
    }
    if (inSprite)
        return std::nullopt;  // only control records count inside a sprite
    switch (code) {
    case 2:
        return readShape(m, c, 1);
    case 22:
        return readShape(m, c, 2);
    case 32:
        return readShape(m, c, 3);
    case 83:
        return readShape(m, c, 4);
    case 6:
    case 21:
    case 35:
    case 90:
        return readJpeg(m, c, code);
    case 8:
        jpegTables_ = c.rest();
        return std::nullopt;
    case 20:
        return readLossless(m, c, false);
    case 36:
        return readLossless(m, c, true);
    case 9:
        m.background = readColor(c, false);
        return std::nullopt;
    case 56:
    case 76: {
        const int count = c.u16();
        for (int i = 0; i < count && !c.bad(); ++i) {
            const int id = c.u16();
            const QString name = c.string(utf8_);
            if (id != 0 && !c.bad())
                m.exportedClasses.insert(name, id);
        }
        return std::nullopt;
    }
    default:
        return std::nullopt;  // sounds, morphs, text, fonts, scripts and the rest: not drawn
    }
}

std::optional<Failure> Reader::readPlace(Cursor& c, int code, Frame& frame)
{
    Placement p;
    if (code == 4) {
        p.kind = Placement::Kind::Place;
        p.characterId = c.u16();
        p.depth = c.u16();
        p.matrix = readMatrix(c, false);
        if (c.left() > 0)
            p.colorTransform = readCxform(c, false);
        frame.changes.push_back(p);
        return std::nullopt;
    }
    const quint8 flags = c.u8();
    quint8 flags2 = 0;
    if (code == 70)
        flags2 = c.u8();
    p.depth = c.u16();
    const bool move = flags & 1, hasChar = flags & 2;
    p.kind = move ? (hasChar ? Placement::Kind::Replace : Placement::Kind::Move) : Placement::Kind::Place;
    if (code == 70 && ((flags2 & 8) || ((flags2 & 16) && hasChar)))
        c.string(utf8_);  // class name
    if (hasChar)
        p.characterId = c.u16();
    if (flags & 4)
        p.matrix = readMatrix(c, false);
    if (flags & 8)
        p.colorTransform = readCxform(c, true);
    if (flags & 16)
        c.u16();  // morph ratio
    if (flags & 32)
        p.name = c.string(utf8_);
    if (flags & 64)
        p.clipDepth = c.u16();
    if (!move && !hasChar)
        return std::nullopt;  // nothing to place
    frame.changes.push_back(p);
    return std::nullopt;
}

struct Edge {
    QPoint from, control, to;  // twips
    bool curve = false;
};

QPainterPath chain(const std::vector<Edge>& edges)
{
    // Joins the region's edges end to start into closed outlines. Each start point keeps its
    // edges in order with a cursor past the used ones, so the walk stays linear.
    struct Starts {
        std::vector<int> edges;
        std::size_t next = 0;
    };
    std::unordered_map<quint64, Starts> byStart;
    auto key = [](QPoint p) { return (quint64(quint32(p.x())) << 32) | quint32(p.y()); };
    for (int i = 0; i < int(edges.size()); ++i)
        byStart[key(edges[i].from)].edges.push_back(i);
    std::vector<bool> used(edges.size(), false);
    auto takeFrom = [&](QPoint p) {
        const auto it = byStart.find(key(p));
        if (it == byStart.end())
            return -1;
        Starts& s = it->second;
        while (s.next < s.edges.size() && used[s.edges[s.next]])
            ++s.next;
        return s.next < s.edges.size() ? s.edges[s.next] : -1;
    };
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    auto px = [](QPoint p) { return QPointF(p.x() / 20.0, p.y() / 20.0); };
    for (int i = 0; i < int(edges.size()); ++i) {
        if (used[i])
            continue;
        int e = i;
        const QPoint start = edges[e].from;
        path.moveTo(px(start));
        while (e >= 0) {
            used[e] = true;
            const Edge& ed = edges[e];
            if (ed.curve)
                path.quadTo(px(ed.control), px(ed.to));
            else
                path.lineTo(px(ed.to));
            if (ed.to == start)
                break;
            e = takeFrom(ed.to);
        }
        path.closeSubpath();
    }
    return path;
}

std::optional<Failure> Reader::readShape(Movie& m, Cursor& c, int version)
{
    const int id = c.u16();
    Shape shape;
    shape.bounds = readRect(c);
    if (version == 4) {
        readRect(c);
        c.u8();
    }
    const bool alpha = version >= 3;

    auto readFills = [&](std::vector<FillStyle>& out) -> std::optional<Failure> {
        int count = c.u8();
        if (count == 0xFF && version >= 2)
            count = c.u16();
        for (int i = 0; i < count && !c.bad(); ++i) {
            FillStyle f;
            const int type = c.u8();
            if (type == 0x00) {
                f.kind = FillStyle::Kind::Solid;
                f.color = readColor(c, alpha);
            } else if (type == 0x10 || type == 0x12 || type == 0x13) {
                f.kind = type == 0x10 ? FillStyle::Kind::Linear : FillStyle::Kind::Radial;
                f.matrix = readMatrix(c, true);
                const int stops = c.u8() & 15;
                if (stops > limits_.maxGradientStops)
                    return Failure{QStringLiteral("a gradient has too many stops")};
                for (int s = 0; s < stops; ++s) {
                    const double ratio = c.u8() / 255.0;
                    f.stops.append({ratio, readColor(c, alpha)});
                }
                if (type == 0x13)
                    f.focal = qBound(-1.0, qint16(c.u16()) / 256.0, 1.0);
            } else if (type >= 0x40 && type <= 0x43) {
                f.kind = FillStyle::Kind::Bitmap;
                f.bitmapId = c.u16();
                f.matrix = readMatrix(c, true);
                f.smooth = type == 0x40 || type == 0x41;
            } else {
                return Failure{QStringLiteral("shape %1 has an unknown fill kind %2").arg(id).arg(type)};
            }
            out.push_back(f);
        }
        return std::nullopt;
    };
    auto readLines = [&](std::vector<LineStyle>& out) -> std::optional<Failure> {
        int count = c.u8();
        if (count == 0xFF)
            count = c.u16();
        for (int i = 0; i < count && !c.bad(); ++i) {
            LineStyle l;
            l.width = c.u16() / 20.0;
            if (version == 4) {
                const int f1 = c.u8();
                c.u8();
                if (((f1 >> 4) & 3) == 2)
                    c.u16();  // miter limit
                if (f1 & 8) {
                    // A line filled with a style: drawn in the style's colour (or its first stop).
                    const int type = c.u8();
                    if (type == 0x00) {
                        l.color = readColor(c, true);
                    } else if (type == 0x10 || type == 0x12 || type == 0x13) {
                        readMatrix(c, true);
                        const int stops = c.u8() & 15;
                        for (int s = 0; s < stops; ++s) {
                            c.u8();
                            const QColor col = readColor(c, true);
                            if (s == 0)
                                l.color = col;
                        }
                        if (type == 0x13)
                            c.u16();
                    } else if (type >= 0x40 && type <= 0x43) {
                        c.u16();
                        readMatrix(c, true);
                        l.color = Qt::transparent;
                    } else {
                        return Failure{QStringLiteral("shape %1 has an unknown line fill %2").arg(id).arg(type)};
                    }
                } else {
                    l.color = readColor(c, true);
                }
            } else {
                l.color = readColor(c, alpha);
            }
            out.push_back(l);
        }
        return std::nullopt;
    };

    std::vector<FillStyle> fills;
    std::vector<LineStyle> lines;
    if (auto f = readFills(fills))
        return f;
    if (auto f = readLines(lines))
        return f;
    int fillBits = int(c.ub(4)), lineBits = int(c.ub(4));

    // Edges per style of the current group; a new group flushes the previous one.
    std::vector<std::vector<Edge>> fillEdges(fills.size()), lineEdges(lines.size());
    int fillBase = 0, lineBase = 0;
    auto flush = [&] {
        for (int i = 0; i < int(fillEdges.size()); ++i)
            if (!fillEdges[i].empty())
                shape.paths.push_back({chain(fillEdges[i]), fillBase + i, false});
        for (int i = 0; i < int(lineEdges.size()); ++i) {
            if (lineEdges[i].empty())
                continue;
            QPainterPath path;
            QPoint at(INT_MIN, INT_MIN);
            for (const Edge& e : lineEdges[i]) {
                if (e.from != at)
                    path.moveTo(e.from.x() / 20.0, e.from.y() / 20.0);
                if (e.curve)
                    path.quadTo(e.control.x() / 20.0, e.control.y() / 20.0, e.to.x() / 20.0, e.to.y() / 20.0);
                else
                    path.lineTo(e.to.x() / 20.0, e.to.y() / 20.0);
                at = e.to;
            }
            shape.paths.push_back({path, lineBase + i, true});
        }
        for (FillStyle& f : fills)
            shape.fills.push_back(f);
        for (LineStyle& l : lines)
            shape.lines.push_back(l);
        fillBase = int(shape.fills.size());
        lineBase = int(shape.lines.size());
        if (int(shape.fills.size()) > limits_.maxStyles || int(shape.lines.size()) > limits_.maxStyles)
            return false;
        return true;
    };

    int fill0 = 0, fill1 = 0, line = 0;
    QPoint pen(0, 0);
    int records = 0;
    while (!c.bad()) {
        if (++records > limits_.maxShapeRecords)
            return Failure{QStringLiteral("shape %1 has more than %2 records").arg(id).arg(limits_.maxShapeRecords)};
        if (++shapeRecords_ > limits_.maxTotalShapeRecords)
            return Failure{QStringLiteral("the shapes together have more than %1 records").arg(limits_.maxTotalShapeRecords)};
        if (c.ub(1) == 0) {
            const int flags = int(c.ub(5));
            if (flags == 0)
                break;
            if (flags & 1) {
                const int n = int(c.ub(5));
                const int x = c.sb(n);
                pen = QPoint(x, c.sb(n));
            }
            if (flags & 2)
                fill0 = int(c.ub(fillBits));
            if (flags & 4)
                fill1 = int(c.ub(fillBits));
            if (flags & 8)
                line = int(c.ub(lineBits));
            if (flags & 16) {
                if (version < 2)
                    return Failure{QStringLiteral("shape %1 changes its styles where it may not").arg(id)};
                if (!flush())
                    return Failure{QStringLiteral("shape %1 has too many styles").arg(id)};
                fills.clear();
                lines.clear();
                if (auto f = readFills(fills))
                    return f;
                if (auto f = readLines(lines))
                    return f;
                fillEdges.assign(fills.size(), {});
                lineEdges.assign(lines.size(), {});
                fillBits = int(c.ub(4));
                lineBits = int(c.ub(4));
                fill0 = fill1 = line = 0;
            }
            continue;
        }
        Edge e;
        e.from = pen;
        const bool straight = c.ub(1);
        const int n = int(c.ub(4)) + 2;
        if (straight) {
            int dx = 0, dy = 0;
            if (c.ub(1)) {
                dx = c.sb(n);
                dy = c.sb(n);
            } else if (c.ub(1)) {
                dy = c.sb(n);
            } else {
                dx = c.sb(n);
            }
            e.to = pen + QPoint(dx, dy);
        } else {
            const int cx = c.sb(n), cy = c.sb(n);
            e.control = pen + QPoint(cx, cy);
            const int ax = c.sb(n), ay = c.sb(n);
            e.to = e.control + QPoint(ax, ay);
            e.curve = true;
        }
        pen = e.to;
        if (fill1 > 0 && fill1 <= int(fillEdges.size()))
            fillEdges[fill1 - 1].push_back(e);
        if (fill0 > 0 && fill0 <= int(fillEdges.size()))
            fillEdges[fill0 - 1].push_back({e.to, e.control, e.from, e.curve});
        if (line > 0 && line <= int(lineEdges.size()))
            lineEdges[line - 1].push_back(e);
    }
    if (c.bad())
        return Failure{QStringLiteral("shape %1 is cut short").arg(id)};
    if (!flush())
        return Failure{QStringLiteral("shape %1 has too many styles").arg(id)};
    define(m, id, std::move(shape));
    return std::nullopt;
}

std::optional<Failure> Reader::addBitmap(Movie& m, int id, QImage image)
{
    totalPixels_ += qsizetype(image.width()) * image.height();
    if (totalPixels_ > limits_.maxTotalPixels)
        return Failure{QStringLiteral("the bitmaps together exceed %1 pixels").arg(limits_.maxTotalPixels)};
    define(m, id, Bitmap{image.convertToFormat(QImage::Format_ARGB32_Premultiplied)});
    return std::nullopt;
}

std::optional<Failure> Reader::readLossless(Movie& m, Cursor& c, bool alpha)
{
    const int id = c.u16();
    const int format = c.u8();
    const int w = c.u16(), h = c.u16();
    if (c.bad())
        return Failure{QStringLiteral("bitmap record is cut short")};
    if (w == 0 || h == 0 || qsizetype(w) * h > limits_.maxBitmapPixels)
        return Failure{QStringLiteral("bitmap %1 of %2 x %3 pixels is refused").arg(id).arg(w).arg(h)};
    int tableSize = 0;
    qsizetype expected = 0;
    const int tableEntry = alpha ? 4 : 3;
    if (format == 3) {
        tableSize = c.u8() + 1;
        expected = qsizetype(tableSize) * tableEntry + qsizetype((w + 3) & ~3) * h;
    } else if (format == 4 && !alpha) {
        expected = qsizetype((w * 2 + 3) & ~3) * h;
    } else if (format == 5) {
        expected = qsizetype(w) * h * 4;
    } else {
        return Failure{QStringLiteral("bitmap %1 has an unknown format %2").arg(id).arg(format)};
    }
    const Inflated data = inflateBounded(c.rest(), expected);
    if (!data.bytes)
        return Failure{QStringLiteral("bitmap %1: %2").arg(id).arg(data.reason)};
    const QByteArray& d = *data.bytes;
    if (d.size() < expected)
        return Failure{QStringLiteral("bitmap %1 holds fewer pixels than its size").arg(id)};
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return Failure{QStringLiteral("bitmap %1 could not be allocated").arg(id)};
    const auto* p = reinterpret_cast<const quint8*>(d.constData());
    if (format == 3) {
        std::vector<QRgb> table(tableSize);
        for (int i = 0; i < tableSize; ++i) {
            const quint8* e = p + i * tableEntry;
            // With transparency the entries are stored premultiplied, as the image keeps them.
            table[i] = alpha ? qRgba(qMin(e[0], e[3]), qMin(e[1], e[3]), qMin(e[2], e[3]), e[3]) : qRgb(e[0], e[1], e[2]);
        }
        const quint8* px = p + tableSize * tableEntry;
        const int stride = (w + 3) & ~3;
        for (int y = 0; y < h; ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < w; ++x) {
                const int index = px[y * stride + x];
                line[x] = index < tableSize ? table[index] : 0;
            }
        }
    } else if (format == 4) {
        const int stride = (w * 2 + 3) & ~3;
        for (int y = 0; y < h; ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < w; ++x) {
                const quint16 v = quint16((p[y * stride + 2 * x] << 8) | p[y * stride + 2 * x + 1]);
                const int r = (v >> 10) & 31, g = (v >> 5) & 31, b = v & 31;
                line[x] = qRgb(r * 255 / 31, g * 255 / 31, b * 255 / 31);
            }
        }
    } else {
        for (int y = 0; y < h; ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < w; ++x) {
                const quint8* e = p + (qsizetype(y) * w + x) * 4;
                if (alpha) {
                    const int a = e[0];
                    line[x] = qRgba(qMin<int>(e[1], a), qMin<int>(e[2], a), qMin<int>(e[3], a), a);
                } else {
                    line[x] = qRgb(e[1], e[2], e[3]);
                }
            }
        }
    }
    return addBitmap(m, id, std::move(image));
}

std::optional<Failure> Reader::readJpeg(Movie& m, Cursor& c, int code)
{
    const int id = c.u16();
    qsizetype alphaOffset = -1;
    if (code == 35 || code == 90)
        alphaOffset = c.u32();
    if (code == 90)
        c.u16();  // deblocking
    if (c.bad())
        return Failure{QStringLiteral("bitmap record is cut short")};
    QByteArray rest = c.rest();
    QByteArray image = alphaOffset >= 0 ? rest.left(alphaOffset) : rest;
    if (alphaOffset > rest.size())
        return Failure{QStringLiteral("bitmap %1: its alpha lies past the record").arg(id)};
    // Some writers put an end marker before the start marker.
    if (image.startsWith("\xFF\xD9\xFF\xD8"))
        image.remove(0, 4);
    if (code == 6) {
        QByteArray tables = jpegTables_;
        if (tables.startsWith("\xFF\xD9\xFF\xD8"))
            tables.remove(0, 4);
        if (tables.endsWith("\xFF\xD9"))
            tables.chop(2);
        if (!tables.isEmpty() && image.startsWith("\xFF\xD8"))
            image = tables + image.mid(2);
    }
    QBuffer buffer(&image);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty() || qsizetype(size.width()) * size.height() > limits_.maxBitmapPixels)
        return Failure{QStringLiteral("bitmap %1 has no readable size or is too large").arg(id)};
    QImage decoded = reader.read();
    if (decoded.isNull())
        return Failure{QStringLiteral("bitmap %1 could not be decoded: %2").arg(id).arg(reader.errorString())};
    decoded = decoded.convertToFormat(QImage::Format_ARGB32);
    if (alphaOffset >= 0 && alphaOffset < rest.size()) {
        const qsizetype pixels = qsizetype(decoded.width()) * decoded.height();
        const Inflated alpha = inflateBounded(rest.mid(alphaOffset), pixels);
        if (!alpha.bytes)
            return Failure{QStringLiteral("bitmap %1 alpha: %2").arg(id).arg(alpha.reason)};
        if (alpha.bytes->size() >= pixels) {
            const auto* a = reinterpret_cast<const quint8*>(alpha.bytes->constData());
            for (int y = 0; y < decoded.height(); ++y) {
                auto* line = reinterpret_cast<QRgb*>(decoded.scanLine(y));
                for (int x = 0; x < decoded.width(); ++x)
                    line[x] = qRgba(qRed(line[x]), qGreen(line[x]), qBlue(line[x]), a[qsizetype(y) * decoded.width() + x]);
            }
        }
    }
    return addBitmap(m, id, std::move(decoded));
}

std::optional<Failure> Reader::checkNesting(const Movie& m)
{
    // Sprites placed inside sprites: no loops, no deeper than the limit, and not more objects
    // in all than the limit. Each sprite's depth and weight (the objects its timeline makes,
    // its sprites' included) are worked out once; weights stop just past the limit.
    struct Measure {
        int depth = 0;
        qint64 weight = 0;
    };
    const qint64 cap = qint64(limits_.maxInstances) + 1;
    QHash<int, std::optional<Measure>> known;  // nullopt while being visited
    QString failure;
    const QString tooMany = QStringLiteral("the file would put more than %1 objects on the scene").arg(limits_.maxInstances);
    std::function<std::optional<Measure>(const Timeline&, int)> measureTimeline;
    auto measureCharacter = [&](int id, int level) -> std::optional<Measure> {
        if (auto it = known.constFind(id); it != known.cend()) {
            if (!it.value())
                failure = QStringLiteral("sprites are placed inside themselves");
            return it.value();
        }
        const Character* ch = m.character(id);
        const auto* sprite = ch ? std::get_if<Sprite>(ch) : nullptr;
        if (!sprite)
            return Measure{};
        known.insert(id, std::nullopt);
        const std::optional<Measure> inner = measureTimeline(sprite->timeline, level + 1);
        if (!inner)
            return std::nullopt;
        const Measure mine{inner->depth + 1, inner->weight};
        if (mine.depth > limits_.maxSpriteNesting) {
            failure = QStringLiteral("sprites nest deeper than %1").arg(limits_.maxSpriteNesting);
            return std::nullopt;
        }
        // A sprite can be made on its own too (a sheet's symbol), so it is bounded alone.
        if (mine.weight > limits_.maxInstances) {
            failure = tooMany;
            return std::nullopt;
        }
        known.insert(id, mine);
        return mine;
    };
    measureTimeline = [&](const Timeline& timeline, int level) -> std::optional<Measure> {
        if (level > limits_.maxSpriteNesting) {
            failure = QStringLiteral("sprites nest deeper than %1").arg(limits_.maxSpriteNesting);
            return std::nullopt;
        }
        Measure out;
        for (const Frame& f : timeline.frames)
            for (const Placement& p : f.changes) {
                if (p.characterId < 0)
                    continue;
                const std::optional<Measure> child = measureCharacter(p.characterId, level);
                if (!child)
                    return std::nullopt;
                out.depth = qMax(out.depth, child->depth);
                out.weight = qMin(cap, out.weight + 1 + child->weight);
            }
        return out;
    };
    for (const auto& [id, ch] : m.characters)
        if (std::holds_alternative<Sprite>(ch) && !measureCharacter(id, 0))
            return Failure{failure};
    const std::optional<Measure> root = measureTimeline(m.root, 0);
    if (!root)
        return Failure{failure};
    if (root->weight > limits_.maxInstances)
        return Failure{tooMany};
    return std::nullopt;
}

}  // namespace

ReadResult readMovie(const QByteArray& file, const Limits& limits)
{
    Expanded expanded = expand(file, limits);
    if (!expanded.bytes)
        return {nullptr, expanded.reason};
    auto movie = std::make_shared<Movie>();
    Reader reader(*expanded.bytes, limits);
    if (auto f = reader.run(*movie))
        return {nullptr, f->reason};
    return {std::move(movie), {}};
}

}  // namespace anim
