/*
 * Sends routine care's reads, saves and deletes to the server and brings the replies into the
 * cache and the model. A command runs in two halves: execute() builds the form fields and calls
 * send(), and onAPIResult() later hands the reply to a helper of the base class, with callbacks
 * that write and read through RoutineCareDBManager. Values such as the child and date asked for
 * are held in members between the halves, because the user can choose something else while the
 * reply is on its way. The commands share the model's routines and notes, optional lists in which
 * unset is not the same as empty.
 */
#include "routinecare/RoutineCareCommands.h"

#include "classes/TeacherModel.h"
#include "core/config/MyConstants.h"
#include "core/net/ReplyFields.h"
#include "framework/Injector.h"
#include "inbox/InboxType.h"
#include "routinecare/RoutineCareDBManager.h"
#include "routinecare/RoutineCareModel.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {
// The reply keys that hold the records: the three reads look under LIST, the save under INFO.
const QString LIST = QStringLiteral("routineCareList");
const QString INFO = QStringLiteral("routineCareInfo");

}  // namespace

// ---- RoutineCareRequest

RoutineCareRequest::RoutineCareRequest(const RoutineCareEvent& asked, Injector& injector, QString logName, QString doneType,
                                       QString failedType, bool failureText)
    : CareRequest(asked, injector, InboxType::ROUTINE_CARE, std::move(logName), std::move(doneType), std::move(failedType),
                  failureText)
{
}

// ---- GetRoutineCare

GetRoutineCare::GetRoutineCare(const RoutineCareEvent& asked, Injector& injector)
    : RoutineCareRequest(asked, injector, QStringLiteral("getRoutineCare"), RoutineCareEvent::GET_LIST_COMPLETE,
                         RoutineCareEvent::GET_LIST_FAILED)
{
}

void GetRoutineCare::execute()
{
    const QList<int> ids = model_.recipientIds();
    // With no child chosen, value(0) yields 0 and the request goes out with childId 0. Child and
    // date are kept because the cache read and endVars() need the values sent, whatever the model
    // has selected by then.
    childId_ = ids.value(0);
    date_ = CareTable::dayText(model_.currentSelectedDate);
    FormFields f;
    f.set(QStringLiteral("action"), QStringLiteral("getRoutineCare"))
        .set(QStringLiteral("childId"), childId_)
        .set(QStringLiteral("date"), date_);
    send(f, true);
}

void GetRoutineCare::onAPIResult(const QJsonObject& reply)
{
    // An empty day empties the list shown; the cache stays as it was.
    const int classId = selectedClassId(injector());
    // The class is looked up once and captured by value, so saving and reading back use the same
    // one. saveSummary has to come before getSummary, which finds a record only once its row is in
    // the cache.
    takeList(reply, {LIST, WhenEmpty::Clear, classId, &model_.routines, &RoutineCareDBManager::saveSummary,
                     [this, classId](const QList<int>& ids, Rows done) {
                         RoutineCareDBManager::getSummary(childId_, classId, date_, ids, this, done);
                     }});
}

QVariantMap GetRoutineCare::endVars() const { return {{QStringLiteral("date"), date_}, {QStringLiteral("childId"), childId_}}; }

// ---- GetRoutineCareNotes

GetRoutineCareNotes::GetRoutineCareNotes(const RoutineCareEvent& asked, Injector& injector)
    : RoutineCareRequest(asked, injector, QStringLiteral("getRoutineCareNotes"), RoutineCareEvent::GET_LIST_COMPLETE,
                         RoutineCareEvent::GET_LIST_FAILED)
{
}

void GetRoutineCareNotes::execute()
{
    // Kept for the reply: an empty one names no child, and getNotes must still know whose cached
    // notes to read.
    childIds_ = model_.recipientIds();
    FormFields f;
    f.set(QStringLiteral("action"), QStringLiteral("getRoutineCareNotes"))
        .set(QStringLiteral("date"), CareTable::dayText(model_.currentSelectedDate))
        .set(QStringLiteral("childId"), CareTable::idArray(childIds_));
    send(f, true);
}

