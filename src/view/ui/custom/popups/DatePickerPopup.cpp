/*
 * Wraps a calendar with month steps, a title and an optional close button, and reports the chosen
 * day with picked(). Each month step moves the calendar first and then calls refresh(), which
 * reads the title and the allowed steps back from it. The popup sets no answer for closing, so
 * leaving without a choice emits closed() but not picked().
 */
#include "view/ui/custom/popups/DatePickerPopup.h"

#include "core/util/ScreenManager.h"
#include "framework/EventDispatcher.h"
#include "view/ui/custom/base/Assets.h"
#include "view/ui/custom/base/Ui.h"
#include "view/ui/custom/buttons/ButtonIcon.h"
#include "view/ui/custom/buttons/SpriteButton.h"
#include "view/ui/custom/pickers/Calendar.h"
#include "view/ui/custom/pickers/CalendarEvent.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

DatePickerPopup::DatePickerPopup(const QDate& selected, const QDate& first, const QDate& last, const QDate& today,
                                 QWidget* parent)
    : PopUpBase(parent), first_(first), last_(last)
{
    setAutoFillBackground(true);
    Ui::setBackground(this, 0xFFFFFF);
    auto* box = new QVBoxLayout(this);
    const int pad = Ui::px(15);
    box->setContentsMargins(pad, pad, pad, pad);
    box->setSpacing(pad);

    auto* bar = new QHBoxLayout;
    previous_ = new ButtonIcon(Assets::button(QStringLiteral("Nav_left"), ScreenManager::scale()), this);
    next_ = new ButtonIcon(Assets::button(QStringLiteral("Nav_right"), ScreenManager::scale()), this);
    title_ = Ui::plainLabel({}, this);
    title_->setFont(Ui::font(28, true));
    title_->setAlignment(Qt::AlignCenter);
    close_ = Assets::button(QStringLiteral("Close"), ScreenManager::scale(), this);
    bar->addWidget(previous_);
    bar->addWidget(title_, 1);
    bar->addWidget(next_);
    // The close button can be null, in which case the bar is laid out without it and closeButton()
    // returns null.
    if (close_) {
        bar->addSpacing(pad);
        bar->addWidget(close_);
        connect(close_, &QAbstractButton::clicked, this, &QWidget::close);
    }
    box->addLayout(bar);

    // The calendar's today is the day the host calls today, so that the two agree.
    calendar_ = new Calendar(Ui::px(420), QString(), 24, Ui::px(80), QDateTime(selected, QTime(12, 0)), selected, false, false,
                             QDateTime(today, QTime(12, 0)), this);
    calendar_->setSelectableRange(first, last);
    box->addWidget(calendar_, 0, Qt::AlignHCenter);
    EventDispatcher::of(calendar_)->listen<CalendarEvent>(CalendarEvent::SELECT_CALENDAR_DATE, this,
                                                          [this](const CalendarEvent& e) {
                                                              // Emitted before close(), so the receiver gets the
                                                              // date while the popup is still open.
                                                              emit picked(e.date.date());
                                                              close();
                                                          });
    if (previous_->icon())
        connect(previous_->icon(), &QAbstractButton::clicked, this, &DatePickerPopup::previousMonth);
    if (next_->icon())
        connect(next_->icon(), &QAbstractButton::clicked, this, &DatePickerPopup::nextMonth);
    // Needs the calendar, the title and both step buttons to exist, so it comes after they are
    // built.
    refresh();
    // The inherited place() just centres, so the size has to be settled here.
    adjustSize();
}

QString DatePickerPopup::title() const { return title_->text(); }

void DatePickerPopup::previousMonth()
{
    // The method is public and can be called without a click, so it checks the bound itself
    // through the button's state.
    if (!previous_->enabled())
        return;
    calendar_->previousMonth();
    refresh();
}

void DatePickerPopup::nextMonth()
{
    if (!next_->enabled())
        return;
    calendar_->nextMonth();
    refresh();
}

void DatePickerPopup::refresh()
{
    title_->setText(calendar_->currentMonthYear());
    // The calendar counts months from 0 and QDate from 1.
    const QDate firstOfMonth(calendar_->currentYear(), calendar_->currentMonth() + 1, 1);
    // A step leads only to a month that holds a day inside the bounds.
    previous_->setEnabled(!first_.isValid() || firstOfMonth > first_);
    // An invalid bound sets no limit. With a last day of 1 May, April still allows a step since 1
    // May is not after it; with 30 April it does not. Likewise a first day of 10 March allows a
    // step back from April but not from March.
    next_->setEnabled(!last_.isValid() || firstOfMonth.addMonths(1) <= last_);
}
