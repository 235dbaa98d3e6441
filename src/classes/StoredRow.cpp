#include "classes/StoredRow.h"

#include "core/database/DbManagerBase.h"

#include <QDateTime>
#include <QStringList>

namespace StoredRow {

QString text(const QString& value) { return value.isNull() ? QStringLiteral("") : DbManagerBase::addSlashes(value); }

namespace {

// The insert of `columns` (named parameters, or ?1..?n when `positional`, then `created` as
// ?n+1, bound by the caller).
QString insertText(const QString& table, QStringList columns, bool positional, bool stampCreated)
{
    QStringList values;
    for (qsizetype i = 0; i < columns.size(); ++i) {
        Q_ASSERT(DbManagerBase::isIdentifier(columns.at(i)));
        values << (positional ? QStringLiteral("?%1").arg(i + 1) : QLatin1Char('@') + columns.at(i));
    }
    if (stampCreated) {
        values << (positional ? QStringLiteral("?%1").arg(columns.size() + 1) : QStringLiteral("DateTime('now', 'localtime')"));
        columns << QStringLiteral("created");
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

// The upsert of `columns` by "id" (?1..?n in the columns' order, then `created` and the
// digest when given): a row whose values are all stored as they are is not written again. A
// row stored before it had a digest takes its digest and keeps its `created`.
QString upsertText(const QString& table, const QStringList& columns, bool stampCreated, const QString& digest)
{
    QStringList sets, changed;
    for (const QString& c : columns) {
        if (c == QLatin1String("id"))
            continue;
        sets << QStringLiteral("\"%1\" = excluded.\"%1\"").arg(c);
        changed << QStringLiteral("\"%1\" IS NOT excluded.\"%1\"").arg(c);
    }
    const QString differs = changed.join(QStringLiteral(" OR "));
    if (stampCreated)
        sets << (digest.isEmpty() || changed.isEmpty()
                     ? QStringLiteral("created = excluded.created")
                     : QStringLiteral("created = CASE WHEN %1 THEN excluded.created ELSE created END").arg(differs));
    QStringList inserted = columns;
    if (!digest.isEmpty()) {
        sets << QStringLiteral("\"%1\" = excluded.\"%1\"").arg(digest);
        changed << QStringLiteral("\"%1\" IS NOT excluded.\"%1\"").arg(digest);
    }
    QString text =
        insertText(table, columns, true, stampCreated).replace(QStringLiteral("INSERT OR REPLACE"), QStringLiteral("INSERT"));
    if (!digest.isEmpty()) {
        // The digest goes in as the last value.
        const qsizetype closing = text.lastIndexOf(QLatin1Char(')'));
        const qsizetype values = text.lastIndexOf(QStringLiteral(") VALUES ("));
        text.insert(closing, QStringLiteral(", ?%1").arg(columns.size() + (stampCreated ? 2 : 1)));
        text.insert(values, QStringLiteral(", \"%1\"").arg(digest));
    }
    text += QStringLiteral(" ON CONFLICT (id) DO ");
    text +=
        sets.isEmpty()
            ? QStringLiteral("NOTHING")
            : QStringLiteral("UPDATE SET %1 WHERE %2").arg(sets.join(QStringLiteral(", ")), changed.join(QStringLiteral(" OR ")));
    return text;
}

}  // namespace

void replaceAll(SqlConnection& conn, const QString& table, QList<QVariantMap> rows, bool stampCreated, const QString& digest)
{
    const QStringList columns = rows.isEmpty() ? QStringList() : rows.first().keys();
    const qsizetype idIndex = columns.indexOf(QStringLiteral("id"));
    Q_ASSERT(digest.isEmpty() || DbManagerBase::isIdentifier(digest));
    SqlListWrite write;
    write.insert = upsertText(table, columns, stampCreated, digest);
    // Only the rows the list no longer holds go, as a gallery page's purge does, and only the
    // rows that differ from their stored row are written: the table is read once, in place of
    // an upsert of every row that would read each one (a roster's avatar text is kilobytes).
    if (idIndex >= 0) {
        if (!digest.isEmpty()) {
            // Only the key and the digest are read back: the rows' long texts stay on disk.
            write.stored = QStringLiteral("SELECT id, \"%1\" FROM \"%2\"").arg(digest, table);
            write.digestOf = int(columns.size());
        } else {
            QStringList quoted;
            for (const QString& c : columns)
                quoted << QStringLiteral("\"%1\"").arg(c);
            write.stored = QStringLiteral("SELECT %1 FROM \"%2\"").arg(quoted.join(QStringLiteral(", ")), table);
        }
        write.removeStored = QStringLiteral("DELETE FROM \"%1\" WHERE id = ?1").arg(table);
        write.key = int(idIndex);
    } else if (rows.isEmpty()) {
        // No rows: the table is emptied.
        write.prune = [table](const QList<QVariantList>&) {
            return std::optional<SqlStatement>(SqlStatement(QStringLiteral("DELETE FROM \"%1\"").arg(table)));
        };
    }
    write.makeRows = [rows = std::move(rows), columns, idIndex, stampCreated] {
        SqlRows made;
        made.values.reserve(rows.size());
        if (!rows.isEmpty() && idIndex < 0) {
            made.failure = QStringLiteral("the rows of %1 have no id").arg(columns.join(QLatin1Char(',')));
            return made;
        }
        // One stamp for the whole write, as the database's DateTime('now', 'localtime') gives
        // it: evaluated in the statement it would be worked out again for every row.
        const QString stamp =
            stampCreated ? QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : QString();
        const qsizetype width = columns.size() + (stampCreated ? 1 : 0);
        for (const QVariantMap& row : rows) {
            // The keys compared and the values taken in one pass, without a list of either.
            bool same = row.size() == columns.size();
            QVariantList values;
            values.reserve(width);
            qsizetype c = 0;
            for (auto it = row.cbegin(); same && it != row.cend(); ++it, ++c) {
                same = it.key() == columns.at(c);
                values.append(it.value());
            }
            if (!same) {
                made.failure = QStringLiteral("the rows of %1 differ in their columns").arg(columns.join(QLatin1Char(',')));
                break;
            }
            if (stampCreated)
                values.append(stamp);
            made.values.append(std::move(values));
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
