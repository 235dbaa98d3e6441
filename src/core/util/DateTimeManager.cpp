/*
 * Turns server date texts into moments, days or spans of time, and moments back into texts for the
 * server or the screen. readDateText does the strict parsing for both setDate and timeDifference,
 * which then place the result differently: setDate in serverZone, timeDifference in the device's
 * local time. On the way out, formatDateToString converts to local time and replaces runs of equal
 * pattern letters, while serverDateTime converts to the server's zone. Month names have two
 * sources: fixed English tables for patterns and parsing, and the selected language's list from
 * AppConfig for month headings.
 */
#include "core/util/DateTimeManager.h"

#include "core/config/AppConfig.h"
#include "core/util/Clock.h"

#include <QRegularExpression>
#include <QStringList>

#include <cmath>

const QString DateTimeManager::EMPTY_DATE_TIME = QStringLiteral("0000-00-00 00:00:00");
const QString DateTimeManager::EMPTY_DATE = QStringLiteral("0000-00-00");
const QString DateTimeManager::DEFAULT_PATTERN = QStringLiteral("YYYY-MM-DD JJ:NN:SS");

namespace {

// Indexed by month - 1, and English whatever the selected language: formatInboxDate writes a name
// from here and looks it up again through getMonthIndex.
const char* const kShortNames[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
const char* const kFullNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                  "July",    "August",   "September", "October", "November", "December"};

QString padded(int value, int width) { return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0')); }

// The text for one run of a pattern letter. The run's length picks the form: for March, "M" gives
// 3, "MM" 03, "MMM" Mar and "MMMM" March.
QString part(QChar letter, qsizetype run, const QDateTime& d)
{
    const QDate date = d.date();
    const QTime time = d.time();
    const int two = run >= 2 ? 2 : 1;
    switch (letter.unicode()) {
    case u'Y':
        return run >= 3 ? QString::number(date.year()) : padded(date.year() % 100, 2);
    case u'M':
        if (run >= 4)
            return QString::fromLatin1(kFullNames[date.month() - 1]);
        if (run == 3)
            return QString::fromLatin1(kShortNames[date.month() - 1]);
        return padded(date.month(), two);
    case u'D':
        return padded(date.day(), two);
    case u'J':
        return padded(time.hour(), two);
    case u'H':
        // Midnight is hour 24 here but keeps the new day's date, so half past midnight on 2 May
        // has hour 24 and day 2.
        return padded(time.hour() == 0 ? 24 : time.hour(), two);
    case u'N':
        return padded(time.minute(), two);
    case u'S':
        return padded(time.second(), two);
    default:
        return QString(run, letter);
    }
}

// Keep these letters in step with the switch in part: one missing here is copied as plain text,
// one missing there falls to its default and is copied too.
bool isPatternLetter(QChar c) { return QStringLiteral("YMDJHNS").contains(c); }

}  // namespace

const QTimeZone& DateTimeManager::serverZone()
{
    // A fixed offset in seconds, so no daylight saving ever shifts a server time.
    static const QTimeZone zone(8 * 3600);
    return zone;
}

QString DateTimeManager::formatDateToString(const QString& pattern, const QDateTime& date)
{
    if (!date.isValid())
        return QString();
    // The day can change here: 2024-05-02 01:00 in GMT+08:00 is still 1 May on a device set to
    // UTC.
    const QDateTime local = date.toLocalTime();
    QString out;
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar c = pattern.at(i);
        if (!isPatternLetter(c)) {
            out += c;
            ++i;
            continue;
        }
        qsizetype j = i;
        while (j < pattern.size() && pattern.at(j) == c)
            ++j;
        out += part(c, j - i, local);
        i = j;
    }
    return out;
}

QString DateTimeManager::currentDateTimeString(const QString& pattern) { return formatDateToString(pattern, Clock::now()); }

