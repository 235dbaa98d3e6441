/*
 * Builds a one-row bar of spinner and text that starts turning in its constructor. The spinner's
 * timer is dropped either by remove or when the bar loses its parent, whichever comes first, and
 * it cannot turn again afterwards.
 */
#include "view/ui/custom/busy/SpinnerBar.h"

#include "view/ui/custom/base/Ui.h"
#include "view/ui/custom/busy/Spinner.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>

SpinnerBar::SpinnerBar(const QString& text, QWidget* parent) : QWidget(parent)
{
    Ui::setBackground(this, 0x000000);
    setFixedHeight(Ui::px(50));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(Ui::px(10), 0, 0, 0);
    row->setSpacing(Ui::px(40));
    row->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Unscaled, and moved right by half its width so that the whole ring lies in the bar.
    spinner_ = new Spinner(0xFFFFFF, this);
    row->addSpacing(spinner_->width() / 2);
    row->addWidget(spinner_, 0, Qt::AlignVCenter);
    label_ = Ui::plainLabel(text, this);
    label_->setFont(Ui::font(17));
    Ui::setTextColour(label_, 0xFFFFFF);
    row->addWidget(label_, 1, Qt::AlignVCenter);
    spinner_->playAnim();
}

QString SpinnerBar::text() const { return label_->text(); }

void SpinnerBar::setText(const QString& text) { label_->setText(text); }

void SpinnerBar::remove()
{
    // Deletion waits for the event loop, so the timer is dropped and the bar hidden at once.
    spinner_->cleanAnim();
    hide();
    deleteLater();
}

bool SpinnerBar::event(QEvent* e)
{
    // This event comes after the change, so parentWidget() is already the new parent and null
    // means the bar was detached. Cleaning again after remove does no harm, as the timer is null
    // by then.
    if (e->type() == QEvent::ParentChange && !parentWidget())
        spinner_->cleanAnim();  // off the display: no timer may keep running
    return QWidget::event(e);
}
