/*
 * Answers small questions about text, dates, geometry and versions from the arguments and, where
 * needed, the clock, the application id or the platform. Overloads funnel into one form: JSON
 * values go to the QVariant toBoolean, and lists go to the QJsonArray writer. In the same way
 * rotateObjectAroundItsCenter leaves the matrix work to rotateAroundCenter. Nothing but compiled
 * patterns is kept between calls, so they can come in any order.
 */
#include "core/util/Manager.h"

#include "core/config/AppConfig.h"
#include "core/util/Clock.h"
#include "core/util/DateTimeManager.h"
#include "core/util/LogManager.h"
#include "core/util/NavigationType.h"
#include "core/util/ScreenManager.h"
#include "core/util/StringManager.h"

#include <QGraphicsItem>
#include <QJsonDocument>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Tabs and line breaks, then runs of two or more whitespace characters, become `with`.
QString squeezeBlanks(const QString& text, const QString& with)
{
    static const QRegularExpression breaks(QStringLiteral("[\\t\\r\\n]"));
    static const QRegularExpression runs(QStringLiteral("\\s{2,}+"));
    QString t = text;
    // Breaks go first, so the blanks around a removed one can meet and form a run: with an empty
    // `with`, space, newline, space shrinks to two spaces and then to nothing. A single space
    // stays.
    t.replace(breaks, with);
    t.replace(runs, with);
    return t;
}

constexpr double kPi = 3.14159265358979323846;
double radians(double degrees) { return degrees * kPi / 180.0; }

}  // namespace

bool Manager::isTextEmpty(const QString& text, const QString& placeholder)
{
    if (text.isNull())
        return true;
    const QString rest = squeezeBlanks(text, QString());
    if (rest.isEmpty() || rest == QLatin1String("null"))
        return true;
    if (!placeholder.isNull()) {
        const QString bar = QStringLiteral("||");
        // With "||" standing in, blanks still count in the comparison: a tab between a and b gives
        // "a||b", which does not equal a placeholder "ab".
        return squeezeBlanks(text, bar).compare(squeezeBlanks(placeholder, bar), Qt::CaseInsensitive) == 0;
    }
    return false;
}

bool Manager::isValidEmail(const QString& text)
{
    // Not anchored: an address anywhere in the text passes. The look-behind only makes the
    // search begin at the start of a run of address characters (the same answer, in linear
    // time on long texts).
    static const QRegularExpression re(QStringLiteral("(?<![A-Za-z0-9._-])[A-Za-z0-9._-]+@[A-Za-z0-9.-]+\\.[A-Za-z]{2,4}"));
    // The match may stop inside a longer ending: one in ".museum" passes on its first four
    // letters.
    return !text.isNull() && re.match(text).hasMatch();
}

bool Manager::isWholeEmail(const QString& text)
{
    // \z, unlike $, does not accept a newline after the address, so a pasted line end makes the
    // text fail.
    static const QRegularExpression re(QStringLiteral("\\A[A-Za-z0-9._-]+@[A-Za-z0-9.-]+\\.[A-Za-z]{2,63}\\z"));
    return !text.isNull() && re.match(text).hasMatch();
}

bool Manager::isURL(const QString& text)
{
    if (text.isNull())
        return false;
    const QString t = text.toLower();
    return t.contains(QLatin1String("http://")) || t.contains(QLatin1String("https://")) || t.contains(QLatin1String("ftp://"));
}

bool Manager::toBoolean(const QVariant& value)
{
    // Case matters: a boolean true and the number 1 read as "true" and "1" and pass, while "TRUE"
    // and 2 give false.
    const QString t = value.toString();
    return t == QLatin1String("1") || t == QLatin1String("true");
}

bool Manager::toBoolean(const QJsonValue& value) { return toBoolean(value.toVariant()); }

QString Manager::objectListToJSON(const QJsonArray& list)
{
    if (list.isEmpty())
        return QString();
    return QString::fromUtf8(QJsonDocument(list).toJson(QJsonDocument::Compact));
}

QString Manager::objectListToJSON(const QVariantList& list) { return objectListToJSON(QJsonArray::fromVariantList(list)); }

