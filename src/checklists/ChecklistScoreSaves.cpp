/*
 * Tracks score saves in two places: an in-memory hash of those running now, and rows of a local
 * table that outlast the run. begin and end bracket a save in the hash, while keep writes its row
 * and hands back the key that drop needs to delete it. Once fresh class data are there, resume
 * reads the rows through kept and settles each against what the server holds. The database calls
 * answer through callbacks, and the module name in each row keeps one module's scores apart from
 * another's.
 */
#include "checklists/ChecklistScoreSaves.h"

#include "core/database/DBConnection.h"
#include "core/util/LogManager.h"

#include <QPointer>

// Mixes the same six fields that the defaulted operator== compares, so equal slots hash alike. A
// field hashed here but left out of the comparison would break lookups.
size_t qHash(const ScoreSlot& s, size_t seed)
{
    return qHashMulti(seed, s.classId, s.checklistId, s.childId, s.itemKind, s.itemId, s.mode);
}

std::optional<int> ChecklistScoreSaves::underWay(const ScoreSlot& slot) const
{
    const auto it = underWay_.constFind(slot);
    return it == underWay_.cend() ? std::nullopt : std::optional<int>(*it);
}

bool ChecklistScoreSaves::begin(const ScoreSlot& slot, int score)
{
    // insert would overwrite the running save's score, so the slot is tested first. With a 2 under
    // way, begin with a 3 returns false and underWay still gives 2.
    if (underWay_.contains(slot))
        return false;
    underWay_.insert(slot, score);
    return true;
}

// Until this runs, begin refuses the slot and resume passes over its kept row. A slot that is not
// in the hash is ignored.
void ChecklistScoreSaves::end(const ScoreSlot& slot) { underWay_.remove(slot); }

void ChecklistScoreSaves::keep(const ScoreJob& job, QObject* context, std::function<void(qint64)> done)
{
    // job_key is not among the columns written: the database assigns it, and it comes back as
    // lastInsertId.
    SqlStatement st(QStringLiteral(
        "INSERT OR REPLACE INTO checklist_score_job (module, teacher_id, class_id, checklist_id, child_id, item_kind, item_id, "
        "mode, score) VALUES (@module, @teacher, @class, @checklist, @child, @kind, @item, @mode, @score)"));
    st.bind(QStringLiteral("module"), module_)
        .bind(QStringLiteral("teacher"), job.teacherId)
        .bind(QStringLiteral("class"), job.slot.classId)
        .bind(QStringLiteral("checklist"), job.slot.checklistId)
        .bind(QStringLiteral("child"), job.slot.childId)
        .bind(QStringLiteral("kind"), job.slot.itemKind)
        .bind(QStringLiteral("item"), job.slot.itemId)
        .bind(QStringLiteral("mode"), job.slot.mode)
        .bind(QStringLiteral("score"), job.score);
    // A copy for the error callback, which then does not need this object when it runs.
    const QString module = module_;
    DBConnection::conn().execute(
        st, context, [done](const SqlResult& r) { done(r.lastInsertId.toLongLong()); },
        [done, module](const SqlError& e) {
            LogManager::log(module + QStringLiteral(": the score could not be kept: ") + e.text);
            done(0);
        });
}

void ChecklistScoreSaves::drop(qint64 key, QObject* context)
{
    // keep reports 0 when no row was written, so there is nothing to delete for such a key.
    if (key <= 0)
        return;
    DBConnection::conn().execute(
        SqlStatement(QStringLiteral("DELETE FROM checklist_score_job WHERE job_key = @key")).bind(QStringLiteral("key"), key),
        context, {}, [module = module_](const SqlError& e) {
            LogManager::log(module + QStringLiteral(": a kept score could not be dropped: ") + e.text);
        });
}

void ChecklistScoreSaves::kept(int teacherId, int classId, int checklistId, QObject* context,
                               std::function<void(const QList<ScoreJob>&)> done)
{
    SqlStatement st(QStringLiteral(
        "SELECT job_key, teacher_id, class_id, checklist_id, child_id, item_kind, item_id, mode, score FROM checklist_score_job "
        "WHERE module = @module AND teacher_id = @teacher AND class_id = @class AND checklist_id = @checklist ORDER BY job_key"));
    st.bind(QStringLiteral("module"), module_)
        .bind(QStringLiteral("teacher"), teacherId)
        .bind(QStringLiteral("class"), classId)
        .bind(QStringLiteral("checklist"), checklistId);
    DBConnection::conn().execute(
        st, context,
        [done](const SqlResult& r) {
            QList<ScoreJob> jobs;
            for (const QVariantMap& row : r.rows) {
                ScoreJob j;
                j.key = row.value(QStringLiteral("job_key")).toLongLong();
                j.teacherId = row.value(QStringLiteral("teacher_id")).toInt();
                // The braces fill ScoreSlot in the order of its declaration. All six are ints, so
                // a swapped pair would still compile.
                j.slot = {row.value(QStringLiteral("class_id")).toInt(), row.value(QStringLiteral("checklist_id")).toInt(),
                          row.value(QStringLiteral("child_id")).toInt(), row.value(QStringLiteral("item_kind")).toInt(),
                          row.value(QStringLiteral("item_id")).toInt(),  row.value(QStringLiteral("mode")).toInt()};
                j.score = row.value(QStringLiteral("score")).toInt();
                jobs << j;
            }
            done(jobs);
        },
        [done, module = module_](const SqlError& e) {
            // Kept for the next class data: nothing is sent on a guess.
            LogManager::log(module + QStringLiteral(": the kept scores could not be read: ") + e.text);
            done({});
        });
}

void ChecklistScoreSaves::resume(int teacherId, int classId, int checklistId, QObject* context,
                                 std::function<int(const ScoreSlot&)> held, std::function<void(const ScoreJob&)> resend)
{
    QPointer<QObject> ctx(context);
    kept(teacherId, classId, checklistId, context, [this, ctx, held, resend](const QList<ScoreJob>& jobs) {
        for (const ScoreJob& j : jobs) {
            // Tested when the rows arrive, not when resume was called, so a save begun in between
            // is passed over too.
            if (underWay_.contains(j.slot))
                continue;  // this run's own save: its answer decides
            // A kept 3 is dropped when the server's latest is 3, and sent again when that is 1, or
            // 0 for no score.
            if (held(j.slot) == j.score)
                drop(j.key, ctx);  // the server has it
            else
                resend(j);
        }
    });
}
