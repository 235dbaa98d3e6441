#pragma once

#include "checklists/ChecklistStatistics.h"

#include <QJsonArray>
#include <QJsonObject>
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
