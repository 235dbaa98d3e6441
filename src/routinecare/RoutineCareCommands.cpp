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
const QString LIST = QStringLiteral("routineCareList");
const QString INFO = QStringLiteral("routineCareInfo");

QString dayOf(const RoutineCareModel& model)
{
    const QDate d = model.currentSelectedDate.value_or(QDate());
    return d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd")) : RoutineCareDBManager::today();
}

QVariantList variantIds(const QList<int>& ids)
{
    QVariantList out;
    for (int id : ids)
        out << id;
    return out;
}

QList<int> intIds(const QVariant& v)
{
    QList<int> out;
    for (const QVariant& id : v.toList())
        if (id.toInt() > 0)
            out << id.toInt();
    return out;
}
}  // namespace

// ---- RoutineCareRequest

RoutineCareRequest::RoutineCareRequest(const RoutineCareEvent& asked, Injector& injector, QString logName,
                                       QString doneType, QString failedType, bool failureText)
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
    childId_ = ids.value(0);
    date_ = dayOf(model_);
    FormFields f;
    f.set(QStringLiteral("action"), QStringLiteral("getRoutineCare"))
        .set(QStringLiteral("childId"), childId_)
        .set(QStringLiteral("date"), date_);
    send(f, true);
}

void GetRoutineCare::onAPIResult(const QJsonObject& reply)
{
    const std::optional<QList<Routine>> list = acceptedList(reply, LIST);
    if (!list)
        return;
    const std::optional<QList<Routine>> before = model_.routines;
    if (list->isEmpty()) {
        // An empty day; the cache stays as it was.
        model_.routines.reset();
        loaded();
        return;
    }
    const int classId = selectedClassId(injector());
    const QList<int> ids = idsOf(*list);
    store({classId, [list] { RoutineCareDBManager::saveSummary(*list); },
           [this, classId, ids](std::function<void(bool)> done) {
               RoutineCareDBManager::getSummary(childId_, classId, date_, ids, this, into(model_.routines, done));
           },
           [this, before] { model_.routines = before; }});
}

QVariantMap GetRoutineCare::endVars() const
{
    return {{QStringLiteral("date"), date_}, {QStringLiteral("childId"), childId_}};
}

// ---- GetRoutineCareNotes

GetRoutineCareNotes::GetRoutineCareNotes(const RoutineCareEvent& asked, Injector& injector)
    : RoutineCareRequest(asked, injector, QStringLiteral("getRoutineCareNotes"), RoutineCareEvent::GET_LIST_COMPLETE,
                         RoutineCareEvent::GET_LIST_FAILED)
{
}

void GetRoutineCareNotes::execute()
{
    childIds_ = model_.recipientIds();
    QJsonArray ids;
    for (int id : childIds_)
        ids.append(id);
    FormFields f;
    f.set(QStringLiteral("action"), QStringLiteral("getRoutineCareNotes"))
        .set(QStringLiteral("date"), dayOf(model_))
        .set(QStringLiteral("childId"), ids);
    send(f, true);
}

void GetRoutineCareNotes::onAPIResult(const QJsonObject& reply)
{
    const std::optional<QList<Routine>> list = acceptedList(reply, LIST);
    if (!list)
        return;
    const std::optional<QList<Routine>> before = model_.notes;
    store({selectedClassId(injector()),
           [list] {
               if (!list->isEmpty())
                   RoutineCareDBManager::saveSummary(*list);
           },
           [this](std::function<void(bool)> done) {
               RoutineCareDBManager::getNotes(childIds_, {}, this, into(model_.notes, [this, done](bool ok) {
                                                  if (ok && model_.notes)
                                                      RoutineCareModel::sortNotes(*model_.notes);
                                                  done(ok);
                                              }, false));
           },
           [this, before] { model_.notes = before; }});
}


// ---- GetRoutineCareClassNotes

GetRoutineCareClassNotes::GetRoutineCareClassNotes(const RoutineCareEvent& asked, Injector& injector)
    : RoutineCareRequest(asked, injector, QStringLiteral("getRoutineClassNotes"),
                         RoutineCareEvent::GET_CLASS_NOTES_SUCCESS, RoutineCareEvent::GET_CLASS_NOTES_FAILED, false)
{
}

void GetRoutineCareClassNotes::execute()
{
    classId_ = selectedClassId(injector());
    FormFields f;
    f.set(QStringLiteral("action"), QStringLiteral("getRoutineClassNotes"))
        .set(QStringLiteral("date"), RoutineCareDBManager::today())
        .set(QStringLiteral("classId"), classId_);
    send(f, true);
}

