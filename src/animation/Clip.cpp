#include "animation/Clip.h"

#include <QGraphicsScene>
#include <QPainter>

#include <cmath>

namespace anim {
namespace {

// Holds the objects a mask covers and clips them to the mask's outline.
class MaskGroup : public QGraphicsItem {
public:
    MaskGroup(QPainterPath outline, QGraphicsItem* parent) : QGraphicsItem(parent), outline_(std::move(outline))
    {
        setFlag(ItemClipsChildrenToShape);
        setFlag(ItemHasNoContents);
    }
    QRectF boundingRect() const override { return outline_.boundingRect(); }
    QPainterPath shape() const override { return outline_; }
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) override {}

private:
    QPainterPath outline_;
};

QBrush brushFor(const FillStyle& f, const ColorTransform& cx, const QImage* bitmap)
{
    switch (f.kind) {
    case FillStyle::Kind::Solid:
        return QBrush(cx.apply(f.color));
    case FillStyle::Kind::Linear:
    case FillStyle::Kind::Radial: {
        QGradientStops stops;
        for (const QGradientStop& s : f.stops)
            stops.append({s.first, cx.apply(s.second)});
        QGradient g = f.kind == FillStyle::Kind::Linear
                          ? QGradient(QLinearGradient(QPointF(-16384, 0), QPointF(16384, 0)))
                          : QGradient(QRadialGradient(QPointF(0, 0), 16384, QPointF(f.focal * 16384, 0)));
        g.setStops(stops.isEmpty() ? QGradientStops{{0, Qt::transparent}} : stops);
        g.setSpread(QGradient::PadSpread);
        QBrush b(g);
        b.setTransform(f.matrix);
        return b;
    }
    case FillStyle::Kind::Bitmap: {
        if (!bitmap || bitmap->isNull())
            return QBrush(Qt::NoBrush);
        QBrush b(*bitmap);
        b.setTransform(f.matrix);
        return b;
    }
    }
    return {};
}

QImage tint(const QImage& image, const ColorTransform& cx)
{
    QImage out = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            line[x] = cx.applyPremultiplied(line[x]);
    }
    return out;
}

}  // namespace

// ---- Node

Node::Node(std::shared_ptr<const Movie> movie, int characterId, QGraphicsItem* parent)
    : QGraphicsObject(parent), movie_(std::move(movie)), characterId_(characterId)
{
}

void Node::setColorTransform(const ColorTransform& cx)
{
    if (cx == cx_)
        return;
    cx_ = cx;
    repaintTree();
}

ColorTransform Node::effectiveColorTransform() const
{
    ColorTransform t = cx_;
    for (QGraphicsItem* p = parentItem(); p; p = p->parentItem())
        if (auto* n = dynamic_cast<Node*>(p))
            t = n->cx_.after(t);
    return t;
}

void Node::repaintTree()
{
    update();
    QList<QGraphicsItem*> pending = childItems();
    while (!pending.isEmpty()) {
        QGraphicsItem* i = pending.takeLast();
        i->update();
        pending.append(i->childItems());
    }
}

// ---- ShapeNode

ShapeNode::ShapeNode(std::shared_ptr<const Movie> movie, int characterId, QGraphicsItem* parent)
    : Node(std::move(movie), characterId, parent)
{
    if (const Character* ch = movie_->character(characterId))
        shape_ = std::get_if<Shape>(ch);
    if (shape_) {
        double pad = 0;
        for (const LineStyle& l : shape_->lines)
            pad = qMax(pad, l.width / 2 + 1);
        for (const ShapePath& p : shape_->paths)
            bounds_ |= p.path.boundingRect();
        bounds_ = (bounds_ | shape_->bounds).adjusted(-pad, -pad, pad, pad);
    }
}

QRectF ShapeNode::boundingRect() const { return bounds_; }

QPainterPath ShapeNode::maskPath() const
{
    QPainterPath out;
    if (!shape_)
        return out;
    for (const ShapePath& p : shape_->paths)
        if (!p.line)
            out.addPath(p.path);
    return out;
}

void ShapeNode::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    if (!shape_)
        return;
    const ColorTransform cx = effectiveColorTransform();
    if (!(cx == tintedFor_)) {
        tinted_.clear();
        tintedFor_ = cx;
    }
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    for (const ShapePath& p : shape_->paths) {
        if (p.line) {
            if (p.style < 0 || p.style >= int(shape_->lines.size()))
                continue;
            const LineStyle& l = shape_->lines[p.style];
            QPen pen(cx.apply(l.color), l.width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
            if (l.width <= 0) {
                pen.setWidth(1);
                pen.setCosmetic(true);
            }
            painter->strokePath(p.path, pen);
            continue;
        }
        if (p.style < 0 || p.style >= int(shape_->fills.size()))
            continue;
        const FillStyle& f = shape_->fills[p.style];
        const QImage* bitmap = nullptr;
        QImage tinted;
        if (f.kind == FillStyle::Kind::Bitmap) {
            const Character* ch = movie_->character(f.bitmapId);
            const Bitmap* b = ch ? std::get_if<Bitmap>(ch) : nullptr;
            if (b) {
                if (cx.isIdentity()) {
                    bitmap = &b->image;
                } else {
                    auto it = tinted_.find(f.bitmapId);
                    if (it == tinted_.end())
                        it = tinted_.insert(f.bitmapId, tint(b->image, cx));
                    bitmap = &it.value();
                }
            }
        }
        painter->fillPath(p.path, brushFor(f, cx, bitmap));
    }
}

