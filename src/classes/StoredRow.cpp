#include "classes/StoredRow.h"

#include "core/database/DbManagerBase.h"

#include <QStringList>

namespace StoredRow {

QString text(const QString& value)
{
    return value.isNull() ? QStringLiteral("") : DbManagerBase::addSlashes(value);
}

void insert(SqlConnection& conn, const QString& table, const QVariantMap& row, bool stampCreated)
{
    QStringList columns;
    QStringList values;
    SqlStatement statement;
    for (auto it = row.cbegin(); it != row.cend(); ++it) {
        Q_ASSERT(DbManagerBase::isIdentifier(it.key()));
        columns << it.key();
        values << QLatin1Char('@') + it.key();
        statement.bind(it.key(), it.value());
    }
    if (stampCreated) {
        columns << QStringLiteral("created");
        values << QStringLiteral("DateTime('now', 'localtime')");
    }
    statement.text = QStringLiteral("INSERT OR REPLACE INTO \"%1\" (%2) VALUES (%3)")
                         .arg(table, columns.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")));
    conn.execute(statement);
}

void deleteAll(SqlConnection& conn, const QString& table)
{
    conn.execute(SqlStatement(QStringLiteral("DELETE FROM \"%1\"").arg(table)));
}

}  // namespace StoredRow
