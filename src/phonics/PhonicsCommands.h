#pragma once

#include "classes/Child.h"
#include "core/net/CustomCommand.h"
#include "phonics/PhonicsEvent.h"

#include <functional>

class ClassModel;
class PhonicsModel;
class TeacherModel;

// Base of the nine phonics commands: one form (the retry flag on, except for the saves and
// the send, which the parents would get twice: those go out once and are never sent again
// after they went out), one answer on the bus. What the answer is recorded for (class,
// child, checklist, item, review flag) is noted when the request is sent; an answer for data
// the model no longer holds (a class switch meanwhile) stores nothing and carries the
// generation it was asked for, which the screens of the new class ignore. Every way out ends
// in exactly one `done` or `failed` event: a refusal with its reason, a final transport
// failure with the command's text (or the no-connection text), a reply of the wrong shape or
// a failed store or read with Text11 and the model as it was.
class PhonicsCommand : public CustomCommand {
    Q_OBJECT
public:
    PhonicsCommand(const PhonicsEvent& event, Injector& injector, QString action, QString doneType, QString failedType,
                   QString failureKey);
    void execute() override;

protected:
    // The request's own fields (action and retry are the base's); false when it cannot be
    // asked (no child chosen, no checklist): it then fails with Text11 without a request.
    virtual bool prepare(FormFields& fields) = 0;
    // A success reply for data still held.
    virtual void handle(const QJsonObject& reply) = 0;

    void onAPIResult(const QJsonObject& reply) override;
    void onAPIFailed(bool isConnected, const QString& message) override;

    void done();
    void failed(const QString& message);
    void malformed(const QString& why);
    // Writes and reads back in one transaction; `readBack` calls its argument once with the
    // read's outcome. A failed statement, read or commit runs `restore` and fails with Text11.
    void storeAndRead(std::function<void()> writes, std::function<void(std::function<void(bool)>)> readBack,
                      std::function<void()> restore);

    PhonicsModel& model_;
    ClassModel& classes_;
    TeacherModel& teachers_;
    const PhonicsEvent event_;
    const QString action_;
    const QString doneType_;
    const QString failedType_;
    const QString failureKey_;
    bool retry_ = true;

    // Noted when sent.
    int classId_ = 0;
    int generation_ = 0;
    ChildPtr child_;
    int checklistId_ = 0;  // of the selected month's checklist
    std::optional<Phonics> item_;

private:
    bool current() const;
    bool ended_ = false;
};

// The class's month tree (getchecklists).
class GetCheckLists : public PhonicsCommand {
    Q_OBJECT
public:
    GetCheckLists(const PhonicsEvent& event, Injector& injector);

protected:
    bool prepare(FormFields& fields) override;
    void handle(const QJsonObject& reply) override;
};

// The class's scores, comments and sent reports on the checklist (getclasschecklistsdata).
class GetClassCheckListsData : public PhonicsCommand {
    Q_OBJECT
public:
    GetClassCheckListsData(const PhonicsEvent& event, Injector& injector);

protected:
    bool prepare(FormFields& fields) override;
    void handle(const QJsonObject& reply) override;
};

// One score of the child on the item, or on the review item in review mode (savescore).
class SaveScore : public PhonicsCommand {
    Q_OBJECT
public:
    SaveScore(const PhonicsEvent& event, Injector& injector);

protected:
    bool prepare(FormFields& fields) override;
    void handle(const QJsonObject& reply) override;

private:
    bool review_ = false;
    std::optional<Phonics> reviewItem_;
};

// A new or edited comment (savechecklistcomment). The event carries the text to save; the
// held comment takes it only once the server has stored it.
class SaveCheckListComment : public PhonicsCommand {
    Q_OBJECT
public:
    SaveCheckListComment(const PhonicsEvent& event, Injector& injector);

protected:
    bool prepare(FormFields& fields) override;
    void handle(const QJsonObject& reply) override;
};

class DeleteCheckListComment : public PhonicsCommand {
    Q_OBJECT
public:
    DeleteCheckListComment(const PhonicsEvent& event, Injector& injector);

protected:
    bool prepare(FormFields& fields) override;
    void handle(const QJsonObject& reply) override;
};

// The child's report on the checklist, built and sent by the server (sendphonicspdf).
class SendPhonicsPDF : public PhonicsCommand {
    Q_OBJECT
public:
    SendPhonicsPDF(const PhonicsEvent& event, Injector& injector);

protected:
    bool prepare(FormFields& fields) override;
    void handle(const QJsonObject& reply) override;
};

class GetChecklistStatistics : public PhonicsCommand {
    Q_OBJECT
public:
    GetChecklistStatistics(const PhonicsEvent& event, Injector& injector);

protected:
    bool prepare(FormFields& fields) override;
    void handle(const QJsonObject& reply) override;

private:
    int statsChecklist_ = 0;
};

class GetChecklistStatisticsByChild : public PhonicsCommand {
    Q_OBJECT
public:
    GetChecklistStatisticsByChild(const PhonicsEvent& event, Injector& injector);

protected:
    bool prepare(FormFields& fields) override;
    void handle(const QJsonObject& reply) override;

private:
    int statsChecklist_ = 0;
};

class GetPhonicsReviewList : public PhonicsCommand {
    Q_OBJECT
public:
    GetPhonicsReviewList(const PhonicsEvent& event, Injector& injector);

protected:
    bool prepare(FormFields& fields) override;
    void handle(const QJsonObject& reply) override;
};