void GetRoutineCareClassNotes::onAPIResult(const QJsonObject& reply)
{
    const std::optional<QList<Routine>> list = acceptedList(reply, LIST);
    if (!list)
        return;
    if (list->isEmpty()) {
        loaded();
        return;
    }
    const std::optional<QList<Routine>> before = model_.unreadNotes;
    const QList<int> ids = idsOf(*list);
    store({classId_, [list] { RoutineCareDBManager::saveSummary(*list); },
           [this, ids](std::function<void(bool)> done) {
               RoutineCareDBManager::getUnreadClassNotes(classId_, ids, this, into(model_.unreadNotes, done));
           },
           [this, before] { model_.unreadNotes = before; }});
}


// ---- SubmitRoutineCare

SubmitRoutineCare::SubmitRoutineCare(const RoutineCareEvent& asked, Injector& injector)
    : RoutineCareRequest(asked, injector, QStringLiteral("addRoutine"), RoutineCareEvent::SUBMIT_ROUTINE_COMPLETE,
                         RoutineCareEvent::SUBMIT_ROUTINE_FAILED)
{
    changesData = true;
}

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
    // The children and class of the job: a pick made since never changes them.
    childIds_ = intIds(asked_.searchVars.value(QStringLiteral("childIds")));
    classId_ = asked_.searchVars.value(QStringLiteral("classId")).toInt();
    if (!asked_.routine || childIds_.isEmpty()) {
        onAPIFailed(true, QString());
        return;
    }
    type_ = asked_.routine->type;
    const TeacherPtr teacher = injector().get<TeacherModel>().teacher;
    send(fields(*asked_.routine, childIds_, teacher ? teacher->id : 0), false);
}

void SubmitRoutineCare::onAPIResult(const QJsonObject& reply)
{
    const std::optional<QList<Routine>> saved = acceptedList(reply, INFO);
    if (!saved)
        return;
    if (saved->isEmpty()) {
        malformed(QStringLiteral("routineCareInfo holds no record"));
        return;
    }
    // The reply's records as they came, however many: a shorter reply is taken as it is.
    const QList<Routine> info = *saved;
    QList<int> ids = idsOf(info);
    // The lists shown take the save only while they still show these children of that class.
    const bool shown = model_.recipientIds() == childIds_ && selectedClassId(injector()) == classId_;
    const std::optional<QList<Routine>> routinesBefore = model_.routines;
    const std::optional<QList<Routine>> notesBefore = model_.notes;
    const bool one = childIds_.size() == 1;

    std::function<void(std::function<void(bool)>)> readBack;
    if (shown && one) {
        QList<int> dayIds = idsOf(model_.routines.value_or(QList<Routine>()));
        dayIds << ids;
        const int child = childIds_.first();
        readBack = [this, dayIds, child](std::function<void(bool)> done) {
            RoutineCareDBManager::getSummary(child, classId_, RoutineCareDBManager::today(), dayIds, this,
                                             into(model_.routines, done));
        };
    }
    store({classId_,
           [this, info, ids, shown, one] {
               for (const Routine& r : info)
                   RoutineCareDBManager::saveNewRoutine(r);
               if (!shown)
                   return;
               if (type_ == MyConstants::NOTES) {
                   if (!model_.notes)
                       model_.notes = QList<Routine>();
                   for (Routine r : info) {
                       r.routineIds = ids;
                       model_.notes->append(r);
                   }
                   RoutineCareModel::sortNotes(*model_.notes);
               }
               if (!one) {
                   Routine grouped = info.first();
                   grouped.routineIds = ids;
                   if (!model_.routines)
                       model_.routines = QList<Routine>();
                   model_.routines->append(grouped);
                   RoutineCareModel::sortByTime(*model_.routines);
               }
           },
           readBack,
           [this, routinesBefore, notesBefore] {
               model_.routines = routinesBefore;
               model_.notes = notesBefore;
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
    if (!asked_.routine) {
        onAPIFailed(true, QString());
        return;
    }
    QStringList ids;
    for (int id : asked_.routine->idsToDelete())
        ids << QString::number(id);
    FormFields f;
    f.set(QStringLiteral("action"), QStringLiteral("deleteRoutine")).set(QStringLiteral("routineId"), ids.join(QLatin1Char(',')));
    send(f, true);
}

void DeleteRoutineCare::onAPIResult(const QJsonObject& reply)
{
    if (!accepted(reply))
        return;
    const Routine record = *asked_.routine;
    const std::optional<QList<Routine>> routinesBefore = model_.routines;
    const std::optional<QList<Routine>> notesBefore = model_.notes;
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

