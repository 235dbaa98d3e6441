#pragma once

#include "core/net/CustomCommand.h"
#include "dailylog/DailyLogEvent.h"
#include "dailylog/DailyLogModel.h"
#include "modules/ModuleLoads.h"
#include "upload/UploadDriver.h"

#include <QDateTime>
#include <QObject>

class AttachmentEvent;
class BackgroundProcessModel;
class ClassModel;
class TeacherModel;

// The day list on the module base: a page (GET_LISTS, getDailyLogLists with offset and limit)
// or the changes since a time (GET_LISTS_UPDATE, getDailyLogListsUpdate with lastUpdate), both
// retried, for the signed-in teacher, the selected class, the centre and the shown day. The
// reply's logs are stored for the day and every row the reply's dailyLogIds leave out goes
// (an empty day empties the table); totalList is the number of those ids. Each ends once with
// its DONE or FAILED (message); a reply of the wrong shape stores and deletes nothing. The
// screen reads the day back from the cache after either ending.
struct DailyLogDeclaration : ModuleDeclaration<DailyLog, DailyLogModel, DailyLogEvent> {
    using Defaults = ModuleDefaults<ModuleHook::Traits, ModuleHook::ClassOf, ModuleHook::TakeReply>;

    static void addFields(FormFields& vars, const DailyLogEvent& asked, Injector& injector);
    static DailyLogEvent ended(const DailyLogEvent& asked, const QString& type, const QString& message, int, const FormFields&)
    {
        return DailyLogEvent(type, std::nullopt, asked.searchVars, message);
    }
};

template <ListKind Kind>
class DailyLogListLoad : public ModuleListLoadOf<DailyLogDeclaration, Kind> {
public:
    using ModuleListLoadOf<DailyLogDeclaration, Kind>::ModuleListLoadOf;

protected:
    // The screen reads the day of its class back itself (getLocalLists), after every ending.
    void readPage(const QJsonArray&, int, std::function<void(bool)> merged) override { merged(true); }
};
using GetDailyLogLists = DailyLogListLoad<ListKind::Page>;
using GetDailyLogListsUpdate = DailyLogListLoad<ListKind::Update>;

// getDailyLogTypeListsAndTeachers (retried, modal busy indicator Text9) for the centre: the
// types into the model and the centre's teachers into the teacher model, then
// GET_LOG_TYPES_AND_TEACHERS_COMPLETE; otherwise ..._FAILED with the reason, Text11 (also for a
// success without a types list) or the no-connection text, the types held kept.
class GetDailyLogTypeListsAndTeachers : public CustomCommand {
    Q_OBJECT
public:
    GetDailyLogTypeListsAndTeachers(const DailyLogEvent& event, Injector& injector);
    void execute() override;

protected:
    void onAPIResult(const QJsonObject& reply) override;
    void onAPIFailed(bool isConnected, const QString& message) override;

private:
    void fail(const QString& message);
    DailyLogModel& model_;
    TeacherModel& teachers_;
};

// The saveDailyLog form of a log (or of its update at `updateIndex` when isUpdate is set).
namespace DailyLogSaveForm {
struct Input {
    DailyLog log;
    int updateIndex = 0;
    int teacherId = 0;
    int selectedClassId = 0;
    QDateTime now;
};
FormFields fields(const Input& in);
// [{mediaId,fileName,userId,category:"12",fileTitle,url,fileType,rotation}, ...] of the
// registered attachments; "" for none.
QString attachmentText(const AttachmentList& attachments, int teacherId);
}  // namespace DailyLogSaveForm

// saveDailyLog for the log of a finished daily-log job (SAVE_LOG with the job's id), sent once.
// On result 1 the update takes UpdatedId (an update saved) or the log DailyLogId, written back
// into the model's selectedLog as well when that is still the same writing; SAVE_LOG_COMPLETE
// with the log. Otherwise SAVE_LOG_FAILED with the reason, Text29 or the no-connection text.
// The driver moves the queue on after either ending.
class SaveDailyLog : public CustomCommand {
    Q_OBJECT
public:
    SaveDailyLog(const DailyLogEvent& event, Injector& injector);
    void execute() override;

protected:
    void onAPIResult(const QJsonObject& reply) override;
    void onAPIFailed(bool isConnected, const QString& message) override;

private:
    void fail(const QString& message, const QString& why = {});
    DailyLogModel& model_;
    TeacherModel& teachers_;
    ClassModel& classes_;
    BackgroundProcessPtr job_;
    DailyLog log_;
    int updateIndex_ = 0;
};

// deleteDailyLog for the model's selectedLog (its update at currentUpdateIndex when isUpdate),
// sent once: a whole log's cached row goes, then DELETE_LOG_DONE with the log; otherwise
// DELETE_LOG_FAILED with the reason, Text27 or the no-connection text. A log never saved is
// not sent (the screens discard it themselves): DELETE_LOG_FAILED with Text27.
class DeleteDailyLog : public CustomCommand {
    Q_OBJECT
public:
    DeleteDailyLog(const DailyLogEvent& event, Injector& injector);
    void execute() override;

protected:
    void onAPIResult(const QJsonObject& reply) override;
    void onAPIFailed(bool isConnected, const QString& message) override;

private:
    void fail(const QString& message);
    DailyLogModel& model_;
    DailyLog log_;
    int itemId_ = 0;
};

// deleteDailyLogAttachment for the event's stored attachment, sent once:
// DELETE_LOG_ATTACHMENT_DONE with the attachment, or DELETE_LOG_ATTACHMENT_FAILED carrying the
// attachment (so the composer can put it back) and no text.
class DeleteDailyLogAttachment : public CustomCommand {
    Q_OBJECT
public:
    DeleteDailyLogAttachment(const AttachmentEvent& event, Injector& injector);
    void execute() override;

protected:
    void onAPIResult(const QJsonObject& reply) override;
    void onAPIFailed(bool isConnected, const QString& message) override;

private:
    void fail();
    std::optional<Attachment> attachment_;
};

// Saves the log of a finished daily-log job (the driver's hand-off): SAVE_LOG on the bus, then
// `finished` once its ending for this job arrives. A failure is told in the queue's popup
// whatever screen is shown, also when the daily-log screen was left meanwhile.
class DailyLogSaveHandOff : public QObject, public UploadHandOff {
    Q_OBJECT
public:
    DailyLogSaveHandOff(Injector& injector, Inform inform = {}, QObject* parent = nullptr);
    void save(const BackgroundProcessPtr& job, Finished finished) override;
    // The log (and which of its updates the job saves) as it is kept on the device until
    // its save succeeded, and read back at the next start.
    std::optional<QJsonObject> storedItem(const BackgroundProcess& job) const override;
    bool restoreItem(const QJsonObject& item, BackgroundProcess& job) const override;
    // A log or update that has its server id is changed in place by a second save.
    bool saveRepeatable(const BackgroundProcess& job) const override;
    // A new log is found in the day list of its day and class by its type, text, author,
    // tagged people and chosen time; a new update in its log's updates by its text and author.
    std::optional<SavedLookup> savedLookup(const BackgroundProcess& job, int teacherId) const override;
    QString itemName(const BackgroundProcess& job) const override;
    // One composer's writing, or the stored log (and update) it changes.
    QString writingOf(const BackgroundProcess& job) const override;

private:
    Injector& injector_;
    Inform inform_;
};
