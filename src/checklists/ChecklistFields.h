#pragma once

#include "checklists/ChecklistStatistics.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <array>
#include <optional>

// Reading the records of both checklist modules from reply objects and cache rows. A reply's
// number that is no whole number reads as 0, a value that is no text as empty (the records
// keep their defaults; nothing here validates).
namespace ChecklistFields {
int integer(const QJsonObject& o, const char* key);
QString text(const QJsonObject& o, const char* key);
int column(const QVariantMap& row, const char* key);
QString columnText(const QVariantMap& row, const char* key);
// A number read into `into` only when the reply has the key (null or no number reads as 0);
// without it `into` keeps what it holds (a record's default: none sent).
void integerIfSent(const QJsonObject& o, const char* key, int& into);

// A record of the checklist tree (a month, a checklist) as its cache row keeps it: the id and
// the title; the rest of it is read by its own rows.
template <class T>
T titledRow(const QVariantMap& row)
{
    T t;
    t.id = column(row, "id");
    t.title = columnText(row, "title");
    return t;
}

// The entries of the reply's list under `key` that are objects, each read by `read`; what is
// no object is left out, and no list gives none.
template <class T>
QList<T> objectsOf(const QJsonObject& o, const char* key, T (*read)(const QJsonObject&))
{
    QList<T> out;
    for (const QJsonValue& v : o.value(QLatin1String(key)).toArray())
        if (v.isObject())
            out << read(v.toObject());
    return out;
}

// A child's items by score 1 to 3: the reply keys and the cache columns of the levels.
inline const char* const RATE_KEYS[] = {"rateOne", "rateTwo", "rateThree"};
inline const char* const RATE_COLUMNS[] = {"rate_one", "rate_two", "rate_three"};
// The stored text of a level's list: its compact JSON array, or "null" for none; back again,
// "null" or a text that is no JSON array gives none.
QString listText(const std::optional<QJsonArray>& list);
std::optional<QJsonArray> listFromText(const QString& text);

// An item's class statistics in a reply's "data": the levels "scoreOne" to "scoreThree".
inline const char* const LEVEL_KEYS[] = {"scoreOne", "scoreTwo", "scoreThree"};
std::array<ChecklistStatisticsLevel, 3> levelsOf(const QJsonObject& data);
}  // namespace ChecklistFields
