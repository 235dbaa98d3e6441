/*
 * Turns rows and id lists into SQL for the table managers and hands it to a SqlConnection. Names
 * cannot be bound, so table and column names pass isIdentifier before they are quoted into the
 * text, while row and scope values travel as bound parameters. Saving a list deletes the scope's
 * rows that the new list lacks and writes the rest, as jobs queued with writeList. Reads go
 * through readRows, which logs a failure and then lets the caller's fallback answer. No state is
 * kept here between calls.
 */
#include "core/database/DbManagerBase.h"

#include "core/database/DBConnection.h"
#include "core/database/LoginDBConnection.h"
#include "core/net/ReplyFields.h"
#include "core/util/LogManager.h"

const QString DbManagerBase::ADD = QStringLiteral("add");
const QString DbManagerBase::STRIP = QStringLiteral("strip");

namespace {

constexpr QChar kApostrophe = QLatin1Char('\'');
constexpr QChar kLeftQuote(0x2018);
constexpr QChar kRightQuote(0x2019);

// Adds the quotes without escaping anything, so the name must have passed isIdentifier first.
QString quoted(const QString& identifier) { return QLatin1Char('"') + identifier + QLatin1Char('"'); }

bool checkIdentifiers(const QString& table, const QStringList& columns)
{
    if (!DbManagerBase::isIdentifier(table)) {
        LogManager::log(QStringLiteral("DbManagerBase: refused table name ") + LogManager::shorten(table, 40));
        return false;
    }
    for (const QString& c : columns) {
        if (!DbManagerBase::isIdentifier(c)) {
            LogManager::log(QStringLiteral("DbManagerBase: refused column name ") + LogManager::shorten(c, 40));
            return false;
        }
    }
    return true;
}

// " AND "col" = @w_col ..." for every scope column, its values bound under distinct names.
QString scopeClause(const QVariantMap& scope, SqlStatement& s)
{
    // Each condition starts with AND, so the result only fits after an existing WHERE test. A
    // scope of class_id 7 adds AND "class_id" = @w_class_id and binds 7 to w_class_id; an empty
    // scope adds nothing.
    QString sql;
    for (auto it = scope.constBegin(); it != scope.constEnd(); ++it) {
        sql += QStringLiteral(" AND ") + quoted(it.key()) + QStringLiteral(" = @w_") + it.key();
        s.bind(QStringLiteral("w_") + it.key(), it.value());
    }
    return sql;
}

}  // namespace

DbManagerBase::DbManagerBase(QObject* parent) : EventDispatcher(parent) {}

SqlConnection& DbManagerBase::conn() { return DBConnection::conn(); }

SqlConnection& DbManagerBase::loginconn() { return LoginDBConnection::conn(); }

QString DbManagerBase::addSlashes(const QString& text)
{
    // A text without one is handed back shared, not copied: rows that share a long text (the
    // built-in avatar of a roster) then share it on to the database's write.
    if (text.isNull() || !text.contains(kApostrophe))
        return text;
    // Not idempotent: it's becomes it''s, and a second pass would give it''''s. Apply it once for
    // each stored copy.
    QString out = text;
    out.replace(kApostrophe, QStringLiteral("''"));
    return out;
}

QString DbManagerBase::stripSlashes(const QString& text)
{
    if (text.isNull())
        return text;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // Pairs are taken from the left and the second one is skipped, so three apostrophes in a
        // row give two: one for the pair, one for the single left over. A lone apostrophe is kept.
        if (c == kApostrophe && i + 1 < text.size() && text.at(i + 1) == kApostrophe) {
            out.append(kApostrophe);
            ++i;
        } else if (c == kLeftQuote || c == kRightQuote) {
            out.append(kApostrophe);
        } else {
            out.append(c);
        }
    }
    return out;
}

std::optional<qint64> DbManagerBase::toId(const QVariant& value)
{
    // The one checked reading of a server id, so a list keeps exactly the ids its rows are
    // stored under.
    if (const auto id = ReplyFields::id(QJsonValue::fromVariant(value)))
        return *id;
    return std::nullopt;
}

