/*
 * Shows a busy spinner with an optional message and cancel button over its parent. The contents
 * are built on the first show from the values set by then. When modal, it dims and covers the
 * parent, follows its size through an event filter and swallows mouse and touch input. While a
 * cancel action is set, a second filter on the application catches the back and escape keys. The
 * action runs at most once, and remove drops it without running it.
 */
#include "view/ui/custom/busy/StatusSpinner.h"

#include "core/util/ScreenManager.h"
#include "view/ui/custom/base/ElidedLabel.h"
#include "view/ui/custom/base/Ui.h"
#include "view/ui/custom/busy/Spinner.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QPainter>
#include <QVBoxLayout>
#include <QWindow>

StatusSpinner::StatusSpinner(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_AcceptTouchEvents);
    setModal(true);
}

void StatusSpinner::setModal(bool modal)
{
    modal_ = modal;
    // Not modal: the screen around the spinner stays usable.
    setAttribute(Qt::WA_TransparentForMouseEvents, !modal);
    if (modal && parentWidget())
        fillParent();
    update();
}

void StatusSpinner::setCancel(const QString& label, std::function<void()> cancel)
{
    // Call this before the first show: the button is made only in build, and the key filter is
    // installed only in showEvent.
    cancelLabel_ = label;
    cancel_ = std::move(cancel);
}

void StatusSpinner::cancel()
{
    // The action is moved out before it runs, so a second tap, or a call to remove from inside it,
    // finds cancel_ empty, while the local copy keeps the running function alive.
    if (auto once = std::exchange(cancel_, nullptr))
        once();
}

void StatusSpinner::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // A later show reuses the same widgets; building again would add a second set.
    if (!built_)
        build();
    if (cancel_)
        qApp->installEventFilter(this);  // the back key, wherever the focus is
}

void StatusSpinner::build()
{
    built_ = true;
    if (modal_)
        fillParent();
    // Centred both ways by equal stretches; the text line takes the full inner width.
    auto* column = new QVBoxLayout(this);
    column->setSpacing(Ui::px(50));
    column->setContentsMargins(Ui::px(20), 0, Ui::px(20), 0);
    column->addStretch(1);
    spinner_ = new Spinner(0xFF0000, this);
    spinner_->setScale(ScreenManager::scale());
    column->addWidget(spinner_, 0, Qt::AlignHCenter);
    // Only a null message leaves the label out; an empty, non-null one still gets a line that
    // updateMessage can fill later.
    if (!message_.isNull()) {
        label_ = new ElidedLabel(message_, 1, this);
        label_->setFont(Ui::font(20));
        label_->setAlignment(Qt::AlignCenter);
        label_->setAttribute(Qt::WA_TransparentForMouseEvents);
        Ui::setTextColour(label_, colour_);
        column->addWidget(label_);
    }
    if (cancel_) {
        cancelButton_ = new QPushButton(cancelLabel_, this);
        cancelButton_->setFont(Ui::font(22));
        cancelButton_->setStyleSheet(QStringLiteral("QPushButton{background:#FFFFFF;color:#333333;border:none;border-radius:%1px;"
                                                    "padding:%2px %3px;}")
                                         .arg(Ui::px(8))
                                         .arg(Ui::px(10))
                                         .arg(Ui::px(30)));
        connect(cancelButton_, &QPushButton::clicked, this, [this] { cancel(); });
        column->addWidget(cancelButton_, 0, Qt::AlignHCenter);
    }
    column->addStretch(1);
    // Made while this is being shown: show them now, not on a later turn of the loop.
    spinner_->show();
    if (label_)
        label_->show();
    if (cancelButton_)
        cancelButton_->show();
    // Places the children now, so that the first paint already finds them in position.
    column->activate();
    spinner_->playAnim();
}

void StatusSpinner::fillParent()
{
    QWidget* p = parentWidget();
    if (!p)
        return;
    // This runs again on each change of mode or parent; removing first keeps a single filter on
    // the parent.
    p->removeEventFilter(this);
    p->installEventFilter(this);
    setGeometry(p->rect());
}

void StatusSpinner::updateMessage()
{
    // Without a label there is nothing to update yet: before the first show, build will read
    // message_ itself.
    if (label_)
        label_->setText(message_);
}

void StatusSpinner::remove()
{
    // Cleared first, so that neither a late tap nor a key press can start the action while the
    // widget waits for deletion.
    cancel_ = nullptr;
    qApp->removeEventFilter(this);
    // Still null if the spinner was never shown.
    if (spinner_)
        spinner_->cleanAnim();
    hide();
    deleteLater();
}

void StatusSpinner::paintEvent(QPaintEvent*)
{
    if (!modal_)
        return;
    QPainter p(this);
    p.fillRect(rect(), QColor(0, 0, 0, 51));  // black at 0.2
}

// Accepting the press keeps it from passing up to the parent screen, which is what blocks the
// content underneath.
void StatusSpinner::mousePressEvent(QMouseEvent* e) { e->accept(); }

void StatusSpinner::mouseReleaseEvent(QMouseEvent* e) { e->accept(); }

bool StatusSpinner::event(QEvent* e)
{
    switch (e->type()) {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
        // Touch events are taken here for the same reason as mouse events; when not modal they go
        // on to the default handling.
        if (modal_) {
            e->accept();
            return true;
        }
        break;
    case QEvent::ParentChange:
        // Without a parent the spinner is finished for good; with a new one, a modal spinner moves
        // its filter and size over to it.
        if (!parentWidget() && spinner_)
            spinner_->cleanAnim();  // off the display: no timer may keep running
        else if (modal_)
            fillParent();
        break;
    default:
        break;
    }
    return QWidget::event(e);
}

bool StatusSpinner::eventFilter(QObject* watched, QEvent* e)
{
    // The application filter sees the key events of all widgets, so the cheap tests come first and
    // other keys fall through untouched.
    if (cancel_ && e->type() == QEvent::KeyPress && isVisible()) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        // A key of this window only, taken once: it reaches the window first, then the
        // focus widget.
        auto* widget = qobject_cast<QWidget*>(watched);
        const bool ours =
            (window()->windowHandle() && watched == window()->windowHandle()) || (widget && widget->window() == window());
        if ((key == Qt::Key_Back || key == Qt::Key_Escape) && ours) {
            cancel();
            // Returning true ends the key press here. The action is used up by now, so unless a
            // new one is set, the next Back reaches the screen.
            return true;
        }
    }
    // Comparing with the current parent matters, because a former parent may still have this
    // filter installed and its resizes must not count.
    if (modal_ && watched == parentWidget() && e->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, e);
}