void GetRoutineCareNotes::onAPIResult(const QJsonObject& reply)
{
    // The reply's ids are ignored and getNotes gets an empty id list, which means no narrowing by
    // id; that is how notes already cached still show after an empty reply. The query sorts by
    // time of day, so the last callback puts the list into its final order.
    takeList(reply, {LIST, WhenEmpty::ReadCache, selectedClassId(injector()), &model_.notes, &RoutineCareDBManager::saveSummary,
                     [this](const QList<int>&, Rows done) { RoutineCareDBManager::getNotes(childIds_, {}, this, done); },
                     [this] {
                         if (model_.notes)
                             RoutineCareModel::sortNotes(*model_.notes);
                     }});
}

// ---- GetRoutineCareClassNotes

GetRoutineCareClassNotes::GetRoutineCareClassNotes(const RoutineCareEvent& asked, Injector& injector)
    : RoutineCareRequest(asked, injector, QStringLiteral("getRoutineClassNotes"), RoutineCareEvent::GET_CLASS_NOTES_SUCCESS,
                         RoutineCareEvent::GET_CLASS_NOTES_FAILED, false)
{
}

void GetRoutineCareClassNotes::execute()
{
    // Held so that the unread marks are read for the class asked about, even if another class is
    // selected before the reply arrives.
    classId_ = selectedClassId(injector());
    FormFields f;
    f.set(QStringLiteral("action"), QStringLiteral("getRoutineClassNotes"))
        .set(QStringLiteral("date"), RoutineCareDBManager::today())
        .set(QStringLiteral("classId"), classId_);
    send(f, true);
}

void GetRoutineCareClassNotes::onAPIResult(const QJsonObject& reply)
{
    takeList(reply, {LIST, WhenEmpty::Keep, classId_, &model_.unreadNotes, &RoutineCareDBManager::saveSummary,
                     [this](const QList<int>& ids, Rows done) {
                         RoutineCareDBManager::getUnreadClassNotes(classId_, ids, this, done);
                     }});
}

// ---- SubmitRoutineCare

SubmitRoutineCare::SubmitRoutineCare(const RoutineCareEvent& asked, Injector& injector)
    : RoutineCareRequest(asked, injector, QStringLiteral("addRoutine"), RoutineCareEvent::SUBMIT_ROUTINE_COMPLETE,
                         RoutineCareEvent::SUBMIT_ROUTINE_FAILED)
{
    changesData = true;
}

// Uses nothing of the command's own state. Children 4 and 9 become an array of two objects, one
// with childId 4 and one with childId 9, so a single request covers the whole group.
FormFields SubmitRoutineCare::fields(const Routine& r, const QList<int>& childIds, int teacherId)
{
    QJsonArray children;
    for (int id : childIds)
        children.append(QJsonObject{{QStringLiteral("childId"), id}});
    // An unset field goes as an empty text: every field is sent every time.
    const auto text = [](const QString& t) { return t.isNull() ? QString(QLatin1String("")) : t; };
    FormFields f;
    f.set(QStringLiteral("action"), QStringLiteral("addRoutine"))
        .set(QStringLiteral("childId"), children)
        .set(QStringLiteral("teacherId"), teacherId)
        .set(QStringLiteral("type"), text(r.type))
        .set(QStringLiteral("menu"), text(r.menu))
        .set(QStringLiteral("meals"), text(r.meals))
        .set(QStringLiteral("consumption"), text(r.consumption))
        .set(QStringLiteral("time"), text(r.time))
        .set(QStringLiteral("timeTo"), text(r.timeTo))
        .set(QStringLiteral("remarks"), text(r.remarks))
        .set(QStringLiteral("imageId"), r.imageId);
    return f;
}

void SubmitRoutineCare::execute()
{
    // The uses of asked_.record below rely on takeJob returning false when it is told that there
    // is no record.
    if (!takeJob(asked_.record.has_value()))
        return;
    // Remembered so that the type submitted, not the type in the server's records, decides whether
    // the reply goes into the notes.
    type_ = asked_.record->type;
    const TeacherPtr teacher = injector().get<TeacherModel>().teacher;
    send(fields(*asked_.record, jobChildren_, teacher ? teacher->id : 0), false);
}