// ---- BitmapNode

BitmapNode::BitmapNode(std::shared_ptr<const Movie> movie, int characterId, QGraphicsItem* parent)
    : Node(std::move(movie), characterId, parent)
{
    if (const Character* ch = movie_->character(characterId))
        if (const auto* b = std::get_if<Bitmap>(ch))
            image_ = b->image;
}

QRectF BitmapNode::boundingRect() const { return QRectF(QPointF(0, 0), image_.size()); }

QPainterPath BitmapNode::maskPath() const
{
    QPainterPath p;
    p.addRect(boundingRect());
    return p;
}

void BitmapNode::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    const ColorTransform cx = effectiveColorTransform();
    painter->drawImage(QPointF(0, 0), cx.isIdentity() ? image_ : tint(image_, cx));
}

// ---- Clip

Clip::Clip(std::shared_ptr<const Movie> movie, FrameClock* clock, QGraphicsItem* parent)
    : Clip(std::move(movie), -1, clock, parent, 0)
{
}

Clip::Clip(std::shared_ptr<const Movie> movie, int characterId, FrameClock* clock, QGraphicsItem* parent, int nesting)
    : Node(std::move(movie), characterId, parent), clock_(clock), nesting_(nesting)
{
    setFlag(ItemHasNoContents);
    timeline_ = &movie_->root;
    if (characterId >= 0) {
        const Character* ch = movie_->character(characterId);
        const auto* sprite = ch ? std::get_if<Sprite>(ch) : nullptr;
        static const Timeline empty{{Frame()}, {}};
        timeline_ = sprite ? &sprite->timeline : &empty;
    }
    if (clock_)
        connect(clock_, &FrameClock::tick, this, &Clip::onTick);
    goTo(1);
}

Clip::~Clip()
{
    // Children go with the item tree; only the bookkeeping is dropped here.
    slots_.clear();
}

const Timeline& Clip::timeline() const { return *timeline_; }

int Clip::totalFrames() const { return qMax(1, int(timeline().frames.size())); }

QString Clip::currentLabel() const
{
    const auto& frames = timeline().frames;
    if (current_ < 1 || current_ > int(frames.size()) || frames[current_ - 1].labels.isEmpty())
        return {};
    return frames[current_ - 1].labels.first();
}

int Clip::frameOfLabel(const QString& label) const
{
    const auto it = timeline().labels.constFind(label);
    return it == timeline().labels.cend() ? 0 : it.value() + 1;
}

QStringList Clip::labels() const
{
    QStringList out;
    for (const Frame& f : timeline().frames)
        out += f.labels;
    return out;
}

void Clip::gotoAndStop(int frame)
{
    playing_ = false;
    goTo(frame);
}

void Clip::gotoAndPlay(int frame)
{
    playing_ = true;
    goTo(frame);
}

bool Clip::gotoAndStop(const QString& label)
{
    const int f = frameOfLabel(label);
    if (f == 0)
        return false;
    gotoAndStop(f);
    return true;
}

bool Clip::gotoAndPlay(const QString& label)
{
    const int f = frameOfLabel(label);
    if (f == 0)
        return false;
    gotoAndPlay(f);
    return true;
}

void Clip::onTick()
{
    if (playing_) {
        if (current_ < totalFrames())
            goTo(current_ + 1);
        else if (looping_)
            goTo(1);
        else
            playing_ = false;
    }
    emit frameEntered(current_);
}

void Clip::goTo(int frame)
{
    frame = qBound(1, frame, totalFrames());
    if (frame == current_)
        return;
    const auto& frames = timeline().frames;
    if (frame > current_) {
        for (int f = current_; f < frame && f < int(frames.size()); ++f)
            for (const Placement& p : frames[f].changes)
                apply(slots_, p, f, true);
    } else {
        // Back: the frame's list is worked out from frame 1. An object that lives through the
        // jump (the same placement of the same character) stays as it is, a sprite on its own
        // frame; the rest go and the missing ones are made.
        std::map<int, Slot> target;
        for (int f = 0; f < frame && f < int(frames.size()); ++f)
            for (const Placement& p : frames[f].changes)
                apply(target, p, f, false);
        for (auto& [depth, s] : slots_) {
            const auto t = target.find(depth);
            if (t != target.end() && s.node && t->second.characterId == s.characterId && t->second.born == s.born)
                t->second.node = s.node;
            else
                delete s.node;
        }
        slots_ = std::move(target);
        for (auto& [depth, s] : slots_) {
            if (!s.node && s.characterId >= 0)
                s.node = makeNode(s.characterId);
            if (s.node) {
                s.node->setTransform(s.matrix);
                s.node->setColorTransform(s.cx);
                s.node->setName(s.name);
            }
        }
    }
    current_ = frame;
    arrange();
}

