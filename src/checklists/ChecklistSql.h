#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <functional>

struct SqlStatement;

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
// One read: `done(true, rows)`, or `done(false, {})` after logging "<manager>.<read>: <error>".
void read(const QString& manager, const QString& name, const SqlStatement& statement, QObject* context,
          std::function<void(bool ok, const QList<QVariantMap>& rows)> done);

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