QString Manager::objectListToJSON(const QList<QJsonObject>& list)
{
    QJsonArray a;
    for (const QJsonObject& o : list)
        a.append(o);
    return objectListToJSON(a);
}

MonthRange Manager::generateSearchVars(const QDate& date, const QString& direction)
{
    // The day is dropped before the step, and addMonths carries the year: 31 January 2024 with
    // NEXT gives 2024-2-1 to 2024-2-29. Any other direction text keeps the month; an invalid date
    // gives 0-0-0 twice.
    QDate first(date.year(), date.month(), 1);
    if (direction == NavigationType::NEXT)
        first = first.addMonths(1);
    else if (direction == NavigationType::PREVIOUS)
        first = first.addMonths(-1);
    auto write = [](const QDate& d) { return QStringLiteral("%1-%2-%3").arg(d.year()).arg(d.month()).arg(d.day()); };
    return {write(first), write(QDate(first.year(), first.month(), first.daysInMonth()))};
}

int Manager::getCurrentSession() { return Clock::now().time().hour() <= 12 ? 1 : 2; }

int Manager::checkIfCuttOffDateHasPassed(const QString& dateText)
{
    const auto cutOff = DateTimeManager::readDate(dateText);
    if (!cutOff) {
        // Not a date: nothing has passed, but say why the deadline is not enforced.
        LogManager::log(QStringLiteral("Manager: the cut-off date is not a date: ") + LogManager::shorten(dateText, 40));
        return 0;
    }
    // Both sides are set to midnight, so the hour of the call cannot make the cut-off day itself
    // count as passed.
    return DateTimeManager::differenceBetweenDatesForCutOffDate(QDateTime(Clock::now().date(), QTime(0, 0)),
                                                                QDateTime(*cutOff, QTime(0, 0)));
}

qint64 Manager::getTimestamp() { return std::llround(Clock::currentMSecsSinceEpoch() / 1000.0); }

QString Manager::getFileNameOnly(const QString& name, const QString& replacement)
{
    return StringManager::removeUnsafeCharacters(name.section(QLatin1Char('.'), 0, 0), replacement);
}

QString Manager::replaceSpacesFromString(const QString& text, const QString& replacement)
{
    static const QRegularExpression runs(QStringLiteral("\\s++"));
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& line : lines)
        line = line.trimmed();
    // The outer trim keeps the replacement away from both ends. Line breaks left inside are
    // whitespace too, so " a  b " above " c " becomes "a-b-c".
    QString t = lines.join(QLatin1Char('\n')).trimmed();
    t.replace(runs, replacement);
    return t;
}

double Manager::getScale(double availableHeight, double availableWidth, double contentHeight, double contentWidth)
{
    return ScreenManager::getScale(availableHeight, availableWidth, contentHeight, contentWidth);
}

