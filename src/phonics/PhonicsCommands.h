#pragma once

#include "checklists/ChecklistCommand.h"
#include "core/config/MessageKeys.h"
#include "phonics/PhonicsEvent.h"

#include <functional>

class PhonicsModel;

// Base of the nine phonics commands (see ChecklistCommand): notes the selected checklist and
// item when the request is sent.
class PhonicsCommand : public ChecklistCommand {
    Q_OBJECT
public:
    PhonicsCommand(const PhonicsEvent& event, Injector& injector, QString action, QString doneType, QString failedType,
                   SysKey failureKey);

protected:
    int modelGeneration() const override;
    void noteSelection() override;
    void answer(const QString& type, const QString& message, int generation) override;

    PhonicsModel& model_;
    const PhonicsEvent event_;

    // Noted when sent.
    int checklistId_ = 0;  // of the selected month's checklist
    std::optional<Phonics> item_;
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
