#pragma once

#include "modules/CareRequest.h"
#include "routinecare/RoutineCareDBManager.h"
#include "routinecare/RoutineCareEvent.h"

#include <QJsonArray>

class RoutineCareModel;

// What the five routine-care requests share (CareRequest on routine care's record, event and
// model).
class RoutineCareRequest : public CareRequest<Routine, RoutineCareEvent, RoutineCareModel> {
public:
    RoutineCareRequest(const RoutineCareEvent& asked, Injector& injector, QString logName, QString doneType, QString failedType,
                       bool failureText = true);
};

// getRoutineCare: the first chosen child's records of the shown day, retried. A reply with
// records mirrors them into the cache and reads the day back among their ids (one
// transaction); an empty one empties the day and leaves the cache. GET_LIST_COMPLETE carries
// the "date" and "childId" sent.
class GetRoutineCare : public RoutineCareRequest {
    Q_OBJECT
public:
    GetRoutineCare(const RoutineCareEvent& asked, Injector& injector);
    void execute() override;

protected:
    void onAPIResult(const QJsonObject& reply) override;
    QVariantMap endVars() const override;

private:
    int childId_ = 0;
    QString date_;
};

// getRoutineCareNotes: today's notes of the chosen children, retried; the reply's records are
// mirrored, then today's notes of those children are read from the cache (so an empty reply
// shows what the cache held), latest change first. Ends with GET_LIST_COMPLETE or
// GET_LIST_FAILED.
class GetRoutineCareNotes : public RoutineCareRequest {
    Q_OBJECT
public:
    GetRoutineCareNotes(const RoutineCareEvent& asked, Injector& injector);
    void execute() override;

protected:
    void onAPIResult(const QJsonObject& reply) override;

private:
    QList<int> childIds_;
};

// getRoutineClassNotes: today's records of the class, retried; those the class has not read
// become the picker's marks (unreadNotes). An empty reply keeps the marks held. Ends with
// GET_CLASS_NOTES_SUCCESS or GET_CLASS_NOTES_FAILED (no text).
class GetRoutineCareClassNotes : public RoutineCareRequest {
    Q_OBJECT
public:
    GetRoutineCareClassNotes(const RoutineCareEvent& asked, Injector& injector);
    void execute() override;

protected:
    void onAPIResult(const QJsonObject& reply) override;

private:
    int classId_ = 0;
};

// addRoutine, sent once (no retry): the record for the children of its job (searchVars
// "childIds", "classId"), never the children chosen since. Every record of the reply is
// stored, as many as it holds. The screen's lists take the save only while the same children
// of the same class are still the chosen ones: one child's day is read again; several
// children get one grouped record; a note goes into the notes of every child. Ends with
// SUBMIT_ROUTINE_COMPLETE or SUBMIT_ROUTINE_FAILED, with the job's searchVars.
class SubmitRoutineCare : public RoutineCareRequest {
    Q_OBJECT
public:
    SubmitRoutineCare(const RoutineCareEvent& asked, Injector& injector);
    void execute() override;

    // The request's fields for a record and its children.
    static FormFields fields(const Routine& r, const QList<int>& childIds, int teacherId);

protected:
    void onAPIResult(const QJsonObject& reply) override;
    QVariantMap endVars() const override { return asked_.searchVars; }
    std::optional<Routine> endRecord() const override { return asked_.record; }

private:
    QString type_;
};

// deleteRoutine, retried: every id of the record (a grouped record's all, joined with ","); on
// success its rows, notes and the record leave the cache and the model.
class DeleteRoutineCare : public RoutineCareRequest {
    Q_OBJECT
public:
    DeleteRoutineCare(const RoutineCareEvent& asked, Injector& injector);
    void execute() override;

protected:
    void onAPIResult(const QJsonObject& reply) override;
    std::optional<Routine> endRecord() const override { return asked_.record; }
};
