#include "infantcare/InfantCareCommands.h"

#include "core/config/MyConstants.h"
#include "core/net/ReplyFields.h"
#include "framework/Injector.h"
#include "inbox/InboxType.h"

#include <QJsonDocument>

namespace {
const QString LIST = QStringLiteral("infantCareList");
const QString INFO = QStringLiteral("infantCareInfo");
}  // namespace

// ---- InfantCareRequest

InfantCareRequest::InfantCareRequest(const InfantCareEvent& asked, Injector& injector, QString logName, QString doneType,
                                     QString failedType, bool failureText)
    : CareRequest(asked, injector, InboxType::INFANT_CARE, std::move(logName), std::move(doneType), std::move(failedType),
                  failureText)
{
}

QString InfantCareRequest::shownDay() const { return CareTable::dayText(model_.currentSelectedDate); }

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
    const int classId = selectedClassId(injector());
    takeList(reply, {LIST, WhenEmpty::Keep, classId, &model_.infantCares, &InfantCareDBManager::saveSummary,
                     [this, classId](const QList<int>& ids, Rows done) {
                         InfantCareDBManager::getSummary(childId_, classId, date_, ids, this, done);
                     }});
}

// ---- GetInfantCareNotes

GetInfantCareNotes::GetInfantCareNotes(const InfantCareEvent& asked, Injector& injector)
    : InfantCareRequest(asked, injector, QStringLiteral("getInfantCareNotes"), InfantCareEvent::GET_INFANT_CARE_SUCCESS,
                        InfantCareEvent::GET_INFANT_CARE_FAILED)
{
}

void GetInfantCareNotes::execute()
{
    childIds_ = model_.recipientIds();
    date_ = shownDay();
    FormFields f;
    f.set(QStringLiteral("action"), QStringLiteral("getInfantCareNotes"))
        .set(QStringLiteral("date"), date_)
        .set(QStringLiteral("childId"), CareTable::idArray(childIds_));
    send(f, true);
}

void GetInfantCareNotes::onAPIResult(const QJsonObject& reply)
{
    takeList(reply,
             {LIST, WhenEmpty::ReadCache, selectedClassId(injector()), &model_.notes, &InfantCareDBManager::saveSummary,
              [this](const QList<int>&, Rows done) { InfantCareDBManager::getNotesSummary(childIds_, date_, {}, this, done); },
              [this] { model_.parseInfantHomeInfo(); }});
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
    takeList(reply, {LIST, WhenEmpty::Keep, classId_, &model_.unreadNotes, &InfantCareDBManager::saveSummary,
                     [this](const QList<int>&, Rows done) { InfantCareDBManager::getUnreadClassNotes(classId_, this, done); }});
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
        .set(QStringLiteral("childId"), CareTable::idArray(childIds));
    return f;
}

void SubmitInfantCare::execute()
{
    if (takeJob(asked_.record.has_value()))
        send(fields(*asked_.record, jobChildren_), false);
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
    const bool note = asked_.record->category == MyConstants::NOTES_INFANT;
    storeSaved({[saved] { InfantCareDBManager::saveNewInfantCare(saved); },
                [this, note] {
                    // The next notes view loads them anew.
                    if (note)
                        model_.notes.reset();
                },
                {saved.id},
                saved,
                &model_.infantCares,
                &model_.notes,
                [this](int child, const QList<int>& ids, Rows done) {
                    InfantCareDBManager::getSummary(child, jobClass_, InfantCareDBManager::today(), ids, this, done);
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
    if (!asked_.record || asked_.record->id <= 0) {
        onAPIFailed(true, QString());
        return;
    }
    FormFields f;
    f.set(QStringLiteral("action"), QStringLiteral("deleteinfantcare")).set(QStringLiteral("infantcareid"), asked_.record->id);
    send(f, true);
}

void DeleteInfantCare::onAPIResult(const QJsonObject& reply)
{
    if (!accepted(reply))
        return;
    const InfantCare record = *asked_.record;
    const std::optional<QList<InfantCare>> before = model_.infantCares;
    store({selectedClassId(injector()),
           [this, record] {
               InfantCareDBManager::deleteInfantCareItem(record.id);
               model_.deleteInfantCareItem(record);
           },
           {},
           [this, before] { model_.infantCares = before; }});
}
