/*
 * Keeps a shown month and year, turns them into 42 day cells and paints those cells. redraw()
 * works out which cell holds which day and ends in mark(), which sets colours and tappability; a
 * change of selection or range needs only mark(), a change of month needs redraw(). Painting and
 * tapping both read the stored cells and share cellRect(), so what is drawn and what responds
 * agree. A tap stores the new date, marks the days again and then raises the event.
 */
#include "view/ui/custom/pickers/Calendar.h"

#include "core/config/AppConfig.h"
#include "framework/EventDispatcher.h"
#include "view/ui/custom/base/Ui.h"
#include "view/ui/custom/pickers/CalendarEvent.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr std::array<int, 12> DAYS_IN_MONTH = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

}  // namespace

// A grid height of at least 6 leaves each of the six rows a pixel or more. The language is read
// once here, so the names stay as they are for the calendar's life.
Calendar::Calendar(int gridHeight, const QString& fontName, int fontSize, int cellWidth, const QDateTime& selectedDate,
                   const QDate& shownDate, bool onlyToday, bool onlySelectedDate, const QDateTime& today, QWidget* parent)
    : QWidget(parent), today_(today), selectedDate_(selectedDate), gridHeight_(qMax(6, gridHeight)),
      cellWidth_(qMax(1, cellWidth)), weekdayHeight_(Ui::px(45)), onlyToday_(onlyToday), onlySelectedDate_(onlySelectedDate)
{
    if (AppConfig::selectedLanguage() == AppConfig::CHINESE_LANGUAGE) {
        months_ = {QStringLiteral("一月"), QStringLiteral("二月"), QStringLiteral("三月"),   QStringLiteral("四月"),
                   QStringLiteral("五月"), QStringLiteral("六月"), QStringLiteral("七月"),   QStringLiteral("八月"),
                   QStringLiteral("九月"), QStringLiteral("十月"), QStringLiteral("十一月"), QStringLiteral("十二月")};
        // Sunday comes first because the position in this list is the column, and redraw() counts
        // Sunday as 0.
        weekdays_ = {QStringLiteral("星期日"), QStringLiteral("星期一"), QStringLiteral("星期二"), QStringLiteral("星期三"),
                     QStringLiteral("星期四"), QStringLiteral("星期五"), QStringLiteral("星期六")};
    } else {
        months_ = {QStringLiteral("Jan"), QStringLiteral("Feb"), QStringLiteral("Mar"), QStringLiteral("Apr"),
                   QStringLiteral("May"), QStringLiteral("Jun"), QStringLiteral("Jul"), QStringLiteral("Aug"),
                   QStringLiteral("Sep"), QStringLiteral("Oct"), QStringLiteral("Nov"), QStringLiteral("Dec")};
        weekdays_ = {QStringLiteral("Sun"), QStringLiteral("Mon"), QStringLiteral("Tue"), QStringLiteral("Wed"),
                     QStringLiteral("Thu"), QStringLiteral("Fri"), QStringLiteral("Sat")};
    }
    font_ = QFont(fontName.isEmpty() ? Ui::fontName() : fontName);
    // QFont accepts only pixel sizes above zero, hence the lower bound.
    font_.setPixelSize(qMax(1, Ui::px(fontSize)));

    const QDate shown = selectedDate.isValid() ? selectedDate.date() : (shownDate.isValid() ? shownDate : today_.date());
    month_ = shown.month() - 1;
    year_ = shown.year();
    setFixedSize(sizeHint());
    redraw();
}

// Gives 0 for a month outside 0 to 11; redraw() then finds no day in the month and leaves every
// cell empty.
int Calendar::daysInMonth(int month, int year)
{
    if (month < 0 || month > 11)
        return 0;
    return month == 1 && isLeapYear(year) ? 29 : DAYS_IN_MONTH[month];
}

// Cell firstIndex_ holds day 1. March 2020 starts on a Sunday, so firstIndex_ is 7, day 1 is in
// cell 7 and day 31 in cell 37. As firstIndex_ runs from 1 to 7, the last day never passes cell 37
// and the 42 cells always suffice.
void Calendar::redraw()
{
    firstDay_ = QDate(year_, month_ + 1, 1);
    // Sunday is 0; a month that starts on a Sunday starts in the second row.
    const int weekday = firstDay_.dayOfWeek() % 7;
    firstIndex_ = weekday == 0 ? 7 : weekday;
    days_ = daysInMonth(month_, year_);
    for (int i = 0; i < CELLS; ++i) {
        const int day = i - firstIndex_ + 1;
        const bool inMonth = day >= 1 && day <= days_;
        cells_[i] = DayCell{inMonth ? day : 0, QColor(CELL_COLOUR), inMonth ? 1.0 : 0.8, false};
    }
    // Must come last: it relies on firstIndex_ and days_, and the loop above has just reset every
    // colour and tappable flag.
    mark();
}

// Each rule can only refuse a day, so the modes and the range combine: a day must pass all of
// them.
bool Calendar::isSelectable(const QDate& date) const
{
    if (date.year() != year_ || date.month() != month_ + 1)
        return false;
    const int n = date.day();
    const QDate today = today_.date();
    const bool todaysMonth = year_ == today.year() && month_ + 1 == today.month();
    if (todaysMonth && n > today.day())
        return false;
    // These two compare the day of the month only, whatever month is shown: the host
    // confines the months that can be reached.
    if (onlyToday_ && n < today.day())
        return false;
    if (onlySelectedDate_ && selectedDate_.isValid() && n != selectedDate_.date().day())
        return false;
    // Both ends of the range can themselves be chosen.
    if ((rangeFirst_.isValid() && date < rangeFirst_) || (rangeLast_.isValid() && date > rangeLast_))
        return false;
    return true;
}

