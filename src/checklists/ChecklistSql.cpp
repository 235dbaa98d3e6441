/*
 * Builds the SQL text that prunes and fills the checklist tables and passes it to the shared
 * DBConnection; reads answer through callbacks. Saving comments issues a delete of the rows whose
 * ids are gone, then one list write of the current ones. Reads issued together share a result list
 * and a Joined counter, kept alive by their callbacks.
 */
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
    // The arg() call with three texts fills every place in one pass, so a "%1" inside a name is
    // not expanded again. Ids 3 and 7 on column id end as "WHERE id NOT IN (3,7)".
    return QStringLiteral("DELETE FROM %1 WHERE %2 NOT IN (%3)").arg(table, column, idText(ids));
}

}  // namespace ChecklistSql

#include "core/database/DBConnection.h"
#include "core/util/LogManager.h"

#include <memory>

namespace ChecklistSql {

void run(const QString& sql, QObject* context) { DBConnection::conn().execute(SqlStatement(sql), context); }

void writeRows(const QString& insert, QList<QVariantList> rows, QObject* context)
{
    if (rows.isEmpty())
        return;
    SqlListWrite w;
    w.insert = insert;
    // The lambda is not mutable, so a call copies the captured rows out and leaves them intact.
    w.makeRows = [rows = std::move(rows)] { return SqlRows{rows, std::nullopt}; };
    DBConnection::conn().writeList(w, context);
}

void saveComments(const QString& table, const QList<ChecklistComment>& comments, int classId, int checklistId, QObject* context)
{
    QList<int> ids;
    QList<QVariantList> rows;
    for (const ChecklistComment& c : comments) {
        ids << c.id;
        // Values bind by position to ?1 to ?7, so this order must match the column list below.
        rows << QVariantList{c.id, checklistId, c.childId, classId, c.owner, c.comment, c.createdDate};
    }
    run(deleteNotIn(table, QStringLiteral("id"), ids), context);
    writeRows(QStringLiteral("INSERT OR REPLACE INTO %1 (id, checklist_id, child_id, class_id, owner, comment, created_date) "
                             "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)")
                  .arg(table),
              rows, context);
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

void readAll(const QString& manager, const Reads& reads, QObject* context,
             std::function<void(bool, const QList<QList<QVariantMap>>&)> done)
{
    // Sized up front so that each answer lands in its own read's slot, whatever the order of
    // arrival.
    auto rows = std::make_shared<QList<QList<QVariantMap>>>(reads.size());
    auto join = std::make_shared<Joined>();
    // Holds the full count before the first read is issued, so an early answer cannot bring it to
    // zero. If the second of three reads fails, the third still has to arrive before done(false,
    // {}) is called.
    join->left = int(reads.size());
    join->done = [rows, done](bool ok) { ok ? done(true, *rows) : done(false, {}); };
    for (qsizetype i = 0; i < reads.size(); ++i)
        read(manager, reads.at(i).first, reads.at(i).second, context, [rows, join, i](bool ok, const QList<QVariantMap>& got) {
            (*rows)[i] = got;
            join->arrive(ok);
        });
}

}  // namespace ChecklistSql
