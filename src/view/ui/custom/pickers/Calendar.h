#pragma once

#include <QColor>
#include <QDateTime>
#include <QStringList>
#include <QWidget>

#include <array>

// One month as a grid of 42 day cells (six weeks, Sunday first) under a row of weekday
// names, in which the user taps a day. It marks today in red and the selected day in blue,
// greys the days that cannot be chosen and raises CalendarEvent::SELECT_CALENDAR_DATE on
// itself when a day is tapped. It draws no title and no buttons: the host shows
// currentMonthYear() and calls the month and year steps.
//
// A day cannot be chosen when it lies after today in today's month, before today's day of
// the month in only-today mode, on another day of the month than the selected date's in
// only-selected-date mode, or outside the range the host set.
class Calendar : public QWidget {
    Q_OBJECT
public:
    static constexpr QRgb SELECTED_COLOUR = 0x199BCF;
    static constexpr QRgb TODAY_COLOUR = 0xFF0000;
    static constexpr QRgb DISABLED_COLOUR = 0xCCCCCC;
    static constexpr QRgb CELL_COLOUR = 0xFFFFFF;
    static constexpr QRgb BORDER_COLOUR = 0xF1F1F1;
    static constexpr int CELLS = 42;

    // What one day cell shows: its day of the month (0: empty), fill, opacity and whether a
    // tap chooses it.
    struct DayCell {
        int day = 0;
        QColor background = QColor(CELL_COLOUR);
        double opacity = 1.0;
        bool tappable = false;
    };

    // `gridHeight` and `cellWidth` in pixels, `fontSize` a design size. The month shown is
    // the selected date's, else the shown date's, else today's. `today` is fixed for the
    // calendar's life (a calendar built before midnight keeps the old day).
    explicit Calendar(int gridHeight, const QString& fontName = QString(), int fontSize = 15, int cellWidth = 30,
                      const QDateTime& selectedDate = {}, const QDate& shownDate = {}, bool onlyToday = false,
                      bool onlySelectedDate = false, const QDateTime& today = QDateTime::currentDateTime(),
                      QWidget* parent = nullptr);

    const QDateTime& selectedDate() const { return selectedDate_; }
    // Marks the days again for the new date; the month shown stays.
    void setSelectedDate(const QDateTime& date);
    // Takes effect at the next redraw or marking.
    void enableOnlySelectedDate(bool on) { onlySelectedDate_ = on; }
    // Days outside [first, last] cannot be chosen (a null end leaves that side open). Marks
    // the days again.
    void setSelectableRange(const QDate& first, const QDate& last);

    void nextMonth();
    void previousMonth();
    void nextYear();
    void previousYear();
    // The shown month's name, a blank and the year ("Mar 2020", "三月 2020").
    QString currentMonthYear() const;
    int currentMonth() const { return month_; }  // 0 to 11
    int currentYear() const { return year_; }
    // Only store the values; refresh() shows them.
    void setCurrentMonth(int month) { month_ = month; }
    void setCurrentYear(int year) { year_ = year; }
    void setCurrentFirstDay(const QDate& day) { firstDay_ = day; }
    void refresh();

    // True when the day (by date) lies in the shown month and can be chosen now.
    bool isSelectable(const QDate& date) const;

    // For screens and tests.
    int firstDayIndex() const { return firstIndex_; }
    int daysInShownMonth() const { return days_; }
    static int daysInMonth(int month, int year);  // month 0 to 11
    const DayCell& cellAt(int index) const { return cells_.at(index); }
    QRect cellRect(int index) const;
    QRect weekdayRect(int index) const;
    const QStringList& weekdayNames() const { return weekdays_; }
    const QDateTime& today() const { return today_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void redraw();
    void mark();
    int cellIndexAt(const QPoint& pos) const;

    std::array<DayCell, CELLS> cells_;
    QStringList months_;
    QStringList weekdays_;
    QFont font_;
    QDateTime today_;
    QDateTime selectedDate_;
    QDate firstDay_;
    QDate rangeFirst_;
    QDate rangeLast_;
    int month_ = 0;
    int year_ = 2000;
    int firstIndex_ = 0;
    int days_ = 0;
    int gridHeight_;
    int cellWidth_;
    int weekdayHeight_;
    int pressedCell_ = -1;
    bool onlyToday_;
    bool onlySelectedDate_;
};