// Touches only the cells of the month's days; the empty ones keep what redraw() gave them. Later
// colours win: selected goes before today, and grey covers both, so a selected day that cannot be
// chosen shows grey.
void Calendar::mark()
{
    const QDate today = today_.date();
    const QDate selected = selectedDate_.date();
    for (int n = 1; n <= days_; ++n) {
        DayCell& cell = cells_[firstIndex_ + n - 1];
        const QDate date(year_, month_ + 1, n);
        const bool isSelected = selectedDate_.isValid() && selected == date;
        cell.background = QColor(isSelected ? SELECTED_COLOUR : CELL_COLOUR);
        if (!isSelected && date == today)
            cell.background = QColor(TODAY_COLOUR);
        cell.tappable = isSelectable(date);
        if (!cell.tappable)
            cell.background = QColor(DISABLED_COLOUR);
    }
    update();
}

// In only-selected-date mode this also changes which days can be tapped, which is why all days are
// marked again and not just two.
void Calendar::setSelectedDate(const QDateTime& date)
{
    selectedDate_ = date;
    mark();
}

void Calendar::setSelectableRange(const QDate& first, const QDate& last)
{
    rangeFirst_ = first;
    rangeLast_ = last;
    mark();
}

void Calendar::nextMonth()
{
    // From month 11 (December) the step wraps to month 0 of the following year.
    if (++month_ > 11) {
        month_ = 0;
        ++year_;
    }
    redraw();
}

void Calendar::previousMonth()
{
    if (--month_ < 0) {
        month_ = 11;
        --year_;
    }
    redraw();
}

void Calendar::nextYear()
{
    ++year_;
    redraw();
}

void Calendar::previousYear()
{
    --year_;
    redraw();
}

void Calendar::refresh() { redraw(); }

// value() yields an empty name for a month outside the list, where at() would assert. The year is
// padded to four digits, so 987 reads 0987.
QString Calendar::currentMonthYear() const
{
    return months_.value(month_) + QLatin1Char(' ') + QString::number(year_).rightJustified(4, QLatin1Char('0'));
}

// Row and column come from the index: cell 37 is column 2 of row 5. With a grid height of 200 each
// row is 33 high.
QRect Calendar::cellRect(int index) const
{
    const int height = gridHeight_ / 6;
    return {cellWidth_ * (index % 7), weekdayHeight_ + height * (index / 7), cellWidth_, height};
}

QRect Calendar::weekdayRect(int index) const { return {index * cellWidth_, 0, cellWidth_, weekdayHeight_}; }

// Dividing before multiplying drops the remainder, as cellRect() does: a grid height of 200 takes
// 198, so no strip is left under the last row.
QSize Calendar::sizeHint() const { return {7 * cellWidth_, weekdayHeight_ + gridHeight_ / 6 * 6}; }

void Calendar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setFont(font_);
    for (int i = 0; i < 7; ++i) {
        const QRect r = weekdayRect(i);
        p.fillRect(r, QColor(DISABLED_COLOUR));
        p.setPen(QColor(DISABLED_COLOUR));
        // A one-pixel outline reaches one pixel beyond its rectangle at the right and bottom, so
        // it is drawn one smaller to stay inside the cell.
        p.drawRect(r.adjusted(0, 0, -1, -1));
        p.setPen(Qt::black);
        p.drawText(r, Qt::AlignCenter, weekdays_.at(i));
    }
    for (int i = 0; i < CELLS; ++i) {
        const DayCell& cell = cells_.at(i);
        const QRect r = cellRect(i);
        // Applies to the fill, border and number alike; cells outside the month are drawn at 0.8.
        p.setOpacity(cell.opacity);
        p.fillRect(r, cell.background);
        p.setPen(QColor(BORDER_COLOUR));
        p.drawRect(r.adjusted(0, 0, -1, -1));
        if (cell.day > 0) {
            p.setPen(Qt::black);
            p.drawText(r, Qt::AlignCenter, QString::number(cell.day));
        }
    }
}

// Gives -1 over the weekday names, which lie above the first row of cells.
int Calendar::cellIndexAt(const QPoint& pos) const
{
    for (int i = 0; i < CELLS; ++i)
        if (cellRect(i).contains(pos))
            return i;
    return -1;
}

// Another button stores -1, which no release can match.
void Calendar::mousePressEvent(QMouseEvent* event)
{
    pressedCell_ = event->button() == Qt::LeftButton ? cellIndexAt(event->position().toPoint()) : -1;
}

// A tap needs press and release in the same cell. The pressed cell is forgotten before any return,
// so one press serves one release at most.
void Calendar::mouseReleaseEvent(QMouseEvent* event)
{
    const int index = cellIndexAt(event->position().toPoint());
    const bool tap = event->button() == Qt::LeftButton && index >= 0 && index == pressedCell_;
    pressedCell_ = -1;
    // Empty cells are never tappable, so the date below is always built from a real day number.
    if (!tap || !cells_.at(index).tappable)
        return;
    // The date carries the time of the tap, not midnight.
    selectedDate_ = QDateTime(QDate(year_, month_ + 1, cells_.at(index).day), QTime::currentTime());
    // The new date is stored and marked before the event goes out, so a handler that reads
    // selectedDate() gets the tapped day.
    mark();
    EventDispatcher::of(this)->dispatch(CalendarEvent(CalendarEvent::SELECT_CALENDAR_DATE, selectedDate_));
}
