#pragma once

#include <QList>
#include <QString>

// SQL pieces of the checklist tables.
namespace ChecklistSql {
// "DELETE FROM table WHERE column NOT IN (1,2,...)" from int ids only; with no ids the plain
// DELETE of every row (NOT IN an empty list is true for every row).
QString deleteNotIn(const QString& table, const QString& column, const QList<int>& ids);
// The ids as a decimal list "1,2,3" (ints only, never reply text).
QString idText(const QList<int>& ids);
}  // namespace ChecklistSql
