#pragma once

#include <QColor>
#include <QGradientStops>
#include <QHash>
#include <QImage>
#include <QPainterPath>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QTransform>

#include <map>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

namespace anim {

// Colour transform of a placed object: each channel times its multiplier plus its offset
// (offsets in 0..255 units), clamped.
struct ColorTransform {
    double mr = 1, mg = 1, mb = 1, ma = 1;
    double ar = 0, ag = 0, ab = 0, aa = 0;

    bool isIdentity() const { return mr == 1 && mg == 1 && mb == 1 && ma == 1 && !ar && !ag && !ab && !aa; }
    QColor apply(const QColor& c) const;
    QRgb applyPremultiplied(QRgb pixel) const;
    // `inner` applied first, then this one.
    ColorTransform after(const ColorTransform& inner) const;
    bool operator==(const ColorTransform&) const = default;
};

struct FillStyle {
    enum class Kind { Solid, Linear, Radial, Bitmap };
    Kind kind = Kind::Solid;
    QColor color;
    QGradientStops stops;
    QTransform matrix;  // gradient square or bitmap pixels to shape pixels
    int bitmapId = -1;
    bool smooth = true;
    double focal = 0;  // radial: where on the horizontal radius the gradient starts, -1 to 1
};

struct LineStyle {
    double width = 0;  // pixels; 0 draws a hairline
    QColor color;
};

// One filled region or one stroked run of a shape, in shape pixels.
struct ShapePath {
    QPainterPath path;
    int style = -1;  // index into the shape's fills, or its lines when `line`
    bool line = false;
};

struct Shape {
    QRectF bounds;
    std::vector<FillStyle> fills;
    std::vector<LineStyle> lines;
    std::vector<ShapePath> paths;  // in drawing order: each style group's fills, then its lines
};

struct Bitmap {
    QImage image;  // premultiplied ARGB
};

// One change of a timeline's display list.
struct Placement {
    enum class Kind { Place, Move, Replace, Remove };
    Kind kind = Kind::Place;
    int depth = 0;
    int characterId = -1;  // Place, Replace
    std::optional<QTransform> matrix;
    std::optional<ColorTransform> colorTransform;
    std::optional<QString> name;
    std::optional<int> clipDepth;
};

struct Frame {
    std::vector<Placement> changes;
    QStringList labels;
};

struct Timeline {
    std::vector<Frame> frames;
    // Frame index (0-based) of each label; a label given twice keeps its first frame.
    QHash<QString, int> labels;
};

struct Sprite {
    int id = 0;
    int declaredFrames = 0;
    Timeline timeline;
};

using Character = std::variant<Shape, Bitmap, Sprite>;

// One record of the tag stream, as the file holds it.
struct TagRecord {
    int code = 0;
    qsizetype offset = 0;  // of the record header in the expanded file
    qsizetype length = 0;  // of the data
    int spriteId = -1;     // the sprite whose stream holds it, -1 for the root
};

// A read file: its header values, its characters by id, and the root timeline.
struct Movie {
    int version = 0;
    QRectF frameRect;  // pixels
    double frameRate = 0;
    int declaredFrames = 0;
    QColor background = Qt::white;
    std::map<int, Character> characters;
    QHash<QString, int> exportedClasses;  // class name to character id
    Timeline root;
    std::vector<TagRecord> tags;

    const Character* character(int id) const
    {
        const auto it = characters.find(id);
        return it == characters.end() ? nullptr : &it->second;
    }
};

}  // namespace anim
