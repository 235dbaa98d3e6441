/*
 * Wraps an icon button and lays a turning spinner behind it while work runs. The button's clicks
 * are passed on as this widget's own signal. The spinner group is built on each showing and
 * deleted on removal, so a null spinnerGroup_ means that none shows. Neither child is in a layout,
 * so resizeEvent keeps both at the full size of the widget.
 */
#include "view/ui/custom/busy/ButtonIconSpinner.h"

#include "core/util/ScreenManager.h"
#include "view/ui/custom/buttons/ButtonIcon.h"
#include "view/ui/custom/buttons/SpriteButton.h"
#include "view/ui/custom/busy/Spinner.h"

#include <QVBoxLayout>

ButtonIconSpinner::ButtonIconSpinner(SpriteButton* button, QWidget* parent) : QWidget(parent), button_(button)
{
    const QSize size = button ? button->sizeHint() : QSize();
    icon_ = new ButtonIcon(button, this);
    setFixedSize(size);
    icon_->setGeometry(rect());
    if (button)
        connect(button, &SpriteButton::clicked, this, &ButtonIconSpinner::clicked);
}

void ButtonIconSpinner::showSpinner()
{
    if (icon_)
        icon_->setEnabled(false);
    // Checked after the button is disabled, so a repeated call still disables it but adds no
    // second spinner.
    if (spinnerGroup_)
        return;
    // Behind the button: the first child, lowest in the stacking order.
    spinnerGroup_ = new QWidget(this);
    spinnerGroup_->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* column = new QVBoxLayout(spinnerGroup_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setAlignment(Qt::AlignCenter);
    spinner_ = new Spinner(0xFF0000, spinnerGroup_);
    spinner_->setScale(ScreenManager::scale());
    column->addWidget(spinner_, 0, Qt::AlignCenter);
    spinnerGroup_->setGeometry(rect());
    spinnerGroup_->lower();
    // A child made after its parent is on screen stays hidden until it is shown explicitly.
    spinnerGroup_->show();
    spinner_->playAnim();
}

void ButtonIconSpinner::removeSpinner()
{
    if (icon_)
        icon_->setEnabled(true);
    if (!spinnerGroup_)
        return;
    spinner_->cleanAnim();
    // Deletes the spinner too, as its child; both pointers are cleared so that the next
    // showSpinner builds a new pair.
    delete spinnerGroup_;
    spinnerGroup_ = nullptr;
    spinner_ = nullptr;
}

void ButtonIconSpinner::clean()
{
    // Goes first because it still uses icon_, which is deleted next.
    removeSpinner();
    delete icon_;  // with the button it holds
    icon_ = nullptr;
    button_ = nullptr;
}

void ButtonIconSpinner::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    if (icon_)
        icon_->setGeometry(rect());
    if (spinnerGroup_)
        spinnerGroup_->setGeometry(rect());
}
