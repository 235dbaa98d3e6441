#pragma once

#include "infantcare/InfantCareDBManager.h"
#include "infantcare/InfantCareEvent.h"
#include "infantcare/InfantCareModel.h"
#include "modules/CareRequest.h"

// What the five infant-care requests share (CareRequest on infant care's record, event and
// model): each ends once on the bus, its failure with the reply's reason, Text11 or the
// no-connection text.
class InfantCareRequest : public CareRequest<InfantCare, InfantCareEvent, InfantCareModel> {
public:
    InfantCareRequest(const InfantCareEvent& asked, Injector& injector, QString logName, QString doneType, QString failedType,
                      bool failureText = true);

protected:
    // The model's shown day, "YYYY-MM-DD" (today when none is set).
    QString shownDay() const;
};

// getinfantcare: the chosen child's records of the shown day, retried. A reply with records
// mirrors them into the cache and reads the day back among their ids; an empty one leaves the
// cache and the model as they are.
class GetInfantCare : public InfantCareRequest {
public:
    GetInfantCare(const InfantCareEvent& asked, Injector& injector);
    void execute() override;

protected:
    void onAPIResult(const QJsonObject& reply) override;

private:
    int childId_ = 0;
    QString date_;
};

// getInfantCareNotes: the notes and home notes of the chosen children of the shown day,
// retried; a reply with records is mirrored, then the day's notes of those children are read
// from the cache (so an empty reply shows what the cache held) and the home summaries made.
class GetInfantCareNotes : public InfantCareRequest {
public:
    GetInfantCareNotes(const InfantCareEvent& asked, Injector& injector);
    void execute() override;

protected:
    void onAPIResult(const QJsonObject& reply) override;

private:
    QList<int> childIds_;
    QString date_;
};

// getClassNotes: today's records of the class, retried; those the class has not read become
// the picker's marks (unreadNotes). An empty reply keeps the marks held. Ends without a text.
class GetInfantCareClassNotes : public InfantCareRequest {
public:
    GetInfantCareClassNotes(const InfantCareEvent& asked, Injector& injector);
    void execute() override;

protected:
    void onAPIResult(const QJsonObject& reply) override;

private:
    int classId_ = 0;
};

// addinfantcare, sent once (no retry: a retry after a timeout could save the record twice):
// the record's `data` for the children of its job (searchVars "childIds", "classId"), never
// the children chosen since. The saved record is stored; the screen's lists take it only
// while the same children of the same class are still chosen: one child's day is read again,
// several children's visit list gets the record. Ends with PROCESS_SUBMIT_SUCCESS or
// PROCESS_SUBMIT_FAILED, with the record and the job's searchVars.
class SubmitInfantCare : public InfantCareRequest {
public:
    SubmitInfantCare(const InfantCareEvent& asked, Injector& injector);
    void execute() override;
    static FormFields fields(const InfantCare& record, const QList<int>& childIds);

protected:
    void onAPIResult(const QJsonObject& reply) override;
    QVariantMap endVars() const override { return asked_.searchVars; }
    std::optional<InfantCare> endRecord() const override { return asked_.record; }
};

// deleteinfantcare: on success the row and the record leave the cache and the model.
class DeleteInfantCare : public InfantCareRequest {
public:
    DeleteInfantCare(const InfantCareEvent& asked, Injector& injector);
    void execute() override;

protected:
    void onAPIResult(const QJsonObject& reply) override;
    std::optional<InfantCare> endRecord() const override { return asked_.record; }
};
