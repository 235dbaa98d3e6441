#pragma once

#include <QDate>
#include <QPointer>
#include <QWidget>

class ButtonIcon;
class DatePickerPopup;
class QLabel;

// The day a screen shows, between a previous-day and a next-day button; a tap on the date
// opens a month calendar to pick another day. The host may bound the days (the care modules
// and the daily log stop at today); a step or a pick beyond a bound is refused, and the
// button towards it is disabled. dateChanged() reports the user's steps and picks only.
//
// The date reads "DD-MMM-YY" (Chinese: day日month月YY年); today's reads the "today" text
// (uiMsg Label49) with the date in parentheses.
class DateBar : public QWidget {
    Q_OBJECT
public:
    explicit DateBar(QWidget* parent = nullptr);

    // Shows the day; refused (false, nothing changes) for an invalid day or one outside the
    // bounds. Raises no signal.
    bool setDate(const QDate& date);
    const QDate& date() const { return date_; }
    // The first and last day that can be shown (a null day leaves that side open). A shown
    // day outside them moves to the nearest bound.
    void setBounds(const QDate& first, const QDate& last);
    const QDate& firstDay() const { return first_; }
    const QDate& lastDay() const { return last_; }
    bool accepts(const QDate& date) const;
    // Shows the day of a screen that stops at today (the device's date now, also the label's
    // today); that today.
    QDate showUpToToday(const QDate& day);
    // The day the label calls today; by default the device's date at each labelling.
    void setToday(const QDate& today);
    QDate today() const;
    // Off disables both buttons and the picking (while a day loads, or for a view of
    // several children); on gives the buttons back as the bounds allow.
    void setNavigationEnabled(bool enabled);
    bool navigationEnabled() const { return navigationEnabled_; }
    void setBackgroundColour(quint32 rgb);

    // The steps and the picking the buttons and the label do.
    void previousDay();
    void nextDay();
    void openPicker();
    DatePickerPopup* picker() const;

    QString text() const;
    ButtonIcon* previousButton() const { return previous_; }
    ButtonIcon* nextButton() const { return next_; }
    QLabel* dateLabel() const { return label_; }

    // The label's text for a day: today's form on `today`.
    static QString labelFor(const QDate& date, const QDate& today);

signals:
    void dateChanged(const QDate& date);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void step(int days);
    void pick(const QDate& date);
    void refresh();

    QDate date_;
    QDate first_;
    QDate last_;
    QDate today_;
    ButtonIcon* previous_;
    ButtonIcon* next_;
    QLabel* label_;
    QPointer<DatePickerPopup> picker_;
    bool navigationEnabled_ = true;
};
