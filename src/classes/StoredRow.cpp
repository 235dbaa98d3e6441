#include "classes/StoredRow.h"

#include "core/database/DbManagerBase.h"

#include <QStringList>

namespace StoredRow {

QString text(const QString& value)
{
    return value.isNull() ? QStringLiteral("") : DbManagerBase::addSlashes(value);
}

namespace {

// The insert of `columns` (named parameters, or ?1..?n when `positional`).
QString insertText(const QString& table, QStringList columns, bool positional, bool stampCreated)
{
    QStringList values;
    for (qsizetype i = 0; i < columns.size(); ++i) {
        Q_ASSERT(DbManagerBase::isIdentifier(columns.at(i)));
        values << (positional ? QStringLiteral("?%1").arg(i + 1) : QLatin1Char('@') + columns.at(i));
    }
    if (stampCreated) {
        columns << QStringLiteral("created");
        values << QStringLiteral("DateTime('now', 'localtime')");
    }
    return QStringLiteral("INSERT OR REPLACE INTO \"%1\" (%2) VALUES (%3)")
        .arg(table, columns.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")));
}

}  // namespace

void insert(SqlConnection& conn, const QString& table, const QVariantMap& row, bool stampCreated)
{
    SqlStatement statement(insertText(table, row.keys(), false, stampCreated));
    for (auto it = row.cbegin(); it != row.cend(); ++it)
        statement.bind(it.key(), it.value());
    conn.execute(statement);
}

void replaceAll(SqlConnection& conn, const QString& table, QList<QVariantMap> rows, bool stampCreated)
{
    const QStringList columns = rows.isEmpty() ? QStringList() : rows.first().keys();
    SqlListWrite write;
    write.insert = insertText(table, columns, true, stampCreated);
    write.prune = [table](const QList<QVariantList>&) {
        return std::optional<SqlStatement>(SqlStatement(QStringLiteral("DELETE FROM \"%1\"").arg(table)));
    };
    write.makeRows = [rows = std::move(rows), columns] {
        SqlRows made;
        made.values.reserve(rows.size());
        for (const QVariantMap& row : rows) {
            if (row.keys() != columns) {
                made.failure = QStringLiteral("the rows of %1 differ in their columns").arg(columns.join(QLatin1Char(',')));
                break;
            }
            made.values.append(row.values());
        }
        return made;
    };
    conn.writeList(std::move(write));
}

void deleteAll(SqlConnection& conn, const QString& table)
{
    conn.execute(SqlStatement(QStringLiteral("DELETE FROM \"%1\"").arg(table)));
}

}  // namespace StoredRow
