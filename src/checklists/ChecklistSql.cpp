#include "checklists/ChecklistSql.h"

#include <QStringList>

namespace ChecklistSql {

QString idText(const QList<int>& ids)
{
    QStringList parts;
    parts.reserve(ids.size());
    for (int id : ids)
        parts << QString::number(id);
    return parts.join(QLatin1Char(','));
}

QString deleteNotIn(const QString& table, const QString& column, const QList<int>& ids)
{
    if (ids.isEmpty())
        return QStringLiteral("DELETE FROM %1").arg(table);
    return QStringLiteral("DELETE FROM %1 WHERE %2 NOT IN (%3)").arg(table, column, idText(ids));
}

}  // namespace ChecklistSql
