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

namespace {

// The upsert of `columns` by "id" (?1..?n in the columns' order): a row whose values are all
// stored as they are is not written again.
QString upsertText(const QString& table, const QStringList& columns, bool stampCreated)
{
    QStringList sets, changed;
    for (const QString& c : columns) {
        if (c == QLatin1String("id"))
            continue;
        sets << QStringLiteral("\"%1\" = excluded.\"%1\"").arg(c);
        changed << QStringLiteral("\"%1\" IS NOT excluded.\"%1\"").arg(c);
    }
    if (stampCreated)
        sets << QStringLiteral("created = excluded.created");
    QString text = insertText(table, columns, true, stampCreated).replace(QStringLiteral("INSERT OR REPLACE"), QStringLiteral("INSERT"));
    text += QStringLiteral(" ON CONFLICT (id) DO ");
    text += sets.isEmpty() ? QStringLiteral("NOTHING")
                           : QStringLiteral("UPDATE SET %1 WHERE %2").arg(sets.join(QStringLiteral(", ")), changed.join(QStringLiteral(" OR ")));
    return text;
}

}  // namespace

void replaceAll(SqlConnection& conn, const QString& table, QList<QVariantMap> rows, bool stampCreated)
{
    const QStringList columns = rows.isEmpty() ? QStringList() : rows.first().keys();
    const qsizetype idIndex = columns.indexOf(QStringLiteral("id"));
    SqlListWrite write;
    write.insert = upsertText(table, columns, stampCreated);
    // Only the rows the list no longer holds go, as a gallery page's purge does.
    write.prune = [table, idIndex](const QList<QVariantList>& made) {
        QList<qint64> ids;
        ids.reserve(made.size());
        for (const QVariantList& row : made)
            ids.append(row.value(idIndex).toLongLong());
        return std::optional<SqlStatement>(
            SqlStatement(QStringLiteral("DELETE FROM \"%1\" WHERE id NOT IN (%2)").arg(table, DbManagerBase::joinIds(ids))));
    };
    write.makeRows = [rows = std::move(rows), columns, idIndex] {
        SqlRows made;
        made.values.reserve(rows.size());
        if (!rows.isEmpty() && idIndex < 0) {
            made.failure = QStringLiteral("the rows of %1 have no id").arg(columns.join(QLatin1Char(',')));
            return made;
        }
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
