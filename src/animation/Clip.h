#pragma once

#include "animation/FrameClock.h"
#include "animation/SwfMovie.h"

#include <QGraphicsObject>
#include <QPointer>

#include <map>
#include <memory>

namespace anim {

// A drawn object of an animation on the scene: a shape, a bitmap or a clip. It carries its
// instance name and its own colour transform; what it shows is coloured by its own transform
// and those of the clips around it.
class Node : public QGraphicsObject {
    Q_OBJECT
public:
    explicit Node(std::shared_ptr<const Movie> movie, int characterId, QGraphicsItem* parent = nullptr);

    int characterId() const { return characterId_; }
    const std::shared_ptr<const Movie>& movie() const { return movie_; }

    const QString& name() const { return name_; }
    void setName(const QString& name) { name_ = name; }

    const ColorTransform& colorTransform() const { return cx_; }
    void setColorTransform(const ColorTransform& cx);
    // This node's transform composed with those of the clips that hold it.
    ColorTransform effectiveColorTransform() const;

    // The outline that masks with this node, in its own coordinates.
    virtual QPainterPath maskPath() const { return {}; }

protected:
    void repaintTree();

    std::shared_ptr<const Movie> movie_;
    int characterId_;
    QString name_;
    ColorTransform cx_;
};

class ShapeNode : public Node {
    Q_OBJECT
public:
    ShapeNode(std::shared_ptr<const Movie> movie, int characterId, QGraphicsItem* parent = nullptr);
    QRectF boundingRect() const override;
    QPainterPath shape() const override { return maskPath(); }
    QPainterPath maskPath() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override;

private:
    const Shape* shape_ = nullptr;
    QRectF bounds_;
    mutable QHash<int, QImage> tinted_;  // bitmap fills under a colour transform, by bitmap id
    mutable ColorTransform tintedFor_;
};

class BitmapNode : public Node {
    Q_OBJECT
public:
    BitmapNode(std::shared_ptr<const Movie> movie, int characterId, QGraphicsItem* parent = nullptr);
    QRectF boundingRect() const override;
    QPainterPath maskPath() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override;

private:
    QImage image_;
};

// A timeline on the scene: the root of a file or one of its sprites. Frames are numbered from
// 1. It advances one frame on each tick of its clock while playing; at the last frame it goes
// back to frame 1 when looping, else it stops there. Each tick ends with frameEntered.
class Clip : public Node {
    Q_OBJECT
public:
    // The file's root timeline. Without a clock the clip moves only when told to.
    explicit Clip(std::shared_ptr<const Movie> movie, FrameClock* clock = nullptr, QGraphicsItem* parent = nullptr);
    // One sprite of the file (characterId), or the root for -1.
    Clip(std::shared_ptr<const Movie> movie, int characterId, FrameClock* clock, QGraphicsItem* parent = nullptr,
         int nesting = 0);
    ~Clip() override;

    int currentFrame() const { return current_; }
    int totalFrames() const;
    // The first label of the current frame, empty when it has none.
    QString currentLabel() const;
    // The frame of a label, 0 when the timeline has none of that name.
    int frameOfLabel(const QString& label) const;
    QStringList labels() const;

    bool isPlaying() const { return playing_; }
    bool isLooping() const { return looping_; }
    void setLooping(bool on) { looping_ = on; }

    void play() { playing_ = true; }
    void stop() { playing_ = false; }
    void gotoAndStop(int frame);
    void gotoAndPlay(int frame);
    // By label; false (and nothing changes) when there is no such label.
    bool gotoAndStop(const QString& label);
    bool gotoAndPlay(const QString& label);
    void nextFrame() { gotoAndStop(current_ + 1); }

    // The named child on the current frame, nullptr when none has that name.
    Node* child(const QString& name) const;
    Clip* childClip(const QString& name) const { return qobject_cast<Clip*>(child(name)); }
    QList<Node*> children() const;  // in depth order

    FrameClock* clock() const { return clock_; }

    // A new, independent copy of this clip's timeline at its first frame, with this clip's
    // transform and colour transform; it runs on the given clock, or on this clip's.
    Clip* duplicate(QGraphicsItem* parent = nullptr, FrameClock* clock = nullptr) const;
    // The first frame drawn into an image of the clip's bounds times scale (transparent where
    // nothing is drawn); the clip itself is not changed.
    QImage firstFrameSnapshot(double scale = 1.0) const;

    QRectF boundingRect() const override { return {}; }
    QPainterPath maskPath() const override;
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) override {}

signals:
    void frameEntered(int frame);

private:
    struct Slot {
        int characterId = -1;
        Node* node = nullptr;
        QTransform matrix;
        ColorTransform cx;
        QString name;
        int clipDepth = 0;
        int born = -1;  // the frame (from 0) whose placement made the object
    };

    const Timeline& timeline() const;
    void onTick();
    void goTo(int frame);
    // One change on a display list; `build` makes the objects, else only the list is kept.
    void apply(std::map<int, Slot>& list, const Placement& p, int frameIndex, bool build);
    void arrange();
    Node* makeNode(int characterId);

    const Timeline* timeline_ = nullptr;
    QPointer<FrameClock> clock_;
    int nesting_ = 0;
    int current_ = 0;
    bool playing_ = true;
    bool looping_ = true;
    std::map<int, Slot> slots_;
    std::vector<QGraphicsItem*> maskGroups_;
};

}  // namespace anim
