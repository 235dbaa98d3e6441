#pragma once

#include "checklists/ChecklistComment.h"
#include "core/database/SqlConnection.h"

#include <QList>
#include <QPair>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <functional>

// SQL pieces of the checklist tables, and the statements both checklist caches issue on the
// cache connection.
namespace ChecklistSql {
// "DELETE FROM table WHERE column NOT IN (1,2,...)" from int ids only; with no ids the plain
// DELETE of every row (NOT IN an empty list is true for every row).
QString deleteNotIn(const QString& table, const QString& column, const QList<int>& ids);
// The ids as a decimal list "1,2,3" (ints only, never reply text).
QString idText(const QList<int>& ids);

// A statement whose outcome nobody waits for (a failed write is not reported).
void run(const QString& sql, QObject* context);
// Rows written by one job on the worker (the values made here are owned by the job); no rows
// writes nothing.
void writeRows(const QString& insert, QList<QVariantList> rows, QObject* context);
// Keeps only the rows of these comments in the module's comment table (whatever their class
// and checklist; none deletes every row), then writes each under the class and checklist.
void saveComments(const QString& table, const QList<ChecklistComment>& comments, int classId, int checklistId, QObject* context);

// One read: `done(true, rows)`, or `done(false, {})` after logging "<manager>.<read>: <error>".
void read(const QString& manager, const QString& name, const SqlStatement& statement, QObject* context,
          std::function<void(bool ok, const QList<QVariantMap>& rows)> done);

// Reads issued together: `done(true, rows of each, in order)` after the last, or
// `done(false, {})` once when any failed (each failure logged as `read` logs it).
using Reads = QList<QPair<QString, SqlStatement>>;
void readAll(const QString& manager, const Reads& reads, QObject* context,
             std::function<void(bool ok, const QList<QList<QVariantMap>>& rows)> done);

// The answers of reads issued together: `done` once, after the last, false when any failed.
struct Joined {
    int left = 0;
    bool ok = true;
    std::function<void(bool)> done;
    void arrive(bool good)
    {
        ok = ok && good;
        if (--left == 0 && done)
            std::exchange(done, {})(ok);
    }
};
}  // namespace ChecklistSql
