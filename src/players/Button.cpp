/*
 * Shows one of three images centred on the item's origin and switches between them on pointer
 * events and selection. Every switch goes through show(), apart from change(), which swaps the
 * images themselves. Once cleaned, the button paints nothing and its pointer handlers neither
 * switch the image nor emit clicked. With autoDispose set, leaving a scene cleans it.
 */
#include "players/Button.h"

#include "players/OrvuSpriteBitmap.h"

#include <QCursor>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>

namespace orvu {

std::unique_ptr<Button> Button::build(std::unique_ptr<OrvuSpriteBitmap> up, std::unique_ptr<OrvuSpriteBitmap> over,
                                      std::unique_ptr<OrvuSpriteBitmap> down, bool autoDispose)
{
    if (!up || !over || !down || up->isEmpty() || over->isEmpty() || down->isEmpty())
        return nullptr;
    // The constructor is private, so std::make_unique could not reach it.
    return std::unique_ptr<Button>(new Button(up->image(), over->image(), down->image(), autoDispose));
}

Button::Button(QImage up, QImage over, QImage down, bool autoDispose)
    : images_{std::move(up), std::move(over), std::move(down)}, autoDispose_(autoDispose)
{
    setAcceptHoverEvents(true);
    setAcceptedMouseButtons(Qt::LeftButton);
    setCursor(Qt::PointingHandCursor);
}

// The enum value is the index, so the order of State and of images_ must stay the same: up 0, over
// 1, down 2.
const QImage& Button::shownImage() const { return images_[int(shown_)]; }

QRectF Button::boundingRect() const
{
    // A 100 by 40 image gives a rectangle from (-50, -20) to (50, 20).
    const QImage& i = shownImage();
    return QRectF(-i.width() / 2.0, -i.height() / 2.0, i.width(), i.height());
}

void Button::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    if (cleaned_)
        return;
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawImage(boundingRect().topLeft(), shownImage());
}

void Button::show(State state)
{
    if (state == shown_)
        return;
    // The bounds follow the shown image, so the scene must be told before shown_ changes;
    // afterwards its index would hold the old rectangle.
    prepareGeometryChange();
    shown_ = state;
    update();
}

void Button::setSelected(bool selected)
{
    if (selected == selected_)
        return;
    selected_ = selected;
    // Deselecting goes to up even while the pointer is still over the button.
    show(selected ? State::Over : State::Up);
}

void Button::setButtonEnabled(bool enabled)
{
    setEnabled(enabled);
    setOpacity(enabled ? 1.0 : 0.5);
    setAcceptedMouseButtons(enabled ? Qt::LeftButton : Qt::NoButton);
    setAcceptHoverEvents(enabled);
}

void Button::change(std::unique_ptr<OrvuSpriteBitmap> up, std::unique_ptr<OrvuSpriteBitmap> over,
                    std::unique_ptr<OrvuSpriteBitmap> down)
{
    if (!up || !over || !down)
        return;
    prepareGeometryChange();
    images_[0] = up->image();
    images_[1] = over->image();
    images_[2] = down->image();
    shown_ = State::Up;
    update();
}

void Button::clean()
{
    prepareGeometryChange();
    cleaned_ = true;
    for (QImage& i : images_)
        i = QImage();
    setAcceptHoverEvents(false);
    setAcceptedMouseButtons(Qt::NoButton);
    update();
}

void Button::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    // Accepting the press makes this item the mouse grabber, so the release arrives here even
    // after the pointer has left.
    event->accept();
    if (!selected_ && !cleaned_)
        show(State::Down);
}

void Button::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    if (!selected_ && !cleaned_)
        show(State::Up);
    // A release outside the bounds is no click. A selected button still emits clicked, though its
    // image stays.
    if (!cleaned_ && boundingRect().contains(event->pos()))
        emit clicked();
}

void Button::hoverEnterEvent(QGraphicsSceneHoverEvent*)
{
    if (!selected_ && !cleaned_)
        show(State::Over);
}

void Button::hoverLeaveEvent(QGraphicsSceneHoverEvent*)
{
    if (!selected_ && !cleaned_)
        show(State::Up);
}

QVariant Button::itemChange(GraphicsItemChange change, const QVariant& value)
{
    if (change == ItemSceneHasChanged) {
        // Only a removal that follows a stay in a scene cleans the button; one not yet added keeps
        // its images.
        if (scene())
            wasOnStage_ = true;
        else if (wasOnStage_ && autoDispose_ && !cleaned_)
            clean();
    }
    return QGraphicsObject::itemChange(change, value);
}

}  // namespace orvu
