#pragma once

#include "classes/Child.h"
#include "core/net/CustomCommand.h"

#include <functional>

class ClassModel;
class TeacherModel;

// Base of the commands of both checklist modules: one form (the retry flag on, except for the
// saves and sends, which the parents would get twice: those go out once and are never sent
// again after they went out), one answer on the bus. The class, the chosen child and the
// module model's data generation are noted when the request is sent (the module notes the
// rest of what the answer is recorded for); an answer for data the model no longer holds (a
// class switch meanwhile) stores nothing and carries the generation it was asked for, which
// the screens of the new class ignore. Every way out ends in exactly one `done` or `failed`
// event: a refusal with its reason, a final transport failure with the command's text (or
// the no-connection text), a reply of the wrong shape or a failed store or read with Text11
// and the model as it was.
class ChecklistCommand : public CustomCommand {
    Q_OBJECT
public:
    ChecklistCommand(Injector& injector, QString module, QString action, QString doneType, QString failedType,
                     QString failureKey);
    void execute() override;

    // The time a saved comment shows: the local time as "DD-MMM-YY HH:MM".
    static QString commentTime();

protected:
    // The module model's generation (raised when its data are emptied).
    virtual int modelGeneration() const = 0;
    // Notes the module's selection that the answer will be recorded for.
    virtual void noteSelection() {}
    // The request's own fields (action and retry are the base's); false when it cannot be
    // asked (no child chosen, no checklist): it then fails with Text11 without a request.
    virtual bool prepare(FormFields& fields) = 0;
    // A success reply for data still held.
    virtual void handle(const QJsonObject& reply) = 0;
    // Raises the module's answer event (a done event has no message).
    virtual void answer(const QString& type, const QString& message, int generation) = 0;

    void onAPIResult(const QJsonObject& reply) override;
    void onAPIFailed(bool isConnected, const QString& message) override;

    void done();
    void failed(const QString& message);
    void malformed(const QString& why);
    // Writes and reads back in one transaction; `readBack` calls its argument once with the
    // read's outcome. A failed statement, read or commit runs `restore` and fails with Text11.
    void storeAndRead(std::function<void()> writes, std::function<void(std::function<void(bool)>)> readBack,
                      std::function<void()> restore);

    ClassModel& classes_;
    TeacherModel& teachers_;
    const QString module_;
    const QString action_;
    const QString doneType_;
    const QString failedType_;
    const QString failureKey_;
    bool retry_ = true;

    // Noted when sent.
    int classId_ = 0;
    int generation_ = 0;
    ChildPtr child_;

private:
    bool current() const;
    bool ended_ = false;
};
