#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTransform>
#include <QVariant>

#include <array>
#include <memory>
#include <optional>
#include <type_traits>

class QGraphicsItem;

// The first and last day of a month, written year-month-day without leading zeros.
struct MonthRange {
    QString from;
    QString to;
};

namespace manager_detail {
// The `id` of an element held by value, by pointer or by smart pointer.
template <class T>
decltype(auto) deref(const T& e)
{
    if constexpr (std::is_pointer_v<T>)
        return *e;
    else if constexpr (requires {
                           e.get();
                           *e;
                       })
        return *e;
    else
        return (e);
}
template <class T>
auto idOf(const T& e)
{
    const auto& o = deref(e);
    if constexpr (requires { o.value(QStringLiteral("id")); })
        return o.value(QStringLiteral("id")).toInt();  // QVariantMap, QJsonObject
    else if constexpr (requires { o.id(); })
        return o.id();
    else
        return o.id;
}
template <class T>
auto childIdOf(const T& e)
{
    const auto& o = deref(e);
    if constexpr (requires { o.value(QStringLiteral("childId")); })
        return o.value(QStringLiteral("childId")).toInt();
    else if constexpr (requires { o.childId(); })
        return o.childId();
    else
        return o.childId;
}
}  // namespace manager_detail

// Small stateless rules that screens, models and commands share. Static only.
class Manager {
public:
    Manager() = delete;

    // ---- tests of text and values
    // True for a null text, or when "" or "null" is left once tabs, newlines and runs of two
    // or more whitespace characters are removed; with a placeholder, also when the text
    // equals it ignoring case (both with those characters replaced by "||").
    static bool isTextEmpty(const QString& text, const QString& placeholder = QString());
    // Not anchored: [A-Za-z0-9._-]+@[A-Za-z0-9.-]+\.[A-Za-z]{2,4} anywhere in the text.
    static bool isValidEmail(const QString& text);
    // The whole text is one address: [A-Za-z0-9._-]+@[A-Za-z0-9.-]+\.[A-Za-z]{2,63}, nothing
    // before or after it (a field whose text becomes a sign-in name).
    static bool isWholeEmail(const QString& text);
    // The lower-cased text contains "http://", "https://" or "ftp://".
    static bool isURL(const QString& text);
    // "1" and "true" (in the value's text form) give true, anything else false.
    static bool toBoolean(const QVariant& value);
    static bool toBoolean(const QJsonValue& value);
    static bool toBoolean(const QString& value) { return toBoolean(QVariant(value)); }
    static bool toBoolean(const char* value) { return toBoolean(QString::fromUtf8(value)); }
    static int boolToInt(bool flag) { return flag ? 1 : 0; }
    // Exactly -1: not posted yet (0 waits for vetting, 1 approved).
    static bool isEditable(int approve) { return approve == -1; }

    // ---- id lists, JSON texts, lists of classes
    template <class List>
    static QList<int> getIdsArray(const List& list)
    {
        QList<int> ids;
        for (const auto& e : list)
            ids.append(int(manager_detail::idOf(e)));
        return ids;
    }
    // The `childId`s joined by ","; a null text for an empty list.
    template <class List>
    static QString getChildIdsString(const List& list)
    {
        QStringList ids;
        for (const auto& e : list)
            ids.append(QString::number(manager_detail::childIdOf(e)));
        return ids.isEmpty() ? QString() : ids.join(QLatin1Char(','));
    }
    // "[" + the compact JSON of each element joined by "," + "]"; null for an empty list.
    static QString objectListToJSON(const QJsonArray& list);
    static QString objectListToJSON(const QVariantList& list);
    static QString objectListToJSON(const QList<QJsonObject>& list);
    // One T per non-null element, each filled by T::parse(QVariantMap), in order.
    template <class T>
    static QList<T> parseAttachments(const QVariantList& list)
    {
        QList<T> out;
        for (const QVariant& v : list) {
            if (v.isNull() || !v.isValid())
                continue;
            T item;
            item.parse(v.toMap());
            out.append(std::move(item));
        }
        return out;
    }
    template <class T>
    static QList<T> parseAttachments(const QJsonArray& list)
    {
        return parseAttachments<T>(list.toVariantList());
    }
    // Index of the first class with that id, or -1.
    template <class List>
    static int getClassItemIndex(const List& classes, int classId)
    {
        int i = 0;
        for (const auto& c : classes) {
            if (int(manager_detail::idOf(c)) == classId)
                return i;
            ++i;
        }
        return -1;
    }
    template <class List>
    static bool checkIfClassExists(const List& classes, int classId)
    {
        return getClassItemIndex(classes, classId) >= 0;
    }

    // ---- dates and times
    // First and last day of the date's month (or of the next / previous month with
    // NavigationType::NEXT / PREVIOUS).
    static MonthRange generateSearchVars(const QDate& date, const QString& direction = QString());
    // 1 (morning) for local hours 0..12, 2 for 13..23.
    static int getCurrentSession();
    // -1 when today is later than the date (a date as DateTimeManager::readDate reads it, its
    // time of day left aside), else 0; also 0, with a log line, for a text that is no date.
    static int checkIfCuttOffDateHasPassed(const QString& dateText);
    // Now in seconds since 1970, rounded to the nearest second.
    static qint64 getTimestamp();

    // ---- pieces of file names
    // The part before the first ".", with unsafe characters replaced.
    static QString getFileNameOnly(const QString& name, const QString& replacement = QString());
    // Trims each line, then every remaining whitespace run becomes the replacement.
    static QString replaceSpacesFromString(const QString& text, const QString& replacement = QStringLiteral("-"));

    // ---- geometry and sizes
    static double getScale(double availableHeight, double availableWidth, double contentHeight, double contentWidth);
    // Truncation towards zero (12.9 -> 12, -2.5 -> -2); 0 for NaN.
    static int getWholeNumber(double number);
    // Turns the item clockwise by the degrees about the centre of its bounds in its parent,
    // then rounds its rotation to a whole degree. 0 degrees does nothing.
    static void rotateObjectAroundItsCenter(QGraphicsItem* item, double degrees);
    // The same on a transformation (item to parent) given the bounds in parent coordinates.
    static QTransform rotateAroundCenter(const QTransform& itemToParent, const QRectF& boundsInParent, double degrees);
    static double getObjectWidthAfterRotation(double width, double height, double degrees);
    static double getObjectHeightAfterRotation(double width, double height, double degrees);
    // Arguments in this order: both x, then both y.
    static double distanceTwoPoints(double x1, double x2, double y1, double y2);

    // ---- platform, edition, version
    static bool isAndroid();
    static bool isIOS();
    // The application id without its first ".debug", lower-cased, contains "pellan".
    static bool isAppPellan();
    // The parts of a version text of one to three whole numbers ("1.10" -> {1, 10, 0}:
    // missing parts count as 0); nullopt for anything else. The result compares part by
    // part, numerically: 1.3.0 is newer than 1.2.100 and 0.200.0 older than 1.0.0, which
    // joining the parts into one number would get wrong.
    using Version = std::array<qint64, 3>;
    static std::optional<Version> parseVersionToNumber(const QString& versionText);
    static QString generalizeEProjectType(const QString& code);
    // Eight entries {data: "65", label: "+65"}, ... in the order screens offer them.
    static QVariantList countryCodes();
};
