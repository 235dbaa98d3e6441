#pragma once

#include "events/Schedule.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

// The calendar's two filter modes.
namespace ScheduleFilterType {
extern const QString MONTHLY;
extern const QString CATEGORY;
}  // namespace ScheduleFilterType

// The plain rules of the calendar: the events' order, the month and category filters, the
// headers' choices, and when a reminder may still be sent.
namespace ScheduleFilters {

// The month of an event (the second field of its date, 1..12); 0 when its date has none.
int monthOf(const Schedule& s);
// The events in time order, earliest first (an event without a usable date goes last, in
// its place among those).
void sortByTime(QList<Schedule>& schedules);
// The events the filter keeps, in time order; `schedules` is sorted in place. Monthly: the
// month number, or the ALL label for every one (the year is not compared). Category: the
// category id as text, "0" for every one. Any other mode keeps none.
QList<Schedule> filterSchedules(QList<Schedule>& schedules, const QString& filterType, const QString& filter);
// The rule of filterSchedules for one event, the filter read once.
class Matcher {
public:
    Matcher() = default;
    Matcher(const QString& filterType, const QString& filter);
    bool keeps(const Schedule& s) const;
    // Every event is kept (the ALL choice of either mode).
    bool keepsAll() const { return mode_ == Mode::AllMonths || mode_ == Mode::AllCategories; }

private:
    enum class Mode { None, AllMonths, Month, AllCategories, Category };
    Mode mode_ = Mode::None;
    int value_ = 0;
};
// The twelve month numbers in school-year order from `startMonth` (calendar order outside 1..12).
QList<int> schoolYearMonths(int startMonth);
// The ALL label, then the short names (uiMsg Label41) of the months holding an event, in
// school-year order; empty when no event has a month.
QStringList availableMonths(const QList<Schedule>& schedules, int startMonth);
// The ALL label, then the names of the categories some event has, in their order.
QStringList availableCategories(const QList<Schedule>& schedules);
// A reminder may be sent while the event is more than a day ahead of `now`, its date read in
// the server's zone; never for an event without a usable date.
bool mayRemind(const Schedule& s, const QDateTime& now);

}  // namespace ScheduleFilters
