/*
 * Turns loosely typed JSON values into checked numbers, texts and containers, giving an empty
 * optional for what does not fit. The conversions build on each other: int64 decides what a whole
 * number is, integer narrows it and id keeps the positive ones, so a change to int64 reaches text,
 * entriesWithIds and idList too. usableList joins list with entriesWithIds. Nothing is kept
 * between calls, and skipped entries leave a log line.
 */
#include "core/net/ReplyFields.h"

#include "core/util/LogManager.h"

#include <QVariant>

#include <algorithm>
#include <cmath>
#include <limits>

namespace ReplyFields {

namespace {
// The shortest readable form of a value for a log line.
QString describe(const QJsonValue& value)
{
    switch (value.type()) {
    case QJsonValue::String:
        return LogManager::shorten(value.toString(), 40);
    case QJsonValue::Double:
        // The default six digits would print 1234567.5 as 1.23457e+06 and hide the fraction that
        // made it no id.
        return QString::number(value.toDouble(), 'g', 17);
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Null:
        return QStringLiteral("null");
    case QJsonValue::Array:
        return QStringLiteral("a list");
    case QJsonValue::Object:
        return QStringLiteral("an object");
    case QJsonValue::Undefined:
        break;
    }
    return QStringLiteral("nothing");
}
}  // namespace

std::optional<qint64> int64(const QJsonValue& value)
{
    if (value.isDouble()) {
        // A whole number the parser kept exact.
        const QVariant exact = value.toVariant();
        // Going through a double would round beyond 2^53: 9007199254740993 would come back as
        // 9007199254740992.
        if (exact.typeId() == QMetaType::LongLong)
            return exact.toLongLong();
        const double d = value.toDouble();
        // 2^63 is exact as a double; every whole double below it converts without overflow.
        constexpr double limit = 9223372036854775808.0;
        // 2.5 fails the floor test. -2^63 passes because it fits, 2^63 does not; casting a double
        // out of range is undefined behaviour.
        if (!std::isfinite(d) || d != std::floor(d) || d < -limit || d >= limit)
            return std::nullopt;
        return qint64(d);
    }
    if (value.isString()) {
        // A sign and ASCII digits only: toLongLong alone would take blanks and other forms.
        const QString text = value.toString().trimmed();
        const QStringView digits =
            text.startsWith(QLatin1Char('+')) || text.startsWith(QLatin1Char('-')) ? QStringView(text).mid(1) : QStringView(text);
        // "+12" leaves "12" and passes; a lone sign, "1e3" and "- 5" are refused.
        if (digits.isEmpty() || !std::all_of(digits.begin(), digits.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
            return std::nullopt;
        bool ok = false;
        const qint64 v = text.toLongLong(&ok);  // refuses what overflows
        return ok ? std::optional<qint64>(v) : std::nullopt;
    }
    return std::nullopt;
}

std::optional<int> integer(const QJsonValue& value)
{
    // The range is tested on the 64-bit value before the cast, so 4294967297 reads as nothing
    // instead of wrapping to 1.
    const auto v = int64(value);
    if (!v || *v < std::numeric_limits<int>::min() || *v > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(*v);
}

std::optional<int> id(const QJsonValue& value)
{
    const auto v = integer(value);
    return v && *v > 0 ? v : std::nullopt;
}

QString text(const QJsonValue& value)
{
    switch (value.type()) {
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Double: {
        // Whole numbers skip the 15-digit form below, which would cut the digits of a long one.
        if (const auto whole = int64(value))
            return QString::number(*whole);
        // 15 digits hide the rounding of binary fractions: 0.1 gives "0.1", where 17 would give
        // "0.10000000000000001".
        return QString::number(value.toDouble(), 'g', 15);
    }
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    default:
        return QString();
    }
}

QString reason(const QJsonObject& reply, const QString& fallback)
{
    const QString given = text(reply.value(QStringLiteral("reason")));
    // Blanks count only for the test; a reason with text comes back untrimmed.
    return given.trimmed().isEmpty() ? fallback : given;
}

std::optional<QJsonObject> object(const QJsonObject& container, const QString& key)
{
    // value() gives Undefined for a missing key, so one type test covers missing, null and wrong
    // type.
    const QJsonValue v = container.value(key);
    return v.isObject() ? std::optional<QJsonObject>(v.toObject()) : std::nullopt;
}

std::optional<QJsonArray> list(const QJsonObject& container, const QString& key)
{
    const QJsonValue v = container.value(key);
    return v.isArray() ? std::optional<QJsonArray>(v.toArray()) : std::nullopt;
}

std::optional<QJsonArray> optionalList(const QJsonObject& container, const QString& key)
{
    const QJsonValue v = container.value(key);
    if (v.isUndefined() || v.isNull())
        return QJsonArray();
    return v.isArray() ? std::optional<QJsonArray>(v.toArray()) : std::nullopt;
}

std::optional<SentList> sentList(const QJsonObject& container, const QString& key)
{
    const QJsonValue v = container.value(key);
    // The default leaves sent false, which tells a missing list from one sent as [].
    if (v.isUndefined() || v.isNull())
        return SentList{};
    return v.isArray() ? std::optional<SentList>(SentList{true, v.toArray()}) : std::nullopt;
}

std::optional<QHash<QString, QJsonArray>> lists(const QJsonObject& container, const QStringList& keys)
{
    QHash<QString, QJsonArray> out;
    for (const QString& key : keys) {
        // One wrong type discards the lists already read. On success each key has an entry, an
        // empty list for one left out.
        const auto l = optionalList(container, key);
        if (!l)
            return std::nullopt;
        out.insert(key, *l);
    }
    return out;
}

QList<QJsonObject> entriesWithIds(const QJsonArray& list, const QStringList& idKeys, const QString& context)
{
    QList<QJsonObject> out;
    out.reserve(list.size());
    for (qsizetype i = 0; i < list.size(); ++i) {
        const QJsonValue entry = list.at(i);
        if (!entry.isObject()) {
            LogManager::log(QStringLiteral("%1: entry %2 skipped, it is %3").arg(context).arg(i).arg(describe(entry)));
            continue;
        }
        const QJsonObject o = entry.toObject();
        bool usable = true;
        for (const QString& key : idKeys) {
            // The first key without an id ends the check, so a skipped entry is logged once.
            if (id(o.value(key)))
                continue;
            LogManager::log(
                QStringLiteral("%1: entry %2 skipped, %3 is not an id: %4").arg(context).arg(i).arg(key, describe(o.value(key))));
            usable = false;
            break;
        }
        if (usable)
            out.append(o);
    }
    return out;
}

std::optional<QJsonArray> usableList(const QJsonObject& container, const QString& key, const QStringList& idKeys,
                                     const QString& context)
{
    const auto given = list(container, key);
    if (!given)
        return std::nullopt;
    QJsonArray out;
    for (const QJsonObject& o : entriesWithIds(*given, idKeys, context))
        out.append(o);
    // Three entries with none usable give nothing; [] passes and gives [].
    if (out.isEmpty() && !given->isEmpty()) {
        LogManager::log(QStringLiteral("%1: not one of the %2 entries of %3 is usable").arg(context).arg(given->size()).arg(key));
        return std::nullopt;
    }
    return out;
}

std::optional<IdList> idList(const QJsonValue& ids)
{
    IdList out;
    int parts = 0;
    // Counts what was offered apart from what passed: "4,x,9" makes three parts, the ids 4 and 9,
    // and complete false. Duplicates are kept.
    const auto take = [&](const auto& part) {
        ++parts;
        if (const auto one = id(part))  // id() allows the blanks around a text
            out.ids.append(*one);
        else
            out.complete = false;
    };
    if (ids.isArray()) {
        const QJsonArray given = ids.toArray();
        out.ids.reserve(given.size());
        for (const QJsonValue& v : given)
            take(v);
    } else if (ids.isDouble()) {
        take(ids);
    } else if (ids.isString()) {
        const QString text = ids.toString();
        // Must come before the split, which turns an empty text into one empty part and so into
        // junk.
        if (text.trimmed().isEmpty())
            return out;
        const QStringList split = text.split(QLatin1Char(','));
        out.ids.reserve(split.size());
        for (const QString& part : split)
            take(QJsonValue(part));
    } else {
        return std::nullopt;
    }
    // An empty JSON list has no parts and stays a valid, complete answer; [0, "x"] has two and
    // gives nothing.
    if (parts > 0 && out.ids.isEmpty())
        return std::nullopt;  // nothing but junk
    return out;
}

}  // namespace ReplyFields