namespace {

// A server date text taken apart: "YYYY-MM-DD", optionally followed by a blank (or the ISO
// "T") and a time of one to three ":"-separated numbers. Leading and trailing blanks are
// allowed; any other text before or after refuses the whole text, so a date is never read
// from the front of something longer.
struct DateText {
    QDate date;
    QList<int> timeFields;  // empty when the text has no time
};

std::optional<DateText> readDateText(const QString& text)
{
    // Groups 1 to 3 are year, month and day; group 4 is the whole time, split at its colons below.
    // The anchors at both ends are what refuse a text with anything else around the date.
    static const QRegularExpression re(
        QStringLiteral("^\\s*(\\d{4})-(\\d{1,2})-(\\d{1,2})(?:(?:T|\\s+)(\\d{1,2}(?::\\d{1,2}){0,2}))?\\s*$"));
    const auto m = re.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    DateText out;
    out.date = QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    // The pattern checks only digits; this refuses days that do not exist, such as 2023-02-29, and
    // the zero month and day of "0000-00-00".
    if (!out.date.isValid())
        return std::nullopt;
    if (m.hasCaptured(4))
        for (const QString& f : m.captured(4).split(QLatin1Char(':')))
            out.timeFields.append(f.toInt());
    return out;
}

}  // namespace

QDateTime DateTimeManager::setDate(const QString& text)
{
    const auto parts = readDateText(text);
    if (!parts)
        return QDateTime();
    const QList<int>& t = parts->timeFields;
    QTime time(0, 0);
    // value(2) gives 0 when the seconds are missing, so "08:30" becomes 08:30:00, where at(2)
    // would read past the end of the list.
    if (t.size() == 2 || t.size() == 3)
        time = QTime(t.at(0), t.at(1), t.value(2));
    else if (!t.isEmpty())
        return QDateTime();  // an hour alone is no time of day
    if (!time.isValid())
        return QDateTime();
    return QDateTime(parts->date, time, serverZone());
}

