#include "routinecare/RoutineCareDBManager.h"

#include "core/database/DBConnection.h"
#include "core/util/LogManager.h"
#include "inbox/InboxType.h"
#include "modules/CareRequest.h"

namespace {
const QString TABLE = QStringLiteral("routine_care");

QString joinedSelect()
{
    return QStringLiteral(
        "SELECT r.*, i.is_new AS is_new FROM routine_care r LEFT JOIN inbox i ON i.src_id = r.id AND i.src = @src "
        "AND i.class_id = @class");
}
}  // namespace

QString RoutineCareDBManager::today() { return CareTable::today(); }

void RoutineCareDBManager::saveSummary(const QList<Routine>& list)
{
    QList<qint64> ids;
    for (const Routine& r : list)
        if (r.id > 0)
            ids << r.id;
    deleteRowsNotIn(conn(), TABLE, ids);
    for (const Routine& r : list)
        saveNewRoutine(r);
}

void RoutineCareDBManager::saveNewRoutine(const Routine& routine)
{
    if (routine.id > 0)
        insertOrReplace(conn(), TABLE, routine.toRow());
}

void RoutineCareDBManager::deleteRoutineItem(int id)
{
    conn().execute(SqlStatement(QStringLiteral("DELETE FROM routine_care WHERE id = @id"), {{QStringLiteral("id"), id}}));
}

void RoutineCareDBManager::getSummary(int childId, int classId, const QString& date, const QList<int>& ids, QObject* context,
                                      Rows done)
{
    const QList<qint64> list = CareTable::positiveIds(ids);
    if (list.isEmpty()) {
        // Nothing to read; still an answer after the statements before it, in order.
        CareTable::readNothing<Routine>(context, done);
        return;
    }
    SqlStatement s(joinedSelect() + QStringLiteral(" WHERE r.child_id = @child AND r.created_date = @date AND r.id IN (") +
                       joinIds(list) + QStringLiteral(") ORDER BY r.time DESC"),
                   {{QStringLiteral("src"), InboxType::ROUTINE_CARE},
                    {QStringLiteral("class"), classId},
                    {QStringLiteral("child"), childId},
                    {QStringLiteral("date"), date}});
    CareTable::read<Routine>(s, QStringLiteral("RoutineCareDBManager.onGetSummaryError:"), context, done);
}

void RoutineCareDBManager::getUnreadClassNotes(int classId, const QList<int>& ids, QObject* context, Rows done)
{
    QString text = joinedSelect() + QStringLiteral(" WHERE r.created_date = @date AND i.is_new = 1");
    const QList<qint64> list = CareTable::positiveIds(ids);
    if (!list.isEmpty())
        text += QStringLiteral(" AND r.id IN (") + joinIds(list) + QLatin1Char(')');
    SqlStatement s(text, {{QStringLiteral("src"), InboxType::ROUTINE_CARE},
                          {QStringLiteral("class"), classId},
                          {QStringLiteral("date"), today()}});
    CareTable::read<Routine>(s, QStringLiteral("RoutineCareDBManager.getUnreadClassNotes: "), context, done);
}

void RoutineCareDBManager::getNotes(const QList<int>& childIds, const QList<int>& ids, QObject* context, Rows done)
{
    const QList<qint64> children = CareTable::positiveIds(childIds);
    if (children.isEmpty()) {
        CareTable::readNothing<Routine>(context, done);
        return;
    }
    QString text = QStringLiteral("SELECT * FROM routine_care WHERE type = @type AND created_date = @date AND child_id IN (") +
                   joinIds(children) + QLatin1Char(')');
    const QList<qint64> list = CareTable::positiveIds(ids);
    if (!list.isEmpty())
        text += QStringLiteral(" AND id IN (") + joinIds(list) + QLatin1Char(')');
    text += QStringLiteral(" ORDER BY time DESC");
    SqlStatement s(text, {{QStringLiteral("type"), QStringLiteral("notes")}, {QStringLiteral("date"), today()}});
    CareTable::read<Routine>(s, QStringLiteral("RoutineCareDBManager.onGetNotesError: "), context, done);
}
