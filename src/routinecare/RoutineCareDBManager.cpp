/*
 * Keeps routine-care records in the local cache and reads them back by child, class and day. The
 * writes go through the column declaration in table(), while the reads build their own SQL, bind
 * the values and pass the answer to the caller's callback. An id list narrows a read, but an empty
 * one has two meanings: getSummary then finds nothing, whereas the two notes reads drop the
 * filter. Caller order matters, as a read sees what earlier writes have left in the table.
 */
#include "routinecare/RoutineCareDBManager.h"

#include "core/database/DBConnection.h"
#include "core/util/LogManager.h"
#include "inbox/InboxType.h"
#include "modules/CareRequest.h"

namespace {
const QString TABLE = QStringLiteral("routine_care");

// The left join keeps a record that has no inbox row for the class; its is_new is then NULL. Each
// statement built on this text must bind @src and @class as well as its own values.
QString joinedSelect()
{
    return QStringLiteral(
        "SELECT r.*, i.is_new AS is_new FROM routine_care r LEFT JOIN inbox i ON i.src_id = r.id AND i.src = @src "
        "AND i.class_id = @class");
}
}  // namespace

QString RoutineCareDBManager::today() { return CareTable::today(); }

const RecordTable<Routine>& RoutineCareDBManager::table()
{
    using C = RecordColumn<Routine>;
    // Built once, on the first call, and shared from then on. Routine's routineIds, imageId and
    // imageFile have no column here, so a grouped record's id list is not kept in the cache.
    static const RecordTable<Routine> t = [] {
        RecordTable<Routine> d;
        d.table = TABLE;
        // Every text column goes through this helper, so all share one stored form, the one
        // Routine::fromRow undoes. A new text column should use it too.
        const auto text = [](const char* name, QString Routine::*field) {
            return C::optionalText(QLatin1String(name), field, Apostrophes::Doubled);
        };
        d.columns = {C::number(QStringLiteral("id"), &Routine::id),
                     C::number(QStringLiteral("child_id"), &Routine::childId),
                     C::number(QStringLiteral("user_id"), &Routine::userId),
                     text("users_name", &Routine::usersName),
                     text("type", &Routine::type),
                     text("menu", &Routine::menu),
                     text("meals", &Routine::meals),
                     text("consumption", &Routine::consumption),
                     text("time", &Routine::time),
                     text("timeTo", &Routine::timeTo),
                     text("remarks", &Routine::remarks),
                     text("thumbUrl", &Routine::thumbUrl),
                     text("imageUrl", &Routine::imageUrl),
                     text("created_date", &Routine::createdDate),
                     text("last_updated", &Routine::lastUpdated)};
        d.logName = QStringLiteral("RoutineCareDBManager");
        return d;
    }();
    return t;
}

void RoutineCareDBManager::saveSummary(const QList<Routine>& list) { CareTable::saveAll(table(), list); }

// The save command calls this once for each new record; saveSummary would instead drop the rows
// missing from its list.
void RoutineCareDBManager::saveNewRoutine(const Routine& routine) { CareTable::saveRecord(table(), routine); }

void RoutineCareDBManager::deleteRoutineItem(int id) { table().deleteRows({id}); }

void RoutineCareDBManager::getSummary(int childId, int classId, const QString& date, const QList<int>& ids, QObject* context,
                                      Rows done)
{
    const QList<qint64> list = CareTable::positiveIds(ids);
    if (list.isEmpty()) {
        // Nothing to read; still an answer after the statements before it, in order.
        CareTable::readNothing<Routine>(context, done);
        return;
    }
    // The ids are joined into the text as whole numbers, the other values are bound. A listed id
    // still has to match child and day: if 12 is this child's and 15 another's, only 12 comes
    // back.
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
    // The table has no class column, so the class is picked through the joined inbox row.
    // Requiring is_new = 1 also drops records without such a row, because NULL does not equal 1.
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
    // Children are required here, unlike ids: with none left there is nobody to read for, and the
    // callback gets its answer through readNothing.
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
    // Times are compared as text, which matches clock order for the zero-padded form the notes
    // form writes: 09:05:00 sorts below 15:00:00.
    text += QStringLiteral(" ORDER BY time DESC");
    SqlStatement s(text, {{QStringLiteral("type"), QStringLiteral("notes")}, {QStringLiteral("date"), today()}});
    CareTable::read<Routine>(s, QStringLiteral("RoutineCareDBManager.onGetNotesError: "), context, done);
}
