#pragma once

#include "animation/Clip.h"
#include "doodle/XmlTree.h"
#include "framework/Event.h"

#include <QGraphicsObject>
#include <QGraphicsRectItem>
#include <QPointer>

#include <memory>
#include <vector>

namespace doodle {
class Fetch;
}

// What the canvas and the story players share: a line-art picture whose blocks take their
// colours one step at a time, then the stamps placed one step at a time.
namespace orvucanvas {

// A player that starts when it first joins the stage and lets everything go when it first
// leaves it; it is not started again.
class StagePlayer : public QGraphicsObject {
    Q_OBJECT
public:
    explicit StagePlayer(QGraphicsItem* parent = nullptr);
    QRectF boundingRect() const override { return {}; }
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) override {}

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;
    virtual void start() = 0;
    virtual void cleanUp() = 0;
    bool started_ = false;
    bool released_ = false;
};

// An empty container.
class Holder : public QGraphicsObject {
    Q_OBJECT
public:
    using QGraphicsObject::QGraphicsObject;
    QRectF boundingRect() const override { return {}; }
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) override {}
};

// Gives a block a flat colour (0xRRGGBB), keeping its transparency.
void colorBlock(anim::Node* block, int rgb);

// The block colours of a `blocks` element, in document order; a text that is not a number is 0.
std::vector<int> readBlockColours(const doodle::XmlElement* blocks);

// A container that takes a tap as a whole: its children take no input of their own.
class TapHolder : public QGraphicsObject {
    Q_OBJECT
public:
    explicit TapHolder(QGraphicsItem* parent = nullptr);
    QRectF boundingRect() const override { return childrenBoundingRect(); }
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) override {}

signals:
    void tapped();

protected:
    bool sceneEventFilter(QGraphicsItem*, QEvent* event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
};

// A rectangle that takes a press where it is and does nothing with it, so that nothing under
// it sees the tap (its children, on top, still take their own).
class TapStop : public QGraphicsRectItem {
public:
    using QGraphicsRectItem::QGraphicsRectItem;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
};

struct Stamp {
    int SeqId = 0;
    QPointer<QGraphicsObject> Content;  // the wrapper, once loaded
    bool settled = false;               // loaded or failed
};

class StampEvent : public Event {
public:
    static const QString LOADED;
    StampEvent(const QString& type, QGraphicsObject* stampMC = nullptr, int seqId = -1)
        : Event(type), stampMC(stampMC), seqId(seqId)
    {
    }
    QGraphicsObject* stampMC;
    int seqId;
};

// Loads one stamp. settled() comes once: with the wrapper placed at the stamp's x and y, or
// with nullptr when the file could not be had (the line is logged). keepRunning: the stamp's
// own animation goes on (the story's stamps); otherwise it stays on its first frame.
class StampLoader : public QObject {
    Q_OBJECT
public:
    explicit StampLoader(bool keepRunning, QObject* parent = nullptr);
    ~StampLoader() override;
    void loadStamp(const doodle::XmlElement& stamp, int seqId);

signals:
    void settled(QGraphicsObject* stampMC, int seqId);

private:
    bool keepRunning_;
    std::unique_ptr<doodle::Fetch> fetch_;
    std::unique_ptr<anim::TimerFrameClock> clock_;
};

// One picture's replay: the block layer, its colours, the stamps and where they go.
struct ColouringPass {
    QPointer<anim::Clip> mainMC;
    std::vector<int> colours;
    std::vector<Stamp> stamps;
    QPointer<QGraphicsObject> stampsContainer;
    int mcColorIndex = -1;
    int blockIndex = -1;
    int stampIndex = -1;

    // One COLORING step; true when the block layer is done (this step then does nothing else).
    bool stepColouring();
    // One STAMPING step; true when the stamps are done.
    bool stepStamping();
    // Back to the start: stamps taken off, every block flat white, counters at -1.
    void reset();
};

// The picture of a line-art file: its root clip, or nothing when the file is not one. Shown
// still.
anim::Clip* lineArtClip(const QByteArray& bytes, QString* reason);

}  // namespace orvucanvas
