#include "core/util/DateTimeManager.h"

#include "core/config/AppConfig.h"
#include "core/util/Clock.h"

#include <QRegularExpression>
#include <QStringList>

#include <cmath>

namespace {

const char* const kShortNames[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
const char* const kFullNames[] = {"January", "February", "March", "April", "May", "June",
                                  "July", "August", "September", "October", "November", "December"};

QString padded(int value, int width) { return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0')); }

QString part(QChar letter, qsizetype run, const QDateTime& d)
{
    const QDate date = d.date();
    const QTime time = d.time();
    const int two = run >= 2 ? 2 : 1;
    switch (letter.unicode()) {
    case u'Y': return run >= 3 ? QString::number(date.year()) : padded(date.year() % 100, 2);
    case u'M':
        if (run >= 4)
            return QString::fromLatin1(kFullNames[date.month() - 1]);
        if (run == 3)
            return QString::fromLatin1(kShortNames[date.month() - 1]);
        return padded(date.month(), two);
    case u'D': return padded(date.day(), two);
    case u'J': return padded(time.hour(), two);
    case u'H': return padded(time.hour() == 0 ? 24 : time.hour(), two);
    case u'N': return padded(time.minute(), two);
    case u'S': return padded(time.second(), two);
    default: return QString(run, letter);
    }
}

bool isPatternLetter(QChar c) { return QStringLiteral("YMDJHNS").contains(c); }

}  // namespace

QTimeZone DateTimeManager::serverZone() { return QTimeZone(8 * 3600); }

QString DateTimeManager::formatDateToString(const QString& pattern, const QDateTime& date)
{
    if (!date.isValid())
        return QString();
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

QDateTime DateTimeManager::setDate(const QString& text)
{
    static const QRegularExpression re(
        QStringLiteral("^\\s*(\\d{4})-(\\d{1,2})-(\\d{1,2})(?: (\\d{1,2}):(\\d{1,2})(?::(\\d{1,2}))?)?"));
    const auto m = re.match(text);
    if (!m.hasMatch())
        return QDateTime();
    const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    const QTime time = m.hasCaptured(4) ? QTime(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt())
                                        : QTime(0, 0);
    if (!date.isValid() || !time.isValid())
        return QDateTime();
    return QDateTime(date, time, serverZone());
}

bool DateTimeManager::isEmptyDate(const QString& text)
{
    const QString t = text.trimmed();
    return t.isEmpty() || t == EMPTY_DATE || t == EMPTY_DATE_TIME;
}

int DateTimeManager::getMonthIndex(const QString& name)
{
    for (int i = 0; i < 12; ++i) {
        if (name.compare(QLatin1String(kFullNames[i]), Qt::CaseInsensitive) == 0
            || name.compare(QLatin1String(kShortNames[i]), Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

namespace {
QStringList shortMonthNames() { return AppConfig::ui(QStringLiteral("Label41")).split(QLatin1Char(',')); }
}

int DateTimeManager::getShortMonthId(const QString& shortName) { return int(shortMonthNames().indexOf(shortName)) + 1; }

QString DateTimeManager::getShortMonth(int month)
{
    const QStringList names = shortMonthNames();
    return month >= 1 && month <= names.size() ? names.at(month - 1) : QString();
}

std::optional<TimeDifference> DateTimeManager::timeDifference(const QString& dateText, bool wholeNumbers)
{
    if (dateText.isNull())
        return std::nullopt;
    QDate date;
    QTime time(23, 59, 59);  // a day without a time: its last second
    const QString text = dateText.trimmed();
    if (text.contains(QLatin1Char('-'))) {
        const QStringList pieces = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        const QStringList ymd = pieces.value(0).split(QLatin1Char('-'));
        if (ymd.size() == 3)
            date = QDate(ymd.at(0).toInt(), ymd.at(1).toInt(), ymd.at(2).toInt());
        const QStringList hms = pieces.value(1).split(QLatin1Char(':'));
        if (hms.size() == 3)
            time = QTime(hms.at(0).toInt(), hms.at(1).toInt(), hms.at(2).toInt());
    } else {
        const QStringList dmy = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (dmy.size() == 3)
            date = QDate(dmy.at(2).toInt(), getMonthIndex(dmy.at(1)) + 1, dmy.at(0).toInt());
    }
    if (!date.isValid() || !time.isValid())
        return std::nullopt;  // "0000-00-00" and texts that are not dates
    const qint64 diff = QDateTime(date, time).toMSecsSinceEpoch() - Clock::currentMSecsSinceEpoch();
    TimeDifference d{diff / 1000.0, diff / 60000.0, diff / 3600000.0, diff / 86400000.0};
    if (wholeNumbers) {
        d.seconds = std::trunc(d.seconds);
        d.minutes = std::trunc(d.minutes);
        d.hours = std::trunc(d.hours);
        d.days = std::trunc(d.days);
    }
    return d;
}

QString DateTimeManager::formatInboxDate(const QString& inboxType, const QString& dateText, bool isEditable)
{
    QString d = formatDateToString(QStringLiteral("DD-MMM-YY"), setDate(dateText));
    if (d.isEmpty())
        return QString();
    if (AppConfig::selectedLanguage() == AppConfig::CHINESE_LANGUAGE) {
        const QStringList p = d.split(QLatin1Char('-'));
        d = QString::number(p.at(0).toInt()) + QStringLiteral("日") + QString::number(getMonthIndex(p.at(1)) + 1)
            + QStringLiteral("月") + p.at(2) + QStringLiteral("年");
    }
    QString label = AppConfig::ui(QStringLiteral("Label153"));
    if (!isEditable) {
        if (inboxType == QLatin1String("announcement") || inboxType == QLatin1String("classNews"))
            label = AppConfig::ui(QStringLiteral("Label91"));
        else if (inboxType == QLatin1String("event"))
            label = AppConfig::ui(QStringLiteral("Label93"));
        else if (inboxType == QLatin1String("progressReport") || inboxType == QLatin1String("ePortfolio"))
            label.clear();
    }
    return label.isEmpty() ? d : label + QLatin1Char(' ') + d;
}

int DateTimeManager::differenceBetweenDatesForCutOffDate(const QDateTime& today, const QDateTime& cutOffDate)
{
    if (!today.isValid() || !cutOffDate.isValid())
        return 0;
    return today > cutOffDate ? -1 : 0;
}

qint64 DateTimeManager::getCurrentTime() { return Clock::currentMSecsSinceEpoch(); }