QString DateTimeManager::serverDateTime(const QDateTime& moment)
{
    if (!moment.isValid())
        return QString();
    // These are Qt's format letters, not this class's pattern letters; formatDateToString would
    // convert to the device's zone instead.
    return moment.toTimeZone(serverZone()).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

std::optional<QDate> DateTimeManager::readDate(const QString& text)
{
    // The date is taken in the server's zone, without conversion, so it stays the day as written.
    // A bad time refuses the day as well: "2024-05-02 25:00" gives nullopt.
    const QDateTime d = setDate(text);
    return d.isValid() ? std::optional<QDate>(d.date()) : std::nullopt;
}

bool DateTimeManager::isEmptyDate(const QString& text)
{
    const QString t = text.trimmed();
    return t.isEmpty() || t == EMPTY_DATE || t == EMPTY_DATE_TIME;
}

int DateTimeManager::getMonthIndex(const QString& name)
{
    for (int i = 0; i < 12; ++i) {
        if (name.compare(QLatin1String(kFullNames[i]), Qt::CaseInsensitive) == 0 ||
            name.compare(QLatin1String(kShortNames[i]), Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

namespace {
// Split anew on each call, so a change of language takes effect at once. Names are not trimmed, so
// a blank beside a comma would become part of a name.
QStringList shortMonthNames() { return AppConfig::ui(msgkey::ui::Label41).split(QLatin1Char(',')); }
}

int DateTimeManager::getShortMonthId(const QString& shortName) { return int(shortMonthNames().indexOf(shortName)) + 1; }

QString DateTimeManager::getShortMonth(int month)
{
    const QStringList names = shortMonthNames();
    return month >= 1 && month <= names.size() ? names.at(month - 1) : QString();
}

QString DateTimeManager::monthYearText(int month, int year)
{
    const QString name = getShortMonth(month);
    if (name.isEmpty())
        return {};
    if (AppConfig::selectedLanguage() == AppConfig::CHINESE_LANGUAGE)
        return QString::number(year) + QStringLiteral("年") + name;
    return name + QLatin1Char(' ') + QString::number(year);
}

std::optional<TimeDifference> DateTimeManager::timeDifference(const QString& dateText, bool wholeNumbers)
{
    // Only a null text stops here; an empty one matches neither form below and is refused by the
    // validity check on the date.
    if (dateText.isNull())
        return std::nullopt;
    QDate date;
    QTime time(23, 59, 59);  // a day without a time: its last second
    const QString text = dateText.trimmed();
    if (text.contains(QLatin1Char('-'))) {
        const auto parts = readDateText(text);
        if (!parts)
            return std::nullopt;
        date = parts->date;
        // Only a time of hours, minutes and seconds counts; anything shorter is no time.
        if (parts->timeFields.size() == 3)
            time = QTime(parts->timeFields.at(0), parts->timeFields.at(1), parts->timeFields.at(2));
    } else {
        static const QRegularExpression dmy(QStringLiteral("^(\\d{1,2})\\s+([A-Za-z]+)\\s+(\\d{4})$"));
        const auto m = dmy.match(text);
        // "5 Aug 2024" gives index 7, so month 8. An unknown name gives -1 and so month 0, which
        // makes the date invalid and ends in nullopt.
        if (m.hasMatch())
            date = QDate(m.captured(3).toInt(), getMonthIndex(m.captured(2)) + 1, m.captured(1).toInt());
    }
    if (!date.isValid() || !time.isValid())
        return std::nullopt;  // "0000-00-00" and texts that are not dates
    // Without a zone the date and time count as the device's local time, unlike in setDate, which
    // would place the same text in GMT+08:00.
    const qint64 diff = QDateTime(date, time).toMSecsSinceEpoch() - Clock::currentMSecsSinceEpoch();
    TimeDifference d{diff / 1000.0, diff / 60000.0, diff / 3600000.0, diff / 86400000.0};
    // Each unit is cut toward zero on its own: 36 hours ahead gives days 1 and hours 36. A moment
    // 12 hours past gives days zero, so only the smaller units still show that it has passed.
    if (wholeNumbers) {
        d.seconds = std::trunc(d.seconds);
        d.minutes = std::trunc(d.minutes);
        d.hours = std::trunc(d.hours);
        d.days = std::trunc(d.days);
    }
    return d;
}

QString DateTimeManager::dayFieldFormat()
{
    return AppConfig::selectedLanguage() == AppConfig::CHINESE_LANGUAGE ? QStringLiteral("d日M月yy年")
                                                                        : QStringLiteral("dd-MMM-yy");
}

QLocale DateTimeManager::englishLocale() { return QLocale(QLocale::English, QLocale::UnitedStates); }

QString DateTimeManager::formatInboxDate(const QString& inboxType, const QString& dateText, bool isEditable)
{
    return formatInboxDate(inboxType, setDate(dateText), isEditable);
}

QString DateTimeManager::formatInboxDate(const QString& inboxType, const QDateTime& date, bool isEditable)
{
    // This also settles an invalid date, for which the text is empty. The dashes and the English
    // month name matter to the Chinese branch, which takes the text apart again: "03-Feb-21"
    // splits into 03, Feb and 21, toInt drops the leading zero, and the result is 3日2月21年.
    QString d = formatDateToString(QStringLiteral("DD-MMM-YY"), date);
    if (d.isEmpty())
        return QString();
    if (AppConfig::selectedLanguage() == AppConfig::CHINESE_LANGUAGE) {
        const QStringList p = d.split(QLatin1Char('-'));
        d = QString::number(p.at(0).toInt()) + QStringLiteral("日") + QString::number(getMonthIndex(p.at(1)) + 1) +
            QStringLiteral("月") + p.at(2) + QStringLiteral("年");
    }
    QString label = AppConfig::ui(msgkey::ui::Label153);
    // An editable item keeps the first label whatever its type, as does a type not named here. A
    // cleared label leaves the date alone, without a leading blank.
    if (!isEditable) {
        if (inboxType == QLatin1String("announcement") || inboxType == QLatin1String("classNews"))
            label = AppConfig::ui(msgkey::ui::Label91);
        else if (inboxType == QLatin1String("event"))
            label = AppConfig::ui(msgkey::ui::Label93);
        else if (inboxType == QLatin1String("progressReport") || inboxType == QLatin1String("ePortfolio"))
            label.clear();
    }
    return label.isEmpty() ? d : label + QLatin1Char(' ') + d;
}

int DateTimeManager::differenceBetweenDatesForCutOffDate(const QDateTime& today, const QDateTime& cutOffDate)
{
    if (!today.isValid() || !cutOffDate.isValid())
        return 0;
    // Both sides are compared as moments, so their zones may differ. The exact cut-off moment
    // still gives 0, and so does an invalid date on either side.
    return today > cutOffDate ? -1 : 0;
}

qint64 DateTimeManager::getCurrentTime() { return Clock::currentMSecsSinceEpoch(); }