Node* Clip::makeNode(int characterId)
{
    const Character* ch = movie_->character(characterId);
    if (!ch)
        return nullptr;
    if (std::holds_alternative<Shape>(*ch))
        return new ShapeNode(movie_, characterId, this);
    if (std::holds_alternative<Bitmap>(*ch))
        return new BitmapNode(movie_, characterId, this);
    // The reader bounds how deep sprites nest; this guards a movie made some other way.
    if (nesting_ >= 64)
        return nullptr;
    return new Clip(movie_, characterId, clock_, this, nesting_ + 1);
}

void Clip::apply(std::map<int, Slot>& list, const Placement& p, int frameIndex, bool build)
{
    auto it = list.find(p.depth);
    if (p.kind == Placement::Kind::Remove) {
        if (it != list.end()) {
            delete it->second.node;
            list.erase(it);
        }
        return;
    }
    if (p.kind == Placement::Kind::Place && it != list.end()) {
        delete it->second.node;
        list.erase(it);
        it = list.end();
    }
    if (it == list.end()) {
        if (p.kind == Placement::Kind::Move || p.characterId < 0)
            return;  // nothing there to change
        it = list.emplace(p.depth, Slot()).first;
    }
    Slot& s = it->second;
    const bool fresh = p.characterId >= 0 && (p.kind == Placement::Kind::Place || p.characterId != s.characterId);
    if (fresh) {
        s.characterId = p.characterId;
        s.born = frameIndex;
    }
    if (build && (fresh || (p.characterId >= 0 && !s.node))) {
        delete s.node;
        s.node = makeNode(s.characterId);
    }
    if (p.matrix)
        s.matrix = *p.matrix;
    if (p.colorTransform)
        s.cx = *p.colorTransform;
    if (p.name)
        s.name = *p.name;
    if (p.clipDepth)
        s.clipDepth = *p.clipDepth;
    if (s.node) {
        s.node->setTransform(s.matrix);
        s.node->setColorTransform(s.cx);
        s.node->setName(s.name);
    }
}

void Clip::arrange()
{
    // Masked objects move under a group that clips to the mask; the rest hang on the clip,
    // stacked by depth.
    for (auto& [depth, s] : slots_)
        if (s.node)
            s.node->setParentItem(this);
    for (QGraphicsItem* g : maskGroups_)
        delete g;
    maskGroups_.clear();
    int maskedUntil = -1;
    QGraphicsItem* group = nullptr;
    for (auto& [depth, s] : slots_) {
        if (!s.node)
            continue;
        if (s.clipDepth > 0) {
            s.node->setVisible(false);
            group = new MaskGroup(s.node->transform().map(s.node->maskPath()), this);
            group->setZValue(depth);
            maskGroups_.push_back(group);
            maskedUntil = s.clipDepth;
            continue;
        }
        s.node->setVisible(true);
        if (group && depth <= maskedUntil) {
            s.node->setParentItem(group);
        } else {
            group = nullptr;
            s.node->setParentItem(this);
        }
        s.node->setZValue(depth);
    }
}

Node* Clip::child(const QString& name) const
{
    for (const auto& [depth, s] : slots_)
        if (s.node && s.name == name)
            return s.node;
    return nullptr;
}

QList<Node*> Clip::children() const
{
    QList<Node*> out;
    for (const auto& [depth, s] : slots_)
        if (s.node)
            out.append(s.node);
    return out;
}

QPainterPath Clip::maskPath() const
{
    QPainterPath out;
    for (const auto& [depth, s] : slots_)
        if (s.node && s.clipDepth == 0)
            out.addPath(s.node->transform().map(s.node->maskPath()));
    return out;
}

Clip* Clip::duplicate(QGraphicsItem* parent, FrameClock* clock) const
{
    auto* copy = new Clip(movie_, characterId_, clock ? clock : clock_.data(), parent, nesting_);
    copy->setTransform(transform());
    copy->setPos(pos());
    copy->setRotation(rotation());
    copy->setScale(scale());
    copy->setOpacity(opacity());
    copy->setColorTransform(colorTransform());
    return copy;
}

QImage Clip::firstFrameSnapshot(double scale) const
{
    QGraphicsScene scene;
    auto* copy = new Clip(movie_, characterId_, nullptr, nullptr, nesting_);
    copy->setColorTransform(effectiveColorTransform());
    scene.addItem(copy);
    const QRectF bounds = copy->childrenBoundingRect();
    const QSize size(qMax(1, int(std::ceil(bounds.width() * scale))), qMax(1, int(std::ceil(bounds.height() * scale))));
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    if (!bounds.isEmpty()) {
        QPainter painter(&image);
        scene.render(&painter, QRectF(QPointF(0, 0), size), bounds, Qt::IgnoreAspectRatio);
    }
    return image;
}

}  // namespace anim
