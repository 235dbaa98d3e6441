#pragma once

#include "checklists/ChecklistComment.h"
#include "core/config/MessageKeys.h"
#include "checklists/ChecklistScoreSaves.h"
#include "checklists/SentChecklist.h"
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
    ChecklistCommand(Injector& injector, QString module, QString action, QString doneType, QString failedType, SysKey failureKey);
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

    // The module's answer event E (E::failed(type, message), with the generation).
    template <class E>
    void raise(const QString& type, const QString& message, int generation)
    {
        E e = E::failed(type, message);
        e.generation = generation;
        dispatch(e);
    }
    // The class's checklists request: the class and the teacher.
    bool treeFields(FormFields& fields);
    // A reply's list under `key` stored and read back in one transaction (see storeAndRead);
    // a reply without that list fails as of the wrong shape, unless its absence (or null) means
    // the empty list (`absentIsEmpty`). Anything but a list always fails.
    void storeList(const QJsonObject& reply, const char* key, std::function<void(const QJsonArray&)> writes,
                   std::function<void(std::function<void(bool)>)> readBack, std::function<void()> restore,
                   bool absentIsEmpty = false);

    // The checklist tree of the reply ("lists") stored under the class through the module
    // model's saveDetails and read back by its getSummary into `held` (put back on failure);
    // `absentIsEmpty`: a reply without "lists" holds no checklists.
    template <class M, class L>
    void storeTree(const QJsonObject& reply, M& model, L M::*held, bool absentIsEmpty = false)
    {
        const L before = model.*held;
        const int classId = classId_;
        storeList(
            reply, "lists", [&model, classId](const QJsonArray& lists) { model.saveDetails(lists, classId); },
            [this, &model, classId](std::function<void(bool)> ok) { model.getSummary(classId, this, ok); },
            [&model, held, before] { model.*held = before; }, absentIsEmpty);
    }
    // False (and failed as of the wrong shape) when one of the keys holds anything but a list;
    // a key that is absent or null is no list sent.
    bool listsOrAbsent(const QJsonObject& reply, std::initializer_list<const char*> keys);
    // The class data of the reply stored through the module model's saveClassCheckListData
    // and read back by `readBack`, in one transaction; on failure the model's class scores,
    // comments and sent reports are put back.
    template <class M>
    void storeClassData(const QJsonObject& reply, M& model, int checklistId,
                        std::function<void(std::function<void(bool)>)> readBack)
    {
        const auto scores = model.classScores;
        const auto comments = model.classComments;
        const auto sent = model.sentList;
        const int heldFor = model.classDataChecklistId;
        const int classId = classId_;
        storeAndRead([&model, reply, classId, checklistId] { model.saveClassCheckListData(reply, classId, checklistId); },
                     std::move(readBack),
                     [&model, scores, comments, sent, heldFor] {
                         model.classScores = scores;
                         model.classComments = comments;
                         model.sentList = sent;
                         model.classDataChecklistId = heldFor;
                     });
    }
    // The class-data request: the class and the checklist (none: not asked).
    bool classDataFields(FormFields& fields, int checklistId);

    void done();
    void failed(const QString& message);
    void malformed(const QString& why);
    // Writes and reads back in one transaction; `readBack` calls its argument once with the
    // read's outcome. A failed statement, read or commit runs `restore` and fails with Text11.
    void storeAndRead(std::function<void()> writes, std::function<void(std::function<void(bool)>)> readBack,
                      std::function<void()> restore);

    // The steps the comment and report commands of both modules share: their fields (false
    // when there is no child, comment or checklist to ask for) and what a success records.
    bool commentFields(FormFields& fields, const ChecklistComment* comment, int checklistId);
    void commentSaved(const QJsonObject& reply, ChecklistComment& sent, ChecklistComments& held, bool heldAreTheChecklists);
    bool deleteFields(FormFields& fields, const ChecklistComment* comment);
    void commentDeleted(const ChecklistComment& comment, ChecklistComments& held);
    bool sendFields(FormFields& fields, int checklistId);
    // The sent report into the list (the same id updates its entry) and the table.
    void reportSent(const QJsonObject& reply, const QString& type, int checklistId, std::optional<SentChecklists>& list);

    // Makes the command a score save of `slot` (called by prepare): its score is kept on the
    // device before the request goes out, and the slot counts as under way until the command
    // ended; the kept row goes once the server took the score, and stays after any failure (a
    // refusal, a reply of the wrong shape, no answer) until a later score of the slot replaces
    // it or the next class data show whether the server holds it.
    void scoreSave(ChecklistScoreSaves& saves, const ScoreSlot& slot, int score);
    // Runs once the class data were stored and read back, after the done event.
    std::function<void()> onStored_;

    ClassModel& classes_;
    TeacherModel& teachers_;
    const QString module_;
    const QString action_;
    const QString doneType_;
    const QString failedType_;
    const SysKey failureKey_;
    bool retry_ = true;

    // Noted when sent.
    int classId_ = 0;
    int generation_ = 0;
    ChildPtr child_;

    // Of a score save.
    ScoreSlot scoreSlot_;
    int scoreValue_ = 0;

private:
    bool current() const;
    void send(const FormFields& fields);
    void scoreEnded(bool saved);
    bool ended_ = false;
    ChecklistScoreSaves* scoreSaves_ = nullptr;
    qint64 scoreKey_ = 0;
    bool answered_ = false;  // a success reply came
};
