/*
 * Sorts events by time, filters them by month or category, lists the choices worth offering and
 * decides whether a reminder may be sent. filterSchedules sorts the caller's list in place, then
 * asks a Matcher about each event; the Matcher has turned the filter text into a mode and a number
 * once beforehand. Dates and months come from the copy each record keeps of its parsed time.
 */
#include "events/ScheduleFilters.h"

#include "core/config/AppConfig.h"
#include "core/util/DateTimeManager.h"

#include <algorithm>
#include <limits>
#include <vector>

const QString ScheduleFilterType::MONTHLY = QStringLiteral("monthly");
const QString ScheduleFilterType::CATEGORY = QStringLiteral("category");

namespace ScheduleFilters {

int monthOf(const Schedule& s) { return s.month(); }

void sortByTime(QList<Schedule>& schedules)
{
    // Each date is read once, not at every comparison: a year of events sorts in about the
    // time of reading it.
    struct Keyed {
        qint64 at;  // ms since 1970; the greatest for an event without a usable date
        qsizetype index;
    };
    std::vector<Keyed> keys;
    keys.reserve(schedules.size());
    for (qsizetype i = 0; i < schedules.size(); ++i) {
        const QDateTime& t = schedules.at(i).at();
        // The greatest value sends events without a valid date to the end of the ascending order.
        keys.push_back({t.isValid() ? t.toMSecsSinceEpoch() : std::numeric_limits<qint64>::max(), i});
    }
    // Stable, so events at the same time, and those without a date, keep their order when the list
    // is sorted again.
    std::stable_sort(keys.begin(), keys.end(), [](const Keyed& a, const Keyed& b) { return a.at < b.at; });
    QList<Schedule> sorted;
    sorted.reserve(schedules.size());
    // Each index occurs once, so no event is moved from twice. The non-const access detaches a
    // shared list first, which leaves other copies of it whole.
    for (const Keyed& k : keys)
        sorted << std::move(schedules[k.index]);
    schedules = std::move(sorted);
}

Matcher::Matcher(const QString& filterType, const QString& filter)
{
    if (filterType == ScheduleFilterType::MONTHLY) {
        // "3" and "03" both give month 3. The label for all and any other word read as 0, so the
        // label is compared before 0 is taken to mean no match.
        value_ = filter.toInt();
        mode_ = filter == Schedule::allLabel() ? Mode::AllMonths : value_ != 0 ? Mode::Month : Mode::None;
    } else if (filterType == ScheduleFilterType::CATEGORY) {
        // "0" is compared first, because it would also pass the number test and then keep only
        // events whose category id is 0.
        bool ok = false;
        value_ = filter.toInt(&ok);
        // The id as text: "01" is no category's.
        if (filter == QLatin1String("0"))
            mode_ = Mode::AllCategories;
        else if (ok && QString::number(value_) == filter)
            mode_ = Mode::Category;
    }
}

bool Matcher::keeps(const Schedule& s) const
{
    switch (mode_) {
    case Mode::AllMonths:
    case Mode::AllCategories:
        return true;
    case Mode::Month:
        return monthOf(s) == value_;
    case Mode::Category:
        return s.categoryId == value_;
    case Mode::None:
        break;
    }
    return false;
}

QList<Schedule> filterSchedules(QList<Schedule>& schedules, const QString& filterType, const QString& filter)
{
    // An empty list needs neither sorting nor a look at the filter.
    if (schedules.isEmpty())
        return {};
    sortByTime(schedules);
    const Matcher matcher(filterType, filter);
    // The whole list shares the sorted one rather than copying each event.
    if (matcher.keepsAll())
        return schedules;
    QList<Schedule> out;
    for (const Schedule& s : std::as_const(schedules))
        if (matcher.keeps(s))
            out << s;
    return out;
}

QList<int> schoolYearMonths(int startMonth)
{
    const int first = startMonth >= 1 && startMonth <= 12 ? startMonth : 1;
    QList<int> months;
    // With startMonth 9, i = 0 gives 9, i = 3 gives 12, i = 4 gives (8 + 4) % 12 + 1 = 1, and i =
    // 11 ends at 8.
    for (int i = 0; i < 12; ++i)
        months << (first - 1 + i) % 12 + 1;
    return months;
}

QStringList availableMonths(const QList<Schedule>& schedules, int startMonth)
{
    const QStringList names = AppConfig::ui(msgkey::ui::Label41).split(QLatin1Char(','));
    // Thirteen slots let the month number be the index. Slot 0 takes the events without a month
    // and is never read, as schoolYearMonths gives only 1 to 12.
    bool held[13] = {};
    for (const Schedule& s : schedules)
        held[monthOf(s)] = true;
    QStringList out;
    // The size test covers a label text with fewer than twelve names: months past its end are left
    // out.
    for (int m : schoolYearMonths(startMonth))
        if (held[m] && m <= names.size())
            out << names.at(m - 1);
    if (!out.isEmpty())
        out.prepend(Schedule::allLabel());
    return out;
}

QStringList availableCategories(const QList<Schedule>& schedules)
{
    // An event whose category id is outside 1 to 4 adds no choice of its own and shows only under
    // the first one.
    QStringList out{Schedule::allLabel()};
    for (int id = 1; id <= 4; ++id)
        if (std::any_of(schedules.begin(), schedules.end(), [id](const Schedule& s) { return s.categoryId == id; }))
            out << Schedule::categoryName(id);
    return out;
}

bool mayRemind(const Schedule& s, const QDateTime& now)
{
    const QDateTime& at = s.at();
    // The limit is strict: 86400 seconds ahead is refused, 86401 is allowed. secsTo compares
    // points in time, so the two may be in different zones.
    return at.isValid() && now.secsTo(at) > 24 * 60 * 60;
}

}  // namespace ScheduleFilters
