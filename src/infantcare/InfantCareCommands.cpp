#include "infantcare/InfantCareCommands.h"

#include "core/config/MyConstants.h"
#include "core/net/ReplyFields.h"
#include "framework/Injector.h"
#include "inbox/InboxType.h"

#include <QJsonDocument>

namespace {
const QString LIST = QStringLiteral("infantCareList");
const QString INFO = QStringLiteral("infantCareInfo");

QList<int> intIds(const QVariant& v)
{
    QList<int> out;
    for (const QVariant& id : v.toList())
        if (id.toInt() > 0)
            out << id.toInt();
    return out;
}
}  // namespace

// ---- InfantCareRequest

InfantCareRequest::InfantCareRequest(const InfantCareEvent& asked, Injector& injector, QString logName,
                                     QString doneType, QString failedType, bool failureText)
    : CareRequest(asked, injector, InboxType::INFANT_CARE, std::move(logName), std::move(doneType), std::move(failedType),
                  failureText)
{
}

QString InfantCareRequest::shownDay() const
{
    const QDate d = model_.currentSelectedDate.value_or(QDate());
    return d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd")) : InfantCareDBManager::today();
}

// ---- GetInfantCare

GetInfantCare::GetInfantCare(const InfantCareEvent& asked, Injector& injector)
    : InfantCareRequest(asked, injector, QStringLiteral("getinfantcare"), InfantCareEvent::GET_INFANT_CARE_SUCCESS,
                        InfantCareEvent::GET_INFANT_CARE_FAILED)
{
}

void GetInfantCare::execute()
{
    childId_ = model_.recipientIds().value(0);
    date_ = shownDay();
    FormFields f;
    f.set(QStringLiteral("action"), QStringLiteral("getinfantcare"))
        .set(QStringLiteral("date"), date_)
        .set(QStringLiteral("childId"), childId_);
    send(f, true);
}

void GetInfantCare::onAPIResult(const QJsonObject& reply)
{
    const std::optional<QList<InfantCare>> list = acceptedList(reply, LIST);
    if (!list)
        return;
    if (list->isEmpty()) {
        loaded();
        return;
    }
    const std::optional<QList<InfantCare>> before = model_.infantCares;
    const int classId = selectedClassId(injector());
    const QList<int> ids = idsOf(*list);
    store({classId, [list] { InfantCareDBManager::saveSummary(*list); },
           [this, classId, ids](std::function<void(bool)> done) {
               InfantCareDBManager::getSummary(childId_, classId, date_, ids, this, into(model_.infantCares, done));
           },
           [this, before] { model_.infantCares = before; }});
}

// ---- GetInfantCareNotes

GetInfantCareNotes::GetInfantCareNotes(const InfantCareEvent& asked, Injector& injector)
    : InfantCareRequest(asked, injector, QStringLiteral("getInfantCareNotes"), InfantCareEvent::GET_INFANT_CARE_SUCCESS,
                        InfantCareEvent::GET_INFANT_CARE_FAILED)
{
}

QJsonArray GetInfantCareNotes::childIdArray(const QList<int>& ids)
{
    QJsonArray out;
    for (int id : ids)
        out.append(id);
    return out;
}

void GetInfantCareNotes::execute()
{
    childIds_ = model_.recipientIds();
    date_ = shownDay();
    FormFields f;
    f.set(QStringLiteral("action"), QStringLiteral("getInfantCareNotes"))
        .set(QStringLiteral("date"), date_)
        .set(QStringLiteral("childId"), childIdArray(childIds_));
    send(f, true);
}

void GetInfantCareNotes::onAPIResult(const QJsonObject& reply)
{
    const std::optional<QList<InfantCare>> list = acceptedList(reply, LIST);
    if (!list)
        return;
    const std::optional<QList<InfantCare>> before = model_.notes;
    store({selectedClassId(injector()),
           [list] {
               if (!list->isEmpty())
                   InfantCareDBManager::saveSummary(*list);
           },
           [this](std::function<void(bool)> done) {
               InfantCareDBManager::getNotesSummary(childIds_, date_, {}, this,
                                                    into(model_.notes,
                                                         [this, done](bool ok) {
                                                             if (ok)
                                                                 model_.parseInfantHomeInfo();
                                                             done(ok);
                                                         },
                                                         false));
           },
           [this, before] { model_.notes = before; }});
}

// ---- GetInfantCareClassNotes

GetInfantCareClassNotes::GetInfantCareClassNotes(const InfantCareEvent& asked, Injector& injector)
    : InfantCareRequest(asked, injector, QStringLiteral("getClassNotes"), InfantCareEvent::GET_CLASS_NOTES_SUCCESS,
                        InfantCareEvent::GET_CLASS_NOTES_FAILED, false)
{
}

void GetInfantCareClassNotes::execute()
{
    classId_ = selectedClassId(injector());
    FormFields f;
    f.set(QStringLiteral("action"), QStringLiteral("getClassNotes"))
        .set(QStringLiteral("date"), InfantCareDBManager::today())
        .set(QStringLiteral("classId"), classId_);
    send(f, true);
}