void SubmitRoutineCare::onAPIResult(const QJsonObject& reply)
{
    const std::optional<QList<Routine>> saved = acceptedList(reply, INFO);
    if (!saved)
        return;
    // An accepted reply with an empty list has to stop here, since info.first() below needs at
    // least one record.
    if (saved->isEmpty()) {
        malformed(QStringLiteral("routineCareInfo holds no record"));
        return;
    }
    // The reply's records as they came, however many: a shorter reply is taken as it is.
    const QList<Routine> info = *saved;
    const QList<int> ids = idsOf(info);
    // One record stands for the whole save: the first record's content with the ids of all. If the
    // reply holds ids 11, 12 and 13, grouped shows record 11 and carries all three ids, so a later
    // delete can name every row.
    Routine grouped = info.first();
    grouped.routineIds = ids;
    // The callbacks capture info and ids by value, so they stay valid even if they run after this
    // method has returned.
    storeSaved({[info] {
                    for (const Routine& r : info)
                        RoutineCareDBManager::saveNewRoutine(r);
                },
                [this, info, ids] {
                    // A note goes into the notes of every child.
                    if (type_ != MyConstants::NOTES)
                        return;
                    if (!model_.notes)
                        model_.notes = QList<Routine>();
                    // Copied, not referenced, because each note is given the ids of the whole
                    // save; deleting the note from one child's list then covers the other
                    // children's rows too.
                    for (Routine r : info) {
                        r.routineIds = ids;
                        model_.notes->append(r);
                    }
                    RoutineCareModel::sortNotes(*model_.notes);
                },
                ids, grouped, &model_.routines, &model_.notes,
                [this](int child, const QList<int>& dayIds, Rows done) {
                    // Uses the job's class, not the one selected now, so the unread flag comes
                    // from the inbox rows of the class the record was made for.
                    RoutineCareDBManager::getSummary(child, jobClass_, RoutineCareDBManager::today(), dayIds, this, done);
                }});
}

// ---- DeleteRoutineCare

DeleteRoutineCare::DeleteRoutineCare(const RoutineCareEvent& asked, Injector& injector)
    : RoutineCareRequest(asked, injector, QStringLiteral("deleteRoutine"), RoutineCareEvent::DELETE_ROUTINE_COMPLETE,
                         RoutineCareEvent::DELETE_ROUTINE_FAILED)
{
    changesData = true;
}

void DeleteRoutineCare::execute()
{
    // Without a record there are no ids to send, so the request ends as failed before reaching the
    // server. This is also why onAPIResult can use the record unchecked.
    if (!asked_.record) {
        onAPIFailed(true, QString());
        return;
    }
    QStringList ids;
    for (int id : asked_.record->idsToDelete())
        ids << QString::number(id);
    FormFields f;
    f.set(QStringLiteral("action"), QStringLiteral("deleteRoutine")).set(QStringLiteral("routineId"), ids.join(QLatin1Char(',')));
    send(f, true);
}

void DeleteRoutineCare::onAPIResult(const QJsonObject& reply)
{
    if (!accepted(reply))
        return;
    const Routine record = *asked_.record;
    // Both lists are copied before the delete changes them. Copying the optionals keeps an unset
    // list unset when it is put back, and QList shares its data until one side is modified, so the
    // copies are cheap.
    const std::optional<QList<Routine>> routinesBefore = model_.routines;
    const std::optional<QList<Routine>> notesBefore = model_.notes;
    // Cached rows and model lists change in the same callback. Undoing the database work would not
    // bring back the lists in memory, so the last callback restores them from the copies.
    store({selectedClassId(injector()),
           [this, record] {
               for (int id : record.idsToDelete())
                   RoutineCareDBManager::deleteRoutineItem(id);
               model_.deleteRoutineItem(record);
           },
           {},
           [this, routinesBefore, notesBefore] {
               model_.routines = routinesBefore;
               model_.notes = notesBefore;
           }});
}
