/*
 * Holds at most one element and positions it by hand, without a layout. setElement() swaps the
 * element, and resizes, layout requests and a new width limit all lead to place(), which computes
 * the geometry. When centred, a mask cuts the layer down to the element's rectangle, which is what
 * lets taps beside it through.
 */
#include "view/ui/custom/base/StatusLayer.h"

#include <QEvent>
#include <QLabel>

StatusLayer::StatusLayer(QWidget* parent) : QWidget(parent) { hide(); }

void StatusLayer::setElement(QWidget* element, Placement placement)
{
    clear();
    if (!element)
        return;
    element_ = element;
    placement_ = placement;
    // An element that takes no taps itself lets them through to the content.
    setAttribute(Qt::WA_TransparentForMouseEvents,
                 placement == Placement::FillPassThrough || element->testAttribute(Qt::WA_TransparentForMouseEvents));
    element->setParent(this);
    element->installEventFilter(this);
    element->show();
    show();
    raise();
    place();
}

QWidget* StatusLayer::take()
{
    QWidget* out = element_;
    if (out)
        out->removeEventFilter(this);
    element_ = nullptr;
    clearMask();
    hide();
    return out;
}

// The QPointer is null if the element was destroyed elsewhere, and deleting null does nothing.
void StatusLayer::clear() { delete take(); }

void StatusLayer::setMaximumElementWidth(int pixels)
{
    maxWidth_ = pixels;
    place();
}

void StatusLayer::resizeEvent(QResizeEvent*) { place(); }

bool StatusLayer::eventFilter(QObject* watched, QEvent* event)
{
    // An element with a layout of its own gets this event when its contents change size, so it is
    // centred again.
    if (watched == element_ && event->type() == QEvent::LayoutRequest)
        place();
    return QWidget::eventFilter(watched, event);
}

void StatusLayer::place()
{
    if (!element_)
        return;
    if (placement_ != Placement::Centred) {
        element_->setGeometry(rect());
        clearMask();
        return;
    }
    const int limit = maxWidth_ > 0 ? std::min(maxWidth_, width()) : width();
    const QSize hint = element_->sizeHint();
    int natural = hint.width();
    if (auto* label = qobject_cast<QLabel*>(element_.data()); label && label->wordWrap()) {
        // A wrapping label's hint is a guess; it wants its text's own width, up to the limit.
        const QRect text = QFontMetrics(label->font()).boundingRect(QRect(0, 0, 1 << 20, 1 << 20), 0, label->text());
        // Text 300 wide with a margin of 5 asks for 314. Under a limit of 250 it gets 250, and the
        // height then follows from heightForWidth(250), cut to the layer's height.
        natural = text.width() + 2 * label->margin() + 4;
    }
    const int w = std::max(1, std::min(natural, limit));
    int h = element_->hasHeightForWidth() ? element_->heightForWidth(w) : hint.height();
    h = std::max(1, std::min(h, height()));
    const QRect g((width() - w) / 2, (height() - h) / 2, w, h);
    element_->setGeometry(g);
    setMask(QRegion(g));
}
