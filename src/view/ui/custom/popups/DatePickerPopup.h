#pragma once

#include "view/ui/custom/popups/PopUpBase.h"

#include <QDate>

class ButtonIcon;
class Calendar;
class QLabel;
class SpriteButton;

// A month calendar in a popup, with the month's name between the month steps and a close
// button. It opens at the given day's month and offers only the days between the bounds
// (and none after today in today's month, as the calendar has it); the month steps stop at
// the months the bounds leave no day in. A tap on a day reports it with picked() and closes.
class DatePickerPopup : public PopUpBase {
    Q_OBJECT
public:
    DatePickerPopup(const QDate& selected, const QDate& first, const QDate& last, const QDate& today, QWidget* parent = nullptr);

    Calendar* calendar() const { return calendar_; }
    ButtonIcon* previousMonthButton() const { return previous_; }
    ButtonIcon* nextMonthButton() const { return next_; }
    SpriteButton* closeButton() const { return close_; }
    QString title() const;

    void previousMonth();
    void nextMonth();

signals:
    void picked(const QDate& date);

private:
    void refresh();

    Calendar* calendar_;
    ButtonIcon* previous_;
    ButtonIcon* next_;
    SpriteButton* close_;
    QLabel* title_;
    QDate first_;
    QDate last_;
};