QString DbManagerBase::joinIds(const QList<qint64>& ids)
{
    QStringList parts;
    parts.reserve(ids.size());
    for (qint64 id : ids)
        parts << QString::number(id);
    return parts.join(QLatin1Char(','));
}

bool DbManagerBase::isIdentifier(const QString& name)
{
    // Letters are ASCII only and a digit may not come first: col2 passes, while 2col, an empty
    // name, or one with a space, quote or dot is refused. The quoting and the parameter names
    // built from columns both rely on this.
    if (name.isEmpty() || name.size() > 64)
        return false;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t ch = name.at(i).unicode();
        const bool letter = (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || ch == '_';
        const bool digit = ch >= '0' && ch <= '9';
        if (!letter && !(digit && i > 0))
            return false;
    }
    return true;
}

namespace {

// "INSERT OR REPLACE INTO "t" ("a", "b") VALUES (@a, @b)" (or with ?1, ?2 when `positional`),
// or empty when a name is refused.
QString insertSql(const QString& table, const QStringList& columns, bool positional = false)
{
    if (columns.isEmpty() || !checkIdentifiers(table, columns))
        return QString();
    QString names;
    QString params;
    for (qsizetype i = 0; i < columns.size(); ++i) {
        if (i > 0) {
            names += QStringLiteral(", ");
            params += QStringLiteral(", ");
        }
        names += quoted(columns.at(i));
        // SQLite numbers its parameters from 1, hence i + 1. In the positional form the values of
        // a row must come in the order of the columns.
        params += positional ? QStringLiteral("?%1").arg(i + 1) : QLatin1Char('@') + columns.at(i);
    }
    // On a key conflict REPLACE removes the old row and inserts a new one, so a column not named
    // here falls back to its default instead of keeping its old value.
    return QStringLiteral("INSERT OR REPLACE INTO %1 (%2) VALUES (%3)").arg(quoted(table), names, params);
}

// The delete of the scope's rows whose `idColumn` is not among `ids`; names already checked.
SqlStatement pruneStatement(const QString& table, const QList<qint64>& ids, const QVariantMap& scope, const QString& idColumn)
{
    SqlStatement s;
    // With no ids the test reads NOT IN (), which SQLite accepts and finds true for every row, so
    // the whole scope is deleted. The ids can be written into the text because they are integers.
    s.text =
        QStringLiteral("DELETE FROM %1 WHERE %2 NOT IN (%3)").arg(quoted(table), quoted(idColumn), DbManagerBase::joinIds(ids));
    s.text += scopeClause(scope, s);
    return s;
}

}  // namespace

void DbManagerBase::insertOrReplace(SqlConnection& c, const QString& table, const QVariantMap& row)
{
    const QString sql = insertSql(table, row.keys());
    if (!sql.isEmpty())
        c.execute(SqlStatement(sql, row));
}

void DbManagerBase::deleteRowsNotIn(SqlConnection& c, const QString& table, const QList<qint64>& ids, const QVariantMap& scope,
                                    const QString& idColumn)
{
    if (!checkIdentifiers(table, QStringList(scope.keys()) << idColumn))
        return;
    c.execute(pruneStatement(table, ids, scope, idColumn));
}

