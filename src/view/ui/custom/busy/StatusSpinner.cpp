#include "view/ui/custom/busy/StatusSpinner.h"

#include "core/util/ScreenManager.h"
#include "view/ui/custom/base/ElidedLabel.h"
#include "view/ui/custom/base/Ui.h"
#include "view/ui/custom/busy/Spinner.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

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

void StatusSpinner::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (!built_)
        build();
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
    if (!message_.isNull()) {
        label_ = new ElidedLabel(message_, 1, this);
        label_->setFont(Ui::font(20));
        label_->setAlignment(Qt::AlignCenter);
        label_->setAttribute(Qt::WA_TransparentForMouseEvents);
        Ui::setTextColour(label_, colour_);
        column->addWidget(label_);
    }
    column->addStretch(1);
    // Made while this is being shown: show them now, not on a later turn of the loop.
    spinner_->show();
    if (label_)
        label_->show();
    column->activate();
    spinner_->playAnim();
}

void StatusSpinner::fillParent()
{
    QWidget* p = parentWidget();
    if (!p)
        return;
    p->removeEventFilter(this);
    p->installEventFilter(this);
    setGeometry(p->rect());
}

void StatusSpinner::updateMessage()
{
    if (label_)
        label_->setText(message_);
}

void StatusSpinner::remove()
{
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

void StatusSpinner::mousePressEvent(QMouseEvent* e) { e->accept(); }

void StatusSpinner::mouseReleaseEvent(QMouseEvent* e) { e->accept(); }

bool StatusSpinner::event(QEvent* e)
{
    switch (e->type()) {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
        if (modal_) {
            e->accept();
            return true;
        }
        break;
    case QEvent::ParentChange:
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
    if (modal_ && watched == parentWidget() && e->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, e);
}
