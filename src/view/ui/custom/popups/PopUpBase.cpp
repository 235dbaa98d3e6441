/*
 * Runs a popup's life from open() to its deferred deletion. Opening moves it into the owner's
 * window, under a blocker if modal, then registers, shows and places it before its mediator is
 * told. An answer comes from a button through answer() or from closeEvent() as the fallback, and
 * answered_ keeps the two from both speaking. The registry holds guarded pointers, so a popup
 * deleted early leaves no dangling entry.
 */
#include "view/ui/custom/popups/PopUpBase.h"

#include "framework/EventDispatcher.h"
#include "framework/MediatorMap.h"
#include "view/ui/custom/popups/MessagePopUpEvent.h"

#include <QCloseEvent>
#include <QLayout>
#include <QPainter>

namespace {
// The dimmed layer under a modal popup; every tap on it is swallowed.
class ModalBlocker : public QWidget {
public:
    explicit ModalBlocker(QWidget* window) : QWidget(window)
    {
        // Without a system background the translucent fill dims the window instead of hiding it.
        setAttribute(Qt::WA_NoSystemBackground);
        setGeometry(window->rect());
    }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), QColor(0, 0, 0, 90)); }
    void mousePressEvent(QMouseEvent* e) override { e->accept(); }
    void mouseReleaseEvent(QMouseEvent* e) override { e->accept(); }
};
}  // namespace

namespace {
QList<QPointer<PopUpBase>>& registry()
{
    static QList<QPointer<PopUpBase>> open;
    return open;
}
}  // namespace

PopUpBase* PopUpBase::topmostOpen(const QWidget* window)
{
    const QList<QPointer<PopUpBase>>& open = registry();
    // Walks from the newest entry back. The argument must be the top-level window, as window_
    // holds owner->window(); a child widget would match nothing.
    for (auto it = open.crbegin(); it != open.crend(); ++it)
        if (PopUpBase* p = *it; p && p->open_ && p->window_.data() == window)
            return p;
    return nullptr;
}

QList<PopUpBase*> PopUpBase::openPopups()
{
    QList<PopUpBase*> out;
    for (PopUpBase* p : registry())
        if (p && p->open_)
            out << p;
    return out;
}

PopUpBase::PopUpBase(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_StyledBackground);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    hide();
}

PopUpBase::~PopUpBase()
{
    registry().removeAll(this);
    // Covers a popup deleted while open, for which closeEvent() has not told the mediators.
    if (mediators_ && open_)
        mediators_->screenRemoved(this);
}

void PopUpBase::open(QWidget* owner, bool modal, MediatorMap* mediators)
{
    if (open_ || !owner)
        return;
    QWidget* window = owner->window();
    window_ = window;
    modal_ = modal;
    if (modal) {
        blocker_ = new ModalBlocker(window);
        // As the blocker's child, the popup is placed inside it and is deleted along with it.
        setParent(blocker_);
        blocker_->show();
        blocker_->raise();
    } else {
        setParent(window);
    }
    window->installEventFilter(this);
    open_ = true;
    registry().removeAll(nullptr);
    registry().append(this);
    // Changing the parent hides a widget, so it is shown after setParent().
    show();
    raise();
    place();
    setFocus(Qt::PopupFocusReason);
    mediators_ = mediators;
    if (mediators_)
        mediators_->screenAdded(this);
}

void PopUpBase::closeEvent(QCloseEvent* e)
{
    e->accept();
    if (!open_)
        return;
    if (!answered_ && !answerOnClose_.isEmpty()) {
        answered_ = true;
        QPointer<PopUpBase> self(this);
        EventDispatcher::of(this)->dispatch(MessagePopUpEvent(answerOnClose_));
        // A handler may delete or close the popup during the dispatch, so members are touched
        // again only if it is still there and open.
        if (!self || !open_)
            return;
    }
    // Cleared before closed() is emitted, so receivers see isOpen() as false, and the destructor
    // does not report the removal again.
    open_ = false;
    registry().removeAll(this);
    if (window_)
        window_->removeEventFilter(this);
    if (mediators_)
        mediators_->screenRemoved(this);
    mediators_ = nullptr;
    emit closed();
    if (blocker_) {
        blocker_->hide();
        blocker_->deleteLater();  // takes the popup with it
    } else {
        deleteLater();
    }
}

bool PopUpBase::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == window_ && event->type() == QEvent::Resize) {
        // The blocker is resized first, because place() measures a modal popup against it.
        if (blocker_)
            blocker_->setGeometry(window_->rect());
        place();
    }
    return QWidget::eventFilter(watched, event);
}

QSize PopUpBase::stageSize() const { return window_ ? window_->size() : size(); }

void PopUpBase::place() { centreInParent(); }

void PopUpBase::answer(const QString& type, std::initializer_list<QObject*> answeringButtons)
{
    if (answered_)
        return;
    // Set before the dispatch, so a handler that calls answer() again has no effect and the
    // close() below adds no fallback answer.
    answered_ = true;
    for (QObject* b : answeringButtons)
        if (b)
            b->disconnect(this);
    EventDispatcher::of(this)->dispatch(MessagePopUpEvent(type));
    close();
}

void PopUpBase::fitHeightToContent()
{
    if (QLayout* l = layout()) {
        l->invalidate();  // hints cached before this placing are stale
        l->activate();
        setFixedHeight(l->totalSizeHint().height());
    }
}

void PopUpBase::fillParent()
{
    if (QWidget* p = parentWidget())
        setGeometry(p->rect());
    else
        resize(stageSize());
}

void PopUpBase::centreInParent()
{
    // A popup 900 px wide in a parent of 1000 lands at x 50.
    if (QWidget* p = parentWidget())
        move((p->width() - width()) / 2, (p->height() - height()) / 2);
}