void DbManagerBase::saveList(SqlConnection& c, const QString& table, const QList<QVariantMap>& rows, const QVariantMap& scope,
                             const QString& idColumn)
{
    if (!checkIdentifiers(table, QStringList(scope.keys()) << idColumn))
        return;
    QList<qint64> ids;
    ids.reserve(rows.size());
    for (const QVariantMap& row : rows)
        if (const auto id = toId(row.value(idColumn)))
            ids.append(*id);
    // One job for each run of rows with the same columns (a reply's rows share theirs); the
    // first also prunes, so an empty reply still empties the scope. A refused column name
    // writes nothing of the list.
    const auto sameKeys = [](const QVariantMap& row, const QStringList& columns) {
        // The equal size lets the loop below walk both sides in step. A QVariantMap keeps its keys
        // sorted, so equal sets of columns also compare equal in order.
        if (row.size() != columns.size())
            return false;
        qsizetype i = 0;
        for (auto k = row.keyBegin(); k != row.keyEnd(); ++k, ++i)
            if (*k != columns.at(i))
                return false;
        return true;
    };
    QList<SqlListWrite> writes;
    qsizetype start = 0;
    // Rows with columns A, A, B make two jobs, for rows 0 to 1 and row 2. With no rows the body
    // still runs once and yields a job without an insert, which carries the prune.
    do {
        const QStringList columns = start < rows.size() ? rows.at(start).keys() : QStringList();
        qsizetype end = start;
        while (end < rows.size() && sameKeys(rows.at(end), columns))
            ++end;
        SqlListWrite write;
        write.insert = insertSql(table, columns, true);
        // Leaves before anything is queued, since the jobs are handed over only after the loop.
        if (!columns.isEmpty() && write.insert.isEmpty())
            return;
        // The job holds its own part of the list, because it may run after the caller's rows are
        // gone.
        write.makeRows = [part = rows.mid(start, end - start)] {
            SqlRows made;
            made.values.reserve(part.size());
            for (const QVariantMap& row : part)
                made.values.append(row.values());  // in the order of the keys, as the columns
            return made;
        };
        writes.append(std::move(write));
        start = end;
    } while (start < rows.size());
    // The prune uses the ids of the whole list, not of the first run; otherwise it would delete
    // rows that a later job keeps. It must be in the first job, so that it comes ahead of the
    // later inserts.
    writes.first().prune = [statement = pruneStatement(table, ids, scope, idColumn)](const QList<QVariantList>&) {
        return std::optional<SqlStatement>(statement);
    };
    for (SqlListWrite& write : writes)
        c.writeList(std::move(write));
}

void DbManagerBase::saveList(SqlConnection& c, const QString& table, const QStringList& columns,
                             std::function<SqlRows()> makeRows, const QVariantMap& scope, const QString& idColumn)
{
    // Rows arrive as plain value lists here, so the id is found by its position among the columns.
    const qsizetype idIndex = columns.indexOf(idColumn);
    const QString insert = insertSql(table, columns, true);
    // The id column needs no name check of its own: it is one of the columns that insertSql has
    // checked.
    if (insert.isEmpty() || idIndex < 0 || !checkIdentifiers(table, scope.keys())) {
        LogManager::log(QStringLiteral("DbManagerBase: refused the list save of ") + LogManager::shorten(table, 40));
        return;
    }
    SqlListWrite write;
    write.insert = insert;
    write.makeRows = std::move(makeRows);
    // The ids are unknown until makeRows has produced the rows, so the delete is built from them
    // inside the job. Everything it needs is captured by value, since this call has returned by
    // then.
    write.prune = [table, scope, idColumn, idIndex](const QList<QVariantList>& rows) {
        QList<qint64> ids;
        ids.reserve(rows.size());
        for (const QVariantList& row : rows)
            if (const auto id = toId(row.value(idIndex)))
                ids.append(*id);
        return std::optional<SqlStatement>(pruneStatement(table, ids, scope, idColumn));
    };
    c.writeList(std::move(write));
}

void DbManagerBase::readRows(SqlConnection& c, const SqlStatement& statement, const QString& logName,
                             std::function<void(const QList<QVariantMap>&)> onRows, std::function<void()> onFailed)
{
    c.execute(
        statement, this, [onRows = std::move(onRows)](const SqlResult& r) { onRows(r.rows); },
        [logName, onFailed = std::move(onFailed)](const SqlError& e) {
            LogManager::log(logName + QStringLiteral(": ") + LogManager::shorten(e.text));
            // An empty onFailed is allowed and means the failure is only logged.
            if (onFailed)
                onFailed();
        });
}

void DbManagerBase::readCount(SqlConnection& c, const SqlStatement& statement, const QString& type, const QString& column,
                              const QString& logName, OnError onError)
{
    readRows(
        c, statement, logName,
        [this, type, column](const QList<QVariantMap>& rows) {
            // No row, or a value that is not a number, counts as 0. A failed read raises null
            // instead, or nothing under LogOnly, so a listener can tell it from a count of 0.
            raise(type, rows.isEmpty() ? 0 : rows.first().value(column).toInt());
        },
        nullOnError(type, onError));
}
