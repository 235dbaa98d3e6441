#pragma once

#include "checklists/ChecklistCommand.h"
#include "core/config/MessageKeys.h"
#include "mvtr/MVTREvent.h"

class MVTRModel;

// Base of the nine MVTR commands (see ChecklistCommand): notes the selected checklist,
// section and item and the review flag when the request is sent.
class MVTRCommand : public ChecklistCommand {
    Q_OBJECT
public:
    MVTRCommand(const MVTREvent& event, Injector& injector, QString action, QString doneType, QString failedType,
                SysKey failureKey);

protected:
    int modelGeneration() const override;
    void noteSelection() override;
    void answer(const QString& type, const QString& message, int generation) override;

    MVTRModel& model_;
    const MVTREvent event_;

    // Noted when sent.
    int checklistId_ = 0;
    std::optional<MVTRSection> section_;
    std::optional<MVTR> item_;
    bool review_ = false;
};

class GetMVTRCheckLists : public MVTRCommand {
    Q_OBJECT
public:
    GetMVTRCheckLists(const MVTREvent& event, Injector& injector);

protected:
    bool prepare(FormFields& fields) override;
    void handle(const QJsonObject& reply) override;
};

class GetMVTRClassCheckListsData : public MVTRCommand {
    Q_OBJECT
public:
    GetMVTRClassCheckListsData(const MVTREvent& event, Injector& injector);

protected:
    bool prepare(FormFields& fields) override;
    void handle(const QJsonObject& reply) override;
};

// One score of the chosen child on the selected item (or review item), in the mode its
// section, its type or the rhyme screen gives. The record is the command's own, made from the
// tap's score, so requests in flight never share one.
class SaveMVTRScore : public MVTRCommand {
    Q_OBJECT
public:
    SaveMVTRScore(const MVTREvent& event, Injector& injector);

protected:
    bool prepare(FormFields& fields) override;
    void handle(const QJsonObject& reply) override;

private:
    MVTRScore record_;
    int scoreChecklist_ = 0;
};

// A new or edited comment. The event carries a copy with the text to save; the held comment
// takes it only once the server has stored it.
class SaveMVTRChecklistComment : public MVTRCommand {
    Q_OBJECT
public:
    SaveMVTRChecklistComment(const MVTREvent& event, Injector& injector);

protected:
    bool prepare(FormFields& fields) override;
    void handle(const QJsonObject& reply) override;
};

class DeleteMVTRChecklistComment : public MVTRCommand {
    Q_OBJECT
public:
    DeleteMVTRChecklistComment(const MVTREvent& event, Injector& injector);

protected:
    bool prepare(FormFields& fields) override;
    void handle(const QJsonObject& reply) override;
};

class SendMVTRPDF : public MVTRCommand {
    Q_OBJECT
public:
    SendMVTRPDF(const MVTREvent& event, Injector& injector);

protected:
    bool prepare(FormFields& fields) override;
    void handle(const QJsonObject& reply) override;
};

class GetMVTRChecklistsStatistics : public MVTRCommand {
    Q_OBJECT
public:
    GetMVTRChecklistsStatistics(const MVTREvent& event, Injector& injector);

protected:
    bool prepare(FormFields& fields) override;
    void handle(const QJsonObject& reply) override;
};

class GetMVTRChildChecklistStatistics : public MVTRCommand {
    Q_OBJECT
public:
    GetMVTRChildChecklistStatistics(const MVTREvent& event, Injector& injector);

protected:
    bool prepare(FormFields& fields) override;
    void handle(const QJsonObject& reply) override;
};

class GetMVTRReviewList : public MVTRCommand {
    Q_OBJECT
public:
    GetMVTRReviewList(const MVTREvent& event, Injector& injector);

protected:
    bool prepare(FormFields& fields) override;
    void handle(const QJsonObject& reply) override;
};
