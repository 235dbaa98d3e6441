/*
 * Converts ids, texts and days between server replies, job data and the values that requests and
 * SQL statements take.
 */
#include "modules/CareRequest.h"

#include "core/util/Clock.h"

QList<qint64> CareTable::positiveIds(const QList<int>& ids)
{
    QList<qint64> out;
    for (int id : ids)
        if (id > 0)
            out << id;
    return out;
}

int CareTable::idOf(const QJsonValue& v) { return ReplyFields::integer(v).value_or(0); }

void CareTable::takeText(const QJsonObject& o, const char* key, QString& field)
{
    const QJsonValue v = o.value(QLatin1String(key));
    // A missing or null key leaves the field's earlier value untouched.
    if (v.isUndefined() || v.isNull())
        return;
    field = ReplyFields::text(v);
    // A null QString becomes an empty, non-null one, so a key that was sent stays distinct from
    // one left out.
    if (field.isNull())
        field = QString(QLatin1String(""));
}

QString CareTable::today() { return Clock::now().date().toString(QStringLiteral("yyyy-MM-dd")); }

QString CareTable::dayText(const std::optional<QDate>& day)
{
    return day && day->isValid() ? day->toString(QStringLiteral("yyyy-MM-dd")) : today();
}

QJsonArray CareTable::idArray(const QList<int>& ids)
{
    QJsonArray out;
    for (int id : ids)
        out.append(id);
    return out;
}

QList<int> CareTable::idsIn(const QVariant& list)
{
    QList<int> out;
    // An entry that is no number converts to 0 and is dropped with the rest: "7", "x", -2 gives 7.
    for (const QVariant& id : list.toList())
        if (id.toInt() > 0)
            out << id.toInt();
    return out;
}