void GetInfantCareClassNotes::onAPIResult(const QJsonObject& reply)
{
    const std::optional<QList<InfantCare>> list = acceptedList(reply, LIST);
    if (!list)
        return;
    if (list->isEmpty()) {
        loaded();
        return;
    }
    const std::optional<QList<InfantCare>> before = model_.unreadNotes;
    store({classId_, [list] { InfantCareDBManager::saveSummary(*list); },
           [this](std::function<void(bool)> done) {
               InfantCareDBManager::getUnreadClassNotes(classId_, this, into(model_.unreadNotes, done));
           },
           [this, before] { model_.unreadNotes = before; }});
}

// ---- SubmitInfantCare

SubmitInfantCare::SubmitInfantCare(const InfantCareEvent& asked, Injector& injector)
    : InfantCareRequest(asked, injector, QStringLiteral("addinfantcare"), InfantCareEvent::PROCESS_SUBMIT_SUCCESS,
                        InfantCareEvent::PROCESS_SUBMIT_FAILED)
{
    changesData = true;
}

FormFields SubmitInfantCare::fields(const InfantCare& record, const QList<int>& childIds)
{
    FormFields f;
    f.set(QStringLiteral("action"), QStringLiteral("addinfantcare"))
        .set(QStringLiteral("data"), record.toData())
        .set(QStringLiteral("childId"), GetInfantCareNotes::childIdArray(childIds));
    return f;
}

void SubmitInfantCare::execute()
{
    // The children and class of the job: a pick made since never changes them.
    childIds_ = intIds(asked_.searchVars.value(QStringLiteral("childIds")));
    classId_ = asked_.searchVars.value(QStringLiteral("classId")).toInt();
    if (!asked_.infantCare || childIds_.isEmpty()) {
        onAPIFailed(true, QString());
        return;
    }
    send(fields(*asked_.infantCare, childIds_), false);
}

void SubmitInfantCare::onAPIResult(const QJsonObject& reply)
{
    if (!accepted(reply))
        return;
    const std::optional<QJsonObject> info = ReplyFields::object(reply, INFO);
    const InfantCare saved = info ? InfantCare::parseJSON(*info) : InfantCare();
    if (saved.id <= 0) {
        malformed(QStringLiteral("infantCareInfo holds no record"));
        return;
    }
    const bool shown = model_.recipientIds() == childIds_ && selectedClassId(injector()) == classId_;
    const bool one = childIds_.size() == 1;
    const QString category = asked_.infantCare->category;
    const std::optional<QList<InfantCare>> caresBefore = model_.infantCares;
    const std::optional<QList<InfantCare>> notesBefore = model_.notes;

    std::function<void(std::function<void(bool)>)> readBack;
    if (shown && one) {
        QList<int> dayIds = idsOf(model_.infantCares.value_or(QList<InfantCare>()));
        dayIds << saved.id;
        const int child = childIds_.first();
        readBack = [this, dayIds, child](std::function<void(bool)> done) {
            InfantCareDBManager::getSummary(child, classId_, InfantCareDBManager::today(), dayIds, this,
                                            into(model_.infantCares, done));
        };
    }
    store({classId_,
           [this, saved, shown, one, category] {
               InfantCareDBManager::saveNewInfantCare(saved);
               if (!shown)
                   return;
               // The next notes view loads them anew.
               if (category == MyConstants::NOTES_INFANT)
                   model_.notes.reset();
               if (!one) {
                   if (!model_.infantCares)
                       model_.infantCares = QList<InfantCare>();
                   model_.infantCares->append(saved);
                   CareRecipients::sortByTime(*model_.infantCares);
               }
           },
           readBack,
           [this, caresBefore, notesBefore] {
               model_.infantCares = caresBefore;
               model_.notes = notesBefore;
           }});
}

// ---- DeleteInfantCare

DeleteInfantCare::DeleteInfantCare(const InfantCareEvent& asked, Injector& injector)
    : InfantCareRequest(asked, injector, QStringLiteral("deleteinfantcare"), InfantCareEvent::PROCESS_DELETE_SUCCESS,
                        InfantCareEvent::PROCESS_DELETE_FAILED)
{
    changesData = true;
}

void DeleteInfantCare::execute()
{
    if (!asked_.infantCare || asked_.infantCare->id <= 0) {
        onAPIFailed(true, QString());
        return;
    }
    FormFields f;
    f.set(QStringLiteral("action"), QStringLiteral("deleteinfantcare"))
        .set(QStringLiteral("infantcareid"), asked_.infantCare->id);
    send(f, true);
}

void DeleteInfantCare::onAPIResult(const QJsonObject& reply)
{
    if (!accepted(reply))
        return;
    const InfantCare record = *asked_.infantCare;
    const std::optional<QList<InfantCare>> before = model_.infantCares;
    store({selectedClassId(injector()),
           [this, record] {
               InfantCareDBManager::deleteInfantCareItem(record.id);
               model_.deleteInfantCareItem(record);
           },
           {},
           [this, before] { model_.infantCares = before; }});
}
