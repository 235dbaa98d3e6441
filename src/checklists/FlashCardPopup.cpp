/*
 * Shows a full-window text card and reports swipes and closing as FlashCardEvents on its own
 * dispatcher. openFor creates the card, connects the owner's callbacks and keeps the card in the
 * caller's slot. While placed, the card filters the application's key presses. Double tap and key
 * close go through closeCard, and a flag keeps the following closeEvent from raising CLOSE again.
 */
#include "checklists/FlashCardPopup.h"

#include "core/util/ScreenManager.h"
#include "framework/EventDispatcher.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

const QString FlashCardEvent::CLOSE = QStringLiteral("flashCardClose");
const QString FlashCardEvent::PREVIOUS_ITEM = QStringLiteral("flashCardPreviousItem");
const QString FlashCardEvent::NEXT_ITEM = QStringLiteral("flashCardNextItem");

FlashCardPopup::FlashCardPopup(const QString& fontFamily, int size, const QString& alignment, QWidget* parent)
    : PopUpBase(parent), designSize_(size),
      align_(alignment == QLatin1String("left") ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter)
{
    setObjectName(QStringLiteral("flashCard"));
    font_.setFamily(fontFamily);
    setFontSize(size);
    setFocusPolicy(Qt::StrongFocus);
}

FlashCardPopup::~FlashCardPopup()
{
    // Covers a card destroyed without a close event, which would otherwise still have its filter
    // flag set.
    if (filtering_)
        qApp->removeEventFilter(this);
}

// Installed on the application, so it sees key presses meant for other widgets too. Returning true
// consumes the key, and nothing behind the card reacts to it.
bool FlashCardPopup::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Back || key == Qt::Key_Escape) {
            closeCard();
            return true;
        }
    }
    return PopUpBase::eventFilter(watched, event);
}

void FlashCardPopup::setText(const QString& text)
{
    text_ = text;
    update();
}

void FlashCardPopup::setFontSize(int size)
{
    designSize_ = size;
    // QFont needs a pixel size above zero, hence the floor of 1. A size of 60 at a scale of 1.5
    // gives 90.
    font_.setPixelSize(qMax(1, int(size * ScreenManager::scale())));
    update();
}

void FlashCardPopup::place()
{
    if (QWidget* p = parentWidget())
        setGeometry(p->rect());
    // Set once, so a later change of height keeps the line length: a first height of 800 fixes it
    // at 760.
    if (maxLine_ == 0)
        maxLine_ = int(height() * 0.95);
    // place() may run again; the flag keeps the filter installation and its removal paired.
    if (!filtering_) {
        qApp->installEventFilter(this);
        filtering_ = true;
    }
    setFocus();
}

void FlashCardPopup::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(font_);
    p.setPen(Qt::black);
    // Turned counter-clockwise: the text runs up from the bottom edge.
    p.translate(width() / 2.0, height() / 2.0);
    // After the turn the text's horizontal axis runs along the card's height. The box is therefore
    // line long and width() high, centred on the origin: 760 by 400 starts at (-380, -200).
    p.rotate(-90);
    const int line = maxLine_ > 0 ? maxLine_ : int(height() * 0.95);
    const QRect box(-line / 2, -width() / 2, line, width());
    p.drawText(box, int(align_) | Qt::TextWordWrap, text_);
}

void FlashCardPopup::mousePressEvent(QMouseEvent* e)
{
    pressAt_ = e->position().toPoint();
    pressed_ = true;
}

void FlashCardPopup::mouseReleaseEvent(QMouseEvent* e)
{
    if (!pressed_)
        return;
    pressed_ = false;
    const QPoint d = e->position().toPoint() - pressAt_;
    // The drag must be long enough and no less vertical than sideways. A move of (10, 60) raises
    // NEXT_ITEM; (60, 50) is long enough but more sideways, so it is ignored.
    if (qAbs(d.y()) < SWIPE_DISTANCE || qAbs(d.y()) < qAbs(d.x()))
        return;  // a tap, or a sideways swipe
    EventDispatcher::of(this)->dispatch(FlashCardEvent(d.y() > 0 ? FlashCardEvent::NEXT_ITEM : FlashCardEvent::PREVIOUS_ITEM));
}

void FlashCardPopup::mouseDoubleClickEvent(QMouseEvent*)
{
    // The release that follows a double click must not be measured as a swipe.
    pressed_ = false;
    closeCard();
}

void FlashCardPopup::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Back || e->key() == Qt::Key_Escape) {
        closeCard();
        return;
    }
    PopUpBase::keyPressEvent(e);
}

void FlashCardPopup::closeEvent(QCloseEvent* e)
{
    if (filtering_) {
        qApp->removeEventFilter(this);
        filtering_ = false;
    }
    raiseClose();
    PopUpBase::closeEvent(e);
}

void FlashCardPopup::closeCard()
{
    raiseClose();
    close();
}

void FlashCardPopup::raiseClose()
{
    // The flag is set before the dispatch, so a listener that closes the card again cannot cause a
    // second CLOSE. It is not reset, so a card reports closing once in its life.
    if (std::exchange(closeRaised_, true))
        return;
    EventDispatcher::of(this)->dispatch(FlashCardEvent(FlashCardEvent::CLOSE));
}

// The CLOSE listener keeps the address of slot, so slot must outlive that listener; a member of
// the owner fits. If a card is already open, the new text and callbacks are ignored.
void FlashCardPopup::openFor(QWidget* owner, QPointer<FlashCardPopup>& slot, const QString& fontFamily, int size,
                             const QString& text, const QString& alignment, std::function<void()> previous,
                             std::function<void()> next)
{
    if (slot)
        return;
    slot = new FlashCardPopup(fontFamily, size, alignment, owner->window());
    slot->setText(text);
    auto* events = EventDispatcher::of(slot);
    if (previous)
        events->listen<FlashCardEvent>(FlashCardEvent::PREVIOUS_ITEM, owner, [previous](const FlashCardEvent&) { previous(); });
    if (next)
        events->listen<FlashCardEvent>(FlashCardEvent::NEXT_ITEM, owner, [next](const FlashCardEvent&) { next(); });
    QPointer<FlashCardPopup> opened = slot;
    QPointer<FlashCardPopup>* held = &slot;
    events->listen<FlashCardEvent>(FlashCardEvent::CLOSE, owner, [owner, opened, held](const FlashCardEvent&) {
        if (opened)
            EventDispatcher::of(opened)->removeListeners(owner);
        // Compared with the card opened here, so a different card since put in the slot is not
        // dropped.
        if (*held == opened)
            held->clear();
    });
    // Opened last, when the text and all listeners are in place.
    slot->open(owner->window(), true);
}