int Manager::getWholeNumber(double number)
{
    // NaN compares false with everything and would slip past both limits below to the cast.
    if (std::isnan(number))
        return 0;
    const double t = std::trunc(number);
    // A double outside the int range has no defined conversion, so it stops at the nearest limit:
    // 3e9 gives 2147483647, as does infinity.
    if (t >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (t <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return int(t);
}

QTransform Manager::rotateAroundCenter(const QTransform& itemToParent, const QRectF& boundsInParent, double degrees)
{
    if (degrees == 0)
        return itemToParent;
    const QPointF c = boundsInParent.center();
    // In parent coordinates: centre to the origin, rotate (clockwise on screen, y down), back.
    QTransform about;
    // Each call on a QTransform acts before those already made, so a point meets these three lines
    // from the last to the first.
    about.translate(c.x(), c.y());
    about.rotate(degrees);
    about.translate(-c.x(), -c.y());
    QTransform m = itemToParent * about;
    // Round the rotation to a whole degree, keeping scale and position.
    const double angle = std::atan2(m.m12(), m.m11()) * 180.0 / kPi;
    const double rounded = std::round(angle);
    if (rounded != angle) {
        // The lengths of the two rows are the scales along the item's axes; the matrix is rebuilt
        // from them and the whole angle, with dx and dy taken over.
        const double sx = std::hypot(m.m11(), m.m12());
        const double sy = std::hypot(m.m21(), m.m22());
        const double r = radians(rounded);
        m = QTransform(sx * std::cos(r), sx * std::sin(r), -sy * std::sin(r), sy * std::cos(r), m.dx(), m.dy());
    }
    return m;
}

void Manager::rotateObjectAroundItsCenter(QGraphicsItem* item, double degrees)
{
    if (!item || degrees == 0)
        return;
    // The item's own transform, with its position folded in, is its mapping to the parent.
    const QPointF pos = item->pos();
    QTransform toParent = item->transform() * QTransform::fromTranslate(pos.x(), pos.y());
    const QRectF bounds = toParent.mapRect(item->boundingRect());
    const QTransform m = rotateAroundCenter(toParent, bounds, degrees);
    // Qt adds pos() after the item's transform, so it is taken out again here; left in, the
    // position would count twice.
    item->setTransform(m * QTransform::fromTranslate(-pos.x(), -pos.y()));
}

// Width of the upright box around the turned rectangle. The absolute values make it hold in every
// quadrant: 100 by 50 at 90 degrees gives 50, at 30 degrees about 111.6.
double Manager::getObjectWidthAfterRotation(double width, double height, double degrees)
{
    const double a = radians(degrees);
    return height * std::abs(std::sin(a)) + width * std::abs(std::cos(a));
}

// The counterpart for the height, with sine and cosine swapped: 100 by 50 at 30 degrees gives
// about 93.3.
double Manager::getObjectHeightAfterRotation(double width, double height, double degrees)
{
    const double a = radians(degrees);
    return height * std::abs(std::cos(a)) + width * std::abs(std::sin(a));
}

double Manager::distanceTwoPoints(double x1, double x2, double y1, double y2)
{
    return std::sqrt((x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2));
}

bool Manager::isAndroid() { return ScreenManager::isAndroid(); }
bool Manager::isIOS() { return ScreenManager::isIOS(); }

bool Manager::isAppPellan()
{
    QString id = AppConfig::applicationId();
    if (const auto i = id.indexOf(QLatin1String(".debug")); i >= 0)
        id.remove(i, 6);
    return id.toLower().contains(QLatin1String("pellan"));
}

std::optional<Manager::Version> Manager::parseVersionToNumber(const QString& versionText)
{
    // One to three parts of one to nine ASCII digits: every part fits, whatever its value.
    const QString t = versionText.trimmed();
    // The parts are views into t, so t has to outlive them. An empty text splits into one empty
    // part and is refused below, as is "1..2".
    const QList<QStringView> parts = QStringView(t).split(QLatin1Char('.'));
    if (parts.size() > 3)
        return std::nullopt;
    Version v{0, 0, 0};
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QStringView part = parts.at(i);
        // A failed toLongLong would read as 0 here, so a bad part has to be refused before it.
        if (part.isEmpty() || part.size() > 9 ||
            !std::all_of(part.begin(), part.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
            return std::nullopt;
        v[size_t(i)] = part.toLongLong();
    }
    return v;
}

QString Manager::generalizeEProjectType(const QString& code)
{
    // Two codes fold into "eblog", so the result cannot be turned back. A code that matches none,
    // including one in other letter case, comes back unchanged.
    if (code == QLatin1String("orvudoodle") || code == QLatin1String("orvublog"))
        return QStringLiteral("eblog");
    if (code == QLatin1String("orvubook"))
        return QStringLiteral("ebook");
    if (code == QLatin1String("orvucanvas"))
        return QStringLiteral("ecanvas");
    if (code == QLatin1String("orvudraw"))
        return QStringLiteral("edraw");
    if (code == QLatin1String("orvustamp"))
        return QStringLiteral("estamp");
    if (code == QLatin1String("orvumusic"))
        return QStringLiteral("emusic");
    return code;
}

QVariantList Manager::countryCodes()
{
    QVariantList list;
    for (const char* code : {"65", "60", "63", "62", "86", "852", "853", "886"}) {
        const QString c = QString::fromLatin1(code);
        list.append(QVariantMap{{QStringLiteral("data"), c}, {QStringLiteral("label"), QStringLiteral("+") + c}});
    }
    return list;
}
