/*
 * Turns attendance records, logs and dates into what the screens show or allow: colours, picture
 * names, label texts, sort order and yes-or-no decisions. The functions keep no changing state;
 * they work from their arguments and the configured texts, and sort() alone alters what it is
 * given. Several build on each other: the temperature functions share one number parser, and the
 * date labels use the plain English day text to decide whether a day is today.
 */
#include "attendance/screens/AttendanceRules.h"

#include "classes/TeacherRole.h"
#include "core/config/AppConfig.h"
#include "core/config/MyConstants.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QRegularExpression>

#include <algorithm>

namespace AttendanceRules {

namespace {
std::optional<double> number(const QString& text)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    return ok ? std::optional<double>(v) : std::nullopt;
}
const QStringList& englishMonths()
{
    // A fixed table rather than a locale lookup, so the month names stay English in every system
    // language.
    static const QStringList m{"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    return m;
}
QString todayPrefixed(const QString& shown)
{
    return AppConfig::ui(msgkey::ui::Label49) + QStringLiteral(" (") + shown + QLatin1Char(')');
}
}  // namespace

std::optional<quint32> temperatureColour(const QString& stored)
{
    const std::optional<double> v = number(stored);
    if (!v)
        return std::nullopt;
    // The red test must come first: the next test would also match values outside the outer
    // bounds. So 37.6 is red here, 37.5 passes on and becomes orange-red, and 37.2 passes both and
    // keeps the default colour.
    if (*v < 35.5 || *v > 37.5)
        return 0xFF0000u;
    if (*v <= 35.8 || *v >= 37.3)
        return 0xFF4500u;
    return std::nullopt;
}

bool hasTemperature(const QString& stored)
{
    return !stored.isEmpty() && stored != QLatin1String("0") && stored != QLatin1String("null");
}

QString temperatureText(const QString& stored)
{
    if (!hasTemperature(stored))
        return {};
    const std::optional<double> v = number(stored);
    // A number is shown with one decimal, "37" as "37.0"; text that does not parse is shown as
    // stored, with the degree sign still added.
    return (v ? QString::number(*v, 'f', 1) : stored) + MyConstants::TEMP_DEGREE;
}

TileSetup tilesFor(int mode)
{
    using M = int;
    namespace T = AttendanceModeType;
    switch (mode) {
    case T::NOT_MARK:
        // The only case where OK starts enabled, because the preselected tile, present, already
        // differs from the current status. The other cases preselect the status the record has, so
        // there is nothing to confirm yet.
        return {{M(T::NOT_MARK), M(T::PRESENT), M(T::ABSENT)}, true, T::PRESENT};
    case T::PRESENT:
        return {{M(T::PRESENT), M(T::GONE_HOME)}, false, T::PRESENT};
    case T::ABSENT:
        return {{M(T::ABSENT)}, false, T::ABSENT};
    case T::GONE_HOME:
        return {{M(T::GONE_HOME)}, false, T::GONE_HOME};
    default:
        // A status from outside that is none of the four: treated as not marked.
        return tilesFor(T::NOT_MARK);
    }
}

QString statusIcon(int mode)
{
    switch (mode) {
    case AttendanceModeType::PRESENT:
        return QStringLiteral("Smiley_Present");
    case AttendanceModeType::ABSENT:
        return QStringLiteral("Smiley_Absent");
    case AttendanceModeType::GONE_HOME:
        return QStringLiteral("Smiley_Home");
    default:
        return QStringLiteral("Smiley_NotDone");
    }
}

QString visualCheckIcon(const Attendance& record)
{
    // Whether the check was done is asked first; the problem test matters only for a finished
    // check.
    if (!record.visualCheck)
        return QStringLiteral("Visual_Check");
    return record.visualCheckProblem() ? QStringLiteral("Visual_CheckAlert") : QStringLiteral("Visual_CheckDone");
}

QString flippedMode(const QString& mode)
{
    return mode == MyConstants::ATTENDANCE_MODE ? MyConstants::DISMISSAL_MODE : MyConstants::ATTENDANCE_MODE;
}

QString modeIcon(const QString& mode)
{
    return mode == MyConstants::ATTENDANCE_MODE || mode.isEmpty() ? QStringLiteral("Smiley_Present_up")
                                                                  : QStringLiteral("Smiley_Home_up");
}

bool isTextEmpty(const QString& typed, const QString& current)
{
    // A gap is a run of two or more whitespace characters, or a single tab or line break. Single
    // spaces between words are not gaps and stay significant.
    static const QRegularExpression gaps(QStringLiteral("\\s{2,}|[\\t\\r\\n]"));
    QString stripped = typed;
    stripped.remove(gaps);
    if (stripped.isEmpty() || stripped == QLatin1String("null"))
        return true;
    // With no current remark there is nothing to compare with, so whatever survived the test above
    // counts as new.
    if (current.isEmpty())
        return false;
    QString a = typed;
    QString b = current;
    // Each gap becomes the same marker, so remarks that differ only in the kind of gap or in
    // letter case count as unchanged: "ok  now" and "OK", tab, "now" both reduce to "ok||now" when
    // case is ignored.
    a.replace(gaps, QStringLiteral("||"));
    b.replace(gaps, QStringLiteral("||"));
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QList<VisualCheck> visualCheckItems(const QSet<QString>& checkedCodes)
{
    static const QSet<QString> removed{QStringLiteral("VC1"), QStringLiteral("VC6"), QStringLiteral("VC8")};
    const MessageList& section = AppConfig::visualCheck();
    QList<VisualCheck> items;
    for (int i = 0; i < section.size(); ++i) {
        const QString code = section.nameAt(i);
        if (removed.contains(code))
            continue;
        // The tick is stored as the text "1" or "0", not as a bool.
        items.append({section.at(i), code, checkedCodes.contains(code) ? QStringLiteral("1") : QStringLiteral("0")});
    }
    return items;
}

QString listDayText(const QDate& day)
{
    // The day is padded to two digits, so 5 March 2024 gives "05 Mar 2024". value() returns an
    // empty text for an index out of range, so an invalid date does not read past the table.
    return QStringLiteral("%1 %2 %3")
        .arg(day.day(), 2, 10, QLatin1Char('0'))
        .arg(englishMonths().value(day.month() - 1))
        .arg(day.year());
}

QString recordDayText(const QDate& day)
{
    // The year is cut to its last two digits and padded: 5 March 2024 gives "05-Mar-24".
    return QStringLiteral("%1-%2-%3")
        .arg(day.day(), 2, 10, QLatin1Char('0'))
        .arg(englishMonths().value(day.month() - 1))
        .arg(day.year() % 100, 2, 10, QLatin1Char('0'));
}

QString listDateLabel(const QDate& day, const QDate& today, bool chinese)
{
    const QString shown =
        chinese ? QStringLiteral("%1日%2月%3年").arg(day.day()).arg(day.month()).arg(day.year()) : listDayText(day);
    // Today is recognised by comparing the English texts, even when the label itself is Chinese.
    return listDayText(day) == listDayText(today) ? todayPrefixed(shown) : shown;
}

QString recordDateLabel(const QDate& day, const QDate& today, bool chinese)
{
    // The Chinese form leaves day and month unpadded: 5 March 2024 becomes "5日3月24年".
    const QString shown =
        chinese ? QStringLiteral("%1日%2月%3年").arg(day.day()).arg(day.month()).arg(day.year() % 100, 2, 10, QLatin1Char('0'))
                : recordDayText(day);
    return recordDayText(day) == recordDayText(today) ? todayPrefixed(shown) : shown;
}

void sort(QList<AttendancePtr>& records, Column column, bool descending)
{
    const auto cmpText = [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive); };
    // Gives a negative, zero or positive result, of which only the sign is used. Status sorts by
    // its numeric code, and an undone visual check (0) comes before a done one (1).
    const auto compare = [&](const Attendance& a, const Attendance& b) -> int {
        switch (column) {
        case Column::Name:
            return cmpText(a.childName, b.childName);
        case Column::Status:
            return a.mode - b.mode;
        case Column::Temp: {
            // Temperatures are compared as stored texts; equal ones fall back to the child's name.
            const int t = cmpText(a.tempCheck, b.tempCheck);
            return t != 0 ? t : cmpText(a.childName, b.childName);
        }
        case Column::VisualCheck:
            return int(a.visualCheck) - int(b.visualCheck);
        case Column::Remark:
            return cmpText(a.remarks, b.remarks);
        }
        return 0;
    };
    std::stable_sort(records.begin(), records.end(), [&](const AttendancePtr& a, const AttendancePtr& b) {
        const int c = compare(*a, *b);
        // Descending swaps the test instead of reversing the list, so equal rows keep their
        // earlier order both ways. The comparison must stay strict, since std::stable_sort
        // requires that equal elements never come before one another. The list must hold no null
        // records.
        return descending ? c > 0 : c < 0;
    });
}

int presentCount(const QList<AttendancePtr>& records)
{
    return int(std::count_if(records.cbegin(), records.cend(), [](const AttendancePtr& r) {
        return r->mode == AttendanceModeType::PRESENT || r->mode == AttendanceModeType::GONE_HOME;
    }));
}

QString logText(const AttendanceLog& log)
{
    const QString who = QStringLiteral(" (") + log.teacherName + QLatin1Char(')');
    const QString head = log.time + QLatin1Char(' ');
    if (log.action == AttendanceLog::TEMP_CHECK)
        return head + AppConfig::ui(msgkey::ui::Label59) + QStringLiteral(": ") + log.remark + QLatin1Char(' ') +
               MyConstants::TEMP_DEGREE + who;
    if (log.action == AttendanceLog::VISUAL_CHECK) {
        QString problems;
        if (log.remark.isEmpty()) {
            problems = AppConfig::ui(msgkey::ui::Label83);
        } else {
            QStringList texts;
            // The remark is read as a JSON array of objects whose keys are check codes; the values
            // are ignored. [{"VC2":"1"},{"VC3":"1"}] gives the texts of VC2 and VC3 joined by a
            // comma. Text that is not such an array gives no entries.
            const QJsonArray items = QJsonDocument::fromJson(log.remark.toUtf8()).array();
            for (const QJsonValue& item : items) {
                const QJsonObject o = item.toObject();
                for (auto it = o.constBegin(); it != o.constEnd(); ++it)
                    texts << AppConfig::visualCheck().text(it.key());
            }
            problems = texts.join(QLatin1Char(','));
        }
        return head + AppConfig::ui(msgkey::ui::Label68) + QStringLiteral(": ") + problems + who;
    }
    if (log.action == AttendanceLog::REMARKS)
        return head + AppConfig::ui(msgkey::ui::Label71) + QStringLiteral(": ") + log.remark + who;
    if (log.action == AttendanceLog::MODE) {
        static const QHash<int, UiKey> keys{{1, msgkey::ui::Label85}, {0, msgkey::ui::Label86}, {2, msgkey::ui::Label87}};
        bool ok = false;
        const int v = log.remark.toInt(&ok);
        // The ok flag matters because a failed toInt() returns 0, which is itself a key in the
        // table. Text that is no number and numbers without an entry both get Label84.
        const QString status = AppConfig::ui(ok ? keys.value(v, msgkey::ui::Label84) : msgkey::ui::Label84);
        QString text = head + AppConfig::ui(msgkey::ui::Label88) + QStringLiteral(": ") + status + who;
        if (!log.authWith.isEmpty() && log.authWith != QLatin1String("null"))
            text += QLatin1Char(' ') + AppConfig::ui(msgkey::ui::Label189) + QLatin1Char(' ') + log.authWith;
        return text;
    }
    return {};
}

QString deleteQuestion(const AttendanceLog& log)
{
    static const QHash<QString, SysKey> keys{{AttendanceLog::TEMP_CHECK, msgkey::sys::Text37},
                                             {AttendanceLog::VISUAL_CHECK, msgkey::sys::Text38},
                                             {AttendanceLog::REMARKS, msgkey::sys::Text39},
                                             {AttendanceLog::MODE, msgkey::sys::Text49}};
    const SysKey key = keys.value(log.action);
    // An action missing from the table yields an empty key, and the question is then just the time
    // and the question mark.
    return (key.isEmpty() ? QString() : AppConfig::sys(key)) + QLatin1Char(' ') + log.time + QLatin1Char('?');
}

bool mayDelete(const AttendanceLog& log, int teacherId, int roleId, bool today)
{
    // The day is tested first, so on a past day neither ownership nor role helps. On today,
    // teacher 7 may delete a log of teacher 7, while for one of teacher 9 the role decides.
    return today && (log.teacherId == teacherId || TeacherRole::deletesOthersLogs(roleId));
}

}  // namespace AttendanceRules
