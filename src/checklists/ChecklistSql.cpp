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

#include "core/database/DBConnection.h"
#include "core/util/LogManager.h"

namespace ChecklistSql {

void run(const QString& sql, QObject* context) { DBConnection::conn().execute(SqlStatement(sql), context); }

void writeRows(const QString& insert, QList<QVariantList> rows, QObject* context)
{
    if (rows.isEmpty())
        return;
    SqlListWrite w;
    w.insert = insert;
    w.makeRows = [rows = std::move(rows)] { return SqlRows{rows, std::nullopt}; };
    DBConnection::conn().writeList(w, context);
}

void read(const QString& manager, const QString& name, const SqlStatement& statement, QObject* context,
          std::function<void(bool, const QList<QVariantMap>&)> done)
{
    DBConnection::conn().execute(
        statement, context, [done](const SqlResult& r) { done(true, r.rows); },
        [done, manager, name](const SqlError& e) {
            LogManager::log(manager + QLatin1Char('.') + name + QStringLiteral(": ") + e.text);
            done(false, {});
        });
}

}  // namespace ChecklistSql
