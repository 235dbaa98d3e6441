/*
 * Replays a coloured picture: the blocks of a line-art clip take their colours step by step, then
 * the loaded stamps are put on top in order. ColouringPass holds the counters, and its caller
 * repeats each kind of step until it returns true; reset() makes the pass ready to run again.
 * Around it are the parts a player needs: start and release tied to the scene, taps taken as a
 * whole, and a loader that reports each stamp when its file is settled.
 */
#include "doodle/ColouringPass.h"

#include "animation/Clip.h"
#include "animation/SwfReader.h"
#include "core/util/LogManager.h"
#include "doodle/DoodleServices.h"

#include <QGraphicsSceneMouseEvent>

const QString orvucanvas::StampEvent::LOADED = QStringLiteral("loaded");

namespace orvucanvas {

StagePlayer::StagePlayer(QGraphicsItem* parent) : QGraphicsObject(parent) { setFlag(ItemHasNoContents); }

QVariant StagePlayer::itemChange(GraphicsItemChange change, const QVariant& value)
{
    // Qt sends this after the change, so scene() is already the new scene, or null once the item
    // is off it. released_ is only read here: unless it is set when things are let go, a second
    // removal runs cleanUp() again.
    if (change == ItemSceneHasChanged) {
        if (scene() && !started_) {
            started_ = true;
            start();
        } else if (!scene() && started_ && !released_) {
            cleanUp();
        }
    }
    return QGraphicsObject::itemChange(change, value);
}

void colorBlock(anim::Node* block, int rgb)
{
    anim::ColorTransform cx = block->colorTransform();
    // With the multipliers at 0 nothing of the block's own colour is left and the offsets alone
    // show: 0xFF8000 gives 255, 128 and 0. Starting from the present transform keeps its alpha
    // values.
    cx.mr = cx.mg = cx.mb = 0;
    cx.ar = (rgb >> 16) & 0xFF;
    cx.ag = (rgb >> 8) & 0xFF;
    cx.ab = rgb & 0xFF;
    block->setColorTransform(cx);
}

std::vector<int> readBlockColours(const doodle::XmlElement* blocks)
{
    std::vector<int> out;
    if (!blocks)
        return out;
    // Each child adds an entry even when its text is unreadable, so later colours keep their
    // places. The mask keeps the low 24 bits: -1 becomes 0xFFFFFF.
    for (const auto& block : blocks->children)
        out.push_back(int(qint64(doodle::readNumber(block->childText(QStringLiteral("color"))).value_or(0)) & 0xFFFFFF));
    return out;
}

TapHolder::TapHolder(QGraphicsItem* parent) : QGraphicsObject(parent)
{
    setFlag(ItemHasNoContents);
    setFiltersChildEvents(true);
}

bool TapHolder::sceneEventFilter(QGraphicsItem*, QEvent* event)
{
    if (event->type() == QEvent::GraphicsSceneMousePress) {
        // Accepting the press makes the child the mouse grabber, so the release comes through this
        // filter too. Presses between the children reach the holder's own handlers below.
        event->accept();
        return true;
    }
    if (event->type() == QEvent::GraphicsSceneMouseRelease) {
        emit tapped();
        return true;
    }
    return false;
}

void TapHolder::mousePressEvent(QGraphicsSceneMouseEvent* event) { event->accept(); }
void TapHolder::mouseReleaseEvent(QGraphicsSceneMouseEvent*) { emit tapped(); }

void TapStop::mousePressEvent(QGraphicsSceneMouseEvent* event) { event->accept(); }

anim::Clip* lineArtClip(const QByteArray& bytes, QString* reason)
{
    anim::ReadResult r = anim::readMovie(bytes);
    if (!r) {
        *reason = r.reason;
        return nullptr;
    }
    return new anim::Clip(r.movie);
}

StampLoader::StampLoader(bool keepRunning, QObject* parent) : QObject(parent), keepRunning_(keepRunning) {}
// Defined here because the header only declares Fetch, and unique_ptr needs the whole type to
// delete it.
StampLoader::~StampLoader() = default;

void StampLoader::loadStamp(const doodle::XmlElement& stamp, int seqId)
{
    // Read now, since the element is only a reference and the answer may come after it is gone.
    const QPointF at(stamp.childNumber(QStringLiteral("x")), stamp.childNumber(QStringLiteral("y")));
    fetch_ = doodle::Services::fetcher().get(
        stamp.childText(QStringLiteral("picPath")), doodle::kMaxMediaBytes,
        [this, at, seqId](std::optional<QByteArray> bytes, const QString&) {
            anim::ReadResult r = bytes ? anim::readMovie(*bytes) : anim::ReadResult{};
            if (!r) {
                LogManager::log(QStringLiteral("Can't load the stamp. Please check for the correct path."));
                emit settled(nullptr, seqId);
                return;
            }
            // A null clock leaves the stamp on its first frame. A running one belongs to the
            // loader, so the loader has to live as long as the stamp is to move.
            anim::FrameClock* clock = nullptr;
            if (keepRunning_) {
                clock_ = std::make_unique<anim::TimerFrameClock>(r.movie->frameRate);
                clock_->start();
                clock = clock_.get();
            }
            auto* wrapper = new anim::Clip(r.movie, clock);
            wrapper->setPos(at);
            emit settled(wrapper, seqId);
        });
}

bool ColouringPass::stepColouring()
{
    ++mcColorIndex;
    const QList<anim::Node*> children = mainMC ? mainMC->children() : QList<anim::Node*>();
    if (mcColorIndex >= children.size())
        return true;
    // mcColorIndex counts all children, blockIndex only the clips. With children shape, clip, clip
    // and two colours, the steps colour nothing, then the first clip, then the second; the fourth
    // returns true. Clips beyond the last colour stay as they are.
    if (auto* clip = qobject_cast<anim::Clip*>(children[mcColorIndex])) {
        ++blockIndex;
        if (blockIndex < int(colours.size()))
            colorBlock(clip, colours[blockIndex]);
    }
    return false;
}

bool ColouringPass::stepStamping()
{
    if (stamps.empty())
        return true;
    ++stampIndex;
    if (stampIndex >= int(stamps.size()))
        return true;
    // A stamp whose file failed is passed over; its step still goes by.
    if (QGraphicsObject* wrapper = stamps[stampIndex].Content) {
        if (wrapper->parentItem() != stampsContainer)
            wrapper->setParentItem(stampsContainer);
        // The stamp's place in the list is its height, so later stamps lie over earlier ones
        // whatever order their files arrived in.
        wrapper->setZValue(stampIndex);
        wrapper->setVisible(true);
    }
    return false;
}

void ColouringPass::reset()
{
    // Taken off the picture; the records keep them for the next pass.
    for (Stamp& s : stamps)
        if (s.Content)
            s.Content->setVisible(false);
    if (mainMC)
        for (anim::Node* child : mainMC->children())
            if (auto* clip = qobject_cast<anim::Clip*>(child))
                colorBlock(clip, 0xFFFFFF);
    // Back to -1, not 0, because each step counts up before it looks.
    mcColorIndex = blockIndex = stampIndex = -1;
}

}  // namespace orvucanvas
