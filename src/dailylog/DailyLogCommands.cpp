/*
 * Carries the daily-log requests to the server and the save jobs that run in the background. Each
 * command fills a form in execute(), sends it with processAPI() and ends by dispatching a done or
 * a failed event. A save starts in DailyLogSaveHandOff, which first listens for its job's ending
 * and then dispatches the save event; SaveDailyLog finds the job by the event's id and writes the
 * new server id back into it. The hand-off also turns a job into JSON and back, and builds the
 * lookup that recognises a save already on the server. An update is addressed by its index in the
 * log's updates, which is checked against the list before use.
 */
#include "dailylog/DailyLogCommands.h"

#include "attachments/AttachmentEvent.h"
#include "classes/ClassModel.h"
#include "classes/TeacherModel.h"
#include "core/config/AppConfig.h"
#include "core/config/MyConstants.h"
#include "core/net/ReplyFields.h"
#include "core/util/DateTimeManager.h"
#include "core/util/LogManager.h"
#include "framework/EventBus.h"
#include "modules/ComposerSupport.h"
#include "upload/BackgroundProcess.h"
#include "upload/BackgroundProcessModel.h"
#include "upload/JobForm.h"
#include "view/ui/custom/popups/MessagePopUpEvent.h"

#include <algorithm>

#include <QJsonArray>
#include <QJsonDocument>

namespace {
QString sys(SysKey key) { return AppConfig::sys(key); }
QString compact(const QJsonArray& list) { return QString::fromUtf8(QJsonDocument(list).toJson(QJsonDocument::Compact)); }
QString flag(bool b) { return b ? QStringLiteral("true") : QStringLiteral("false"); }
// Gives 0 while no teacher is held; the form is then still built, with that value.
int teacherIdOf(TeacherModel& teachers) { return teachers.teacher ? teachers.teacher->id : 0; }
QString dcodeOf(TeacherModel& teachers)
{
    return teachers.teacher && teachers.teacher->centre ? teachers.teacher->centre->dcodeId : QString();
}
}  // namespace

// ---- the day list

void DailyLogDeclaration::addFields(FormFields& vars, const DailyLogEvent& asked, Injector& injector)
{
    TeacherModel& teachers = injector.get<TeacherModel>();
    vars.set(QStringLiteral("teacherId"), teacherIdOf(teachers));
    vars.set(QStringLiteral("dcodeId"), dcodeOf(teachers));
    vars.set(QStringLiteral("date"), injector.get<DailyLogModel>().dayText());
    // This request spells the key lastUpdate, so a lastupdate already in the form is replaced. The
    // value comes from the event's search variables and not from the removed field; when
    // lastupdate is absent, nothing is added.
    if (vars.contains(QStringLiteral("lastupdate"))) {
        vars.remove(QStringLiteral("lastupdate"));
        vars.set(QStringLiteral("lastUpdate"), asked.searchVars.value(QStringLiteral("lastUpdate")).toString());
    }
}

// ---- types and teachers

GetDailyLogTypeListsAndTeachers::GetDailyLogTypeListsAndTeachers(const DailyLogEvent&, Injector& injector)
    : CustomCommand(injector), model_(injector.get<DailyLogModel>()), teachers_(injector.get<TeacherModel>())
{
}

void GetDailyLogTypeListsAndTeachers::execute()
{
    FormFields vars;
    vars.set(QStringLiteral("action"), QStringLiteral("getDailyLogTypeListsAndTeachers"));
    vars.set(QStringLiteral("dcodeId"), dcodeOf(teachers_));
    processAPI(AppConfig::requestURL(), getParams(vars), true, true, true, sys(msgkey::sys::Text9));
}

void GetDailyLogTypeListsAndTeachers::onAPIResult(const QJsonObject& reply)
{
    if (resultOf(reply) != SUCCESS) {
        fail(ReplyFields::reason(reply, sys(msgkey::sys::Text11)));
        return;
    }
    // Both lists are read and checked before a model is touched, so an unusable reply leaves the
    // types and the teachers as they were.
    const std::optional<QJsonObject> info = ReplyFields::object(reply, QStringLiteral("info"));
    const std::optional<QJsonArray> types = info ? ReplyFields::list(*info, QStringLiteral("types")) : std::nullopt;
    const std::optional<QJsonArray> teachers = info ? ReplyFields::optionalList(*info, QStringLiteral("teachers")) : std::nullopt;
    if (!types || !teachers) {
        LogManager::log(QStringLiteral("getDailyLogTypeListsAndTeachers: the reply holds no usable types or teachers"));
        fail(sys(msgkey::sys::Text11));
        return;
    }
    // Both models are filled before the event goes out, so its listeners find the new lists in
    // place.
    model_.parseLogTypes(*types);
    teachers_.parseTeachers(*teachers);
    dispatch(DailyLogEvent(DailyLogEvent::GET_LOG_TYPES_AND_TEACHERS_COMPLETE));
}

void GetDailyLogTypeListsAndTeachers::onAPIFailed(bool isConnected, const QString&)
{
    fail(isConnected ? sys(msgkey::sys::Text11) : NO_CONNECTION_MESSAGE);
}

void GetDailyLogTypeListsAndTeachers::fail(const QString& message)
{
    dispatch(DailyLogEvent(DailyLogEvent::GET_LOG_TYPES_AND_TEACHERS_FAILED, std::nullopt, {}, message));
}

// ---- the save form

namespace DailyLogSaveForm {

QString attachmentText(const AttachmentList& attachments, int teacherId)
{
    const QJsonArray list = ComposerSupport::registeredEntries(
        attachments, [teacherId](const Attachment& a) { return a.toSaveEntry(teacherId, QStringLiteral("12"), {}, true); },
        QStringLiteral("saveDailyLog"));
    // compact() would turn an empty list into "[]", so that case is answered before reaching it.
    return list.isEmpty() ? QString(QStringLiteral("")) : compact(list);
}

// Works from the input alone: the current time comes in as in.now and is not read from the clock
// here. The log in the input is not changed, so a time or class filled in below exists only in the
// form.
FormFields fields(const Input& in)
{
    const DailyLog& log = in.log;
    // A set flag is not enough, the index must also name an existing update. With two updates,
    // index 1 sends the second one, while index 2 or -1 sends the log itself, with isUpdate false
    // and updateId 0.
    const bool update = log.isUpdate && in.updateIndex >= 0 && in.updateIndex < log.updates.size();
    const DailyLogUpdate* saved = update ? &log.updates.at(in.updateIndex) : nullptr;
    QString datetime = saved ? saved->datetime : log.datetime;
    // A blank time and the placeholder both mean that none was chosen, and the time of sending
    // takes their place. savedLookup() makes the same distinction, so the two tests must stay
    // alike.
    if (datetime.trimmed().isEmpty() || datetime == DateTimeManager::EMPTY_DATE_TIME)
        datetime = DateTimeManager::serverDateTime(in.now);
    QJsonArray classes;
    for (int id : log.classes)
        classes.append(id);
    // The list sent holds at least one class: a log without classes and a selected class 7 gives
    // [7].
    if (classes.isEmpty())
        classes.append(in.selectedClassId);
    QJsonArray tagged;
    for (int id : log.tagged)
        tagged.append(id);

    FormFields vars;
    vars.set(QStringLiteral("action"), QStringLiteral("saveDailyLog"));
    vars.set(QStringLiteral("id"), log.id);
    vars.set(QStringLiteral("isUpdate"), flag(update));
    vars.set(QStringLiteral("updateId"), saved ? saved->id : 0);
    // For an update, the content, time and attachments are its own, while the type, classes,
    // tagged people and publish choice still come from its log.
    vars.set(QStringLiteral("content"), saved ? saved->content : log.content);
    vars.set(QStringLiteral("datetime"), datetime);
    vars.set(QStringLiteral("type"), log.type);
    // The teacher who saves, taken from the input; the teacherId held in the log is not used.
    vars.set(QStringLiteral("teacherId"), in.teacherId);
    vars.set(QStringLiteral("publishOrDraft"), log.publishOrDraft);
    vars.set(QStringLiteral("notifyPrincipal"), flag(log.notifyPrincipal));
    vars.set(QStringLiteral("classes"), compact(classes));
    vars.set(QStringLiteral("tagged"), compact(tagged));
    vars.set(QStringLiteral("attachments"), attachmentText(saved ? saved->attachments : log.attachments, in.teacherId));
    return vars;
}

}  // namespace DailyLogSaveForm

// ---- save

SaveDailyLog::SaveDailyLog(const DailyLogEvent& event, Injector& injector)
    : CustomCommand(injector), model_(injector.get<DailyLogModel>()), teachers_(injector.get<TeacherModel>()),
      classes_(injector.get<ClassModel>())
{
    // The event brings only the job's number, so the job is looked up in the module's queue. When
    // there is no queue or no match, job_ stays null and execute() ends the save as failed.
    if (const BackgroundProcessModel::Queue* q = injector.get<BackgroundProcessModel>().queue(MyConstants::MOD_DAILYLOG))
        for (const BackgroundProcessPtr& job : q->jobs)
            if (job && job->id() == event.jobId)
                job_ = job;
}

void SaveDailyLog::execute()
{
    // value<DailyLog>() on other data would give a default log with id 0 and no text, which would
    // go out as a new entry, so the type is checked first.
    if (!job_ || !job_->data.canConvert<DailyLog>()) {
        fail(sys(msgkey::sys::Text29), QStringLiteral("no daily-log job to save"));
        return;
    }
    // The changes below are made on log_ only; the job's data is replaced in onAPIResult(), once
    // the server has named the saved item.
    log_ = job_->data.value<DailyLog>();
    updateIndex_ = job_->otherParams.currentUpdateIndex;
    // The job's own list holds the files as the server registered them.
    if (log_.isUpdate && updateIndex_ >= 0 && updateIndex_ < log_.updates.size())
        log_.updates[updateIndex_].attachments = job_->uploadLists;
    else
        log_.attachments = job_->uploadLists;
    DailyLogSaveForm::Input in;
    in.log = log_;
    in.updateIndex = updateIndex_;
    in.teacherId = teacherIdOf(teachers_);
    in.selectedClassId = job_->otherParams.selectedClassId;
    in.now = QDateTime::currentDateTime();
    processAPI(AppConfig::requestURL(), getParams(DailyLogSaveForm::fields(in)));
}

void SaveDailyLog::onAPIResult(const QJsonObject& reply)
{
    if (resultOf(reply) != SUCCESS) {
        fail(ReplyFields::reason(reply, sys(msgkey::sys::Text29)));
        return;
    }
    // The same test as in execute() and fields(), so the id asked for belongs to what was sent:
    // UpdatedId for an update, DailyLogId for a log. The other one may be missing.
    const bool update = log_.isUpdate && updateIndex_ >= 0 && updateIndex_ < log_.updates.size();
    const std::optional<int> logId = ReplyFields::id(reply.value(QStringLiteral("DailyLogId")));
    const std::optional<int> updateId = ReplyFields::id(reply.value(QStringLiteral("UpdatedId")));
    if ((update && !updateId) || (!update && !logId)) {
        fail(sys(msgkey::sys::Text29), QStringLiteral("the reply holds no saved id"));
        return;
    }
    // The old ids are taken before the new ones overwrite them, because the log open on screen
    // still carries the old ones and is recognised by them.
    const int before = log_.id;
    const int updateBefore = update ? log_.updates.at(updateIndex_).id : 0;
    if (update)
        log_.updates[updateIndex_].id = *updateId;
    else
        log_.id = *logId;
    // With the id in the job, saving it again names the existing item instead of creating another,
    // which is what saveRepeatable() looks for.
    job_->data = QVariant::fromValue(log_);
    // The log still written on screen is the same one: a later save of it changes this log.
    model_.editSelected([&](DailyLog& open) {
        // Unsaved logs all have id 0, so the id cannot tell them apart and the writing number
        // decides. If writing 4 was saved as log 120 while writing 5 is open, the open log keeps
        // its 0. A writing of 0 names nothing and never matches.
        if (open.id == before && before == 0 && !update && log_.writing != 0 && open.writing == log_.writing)
            open.id = log_.id;
        // The index alone could by now point at another update, so the update there must also
        // still have the id it had before the save, which is 0 for a first save.
        if (update && open.id == log_.id && updateIndex_ < open.updates.size() &&
            open.updates.at(updateIndex_).id == updateBefore)
            open.updates[updateIndex_].id = *updateId;
    });
    DailyLogEvent done(DailyLogEvent::SAVE_LOG_COMPLETE, log_);
    // The hand-off recognises the ending of its own job by this number.
    done.jobId = job_->id();
    dispatch(done);
}

void SaveDailyLog::onAPIFailed(bool isConnected, const QString&)
{
    fail(isConnected ? sys(msgkey::sys::Text29) : NO_CONNECTION_MESSAGE);
}

// message goes out with the event, why only to the log file; without a why, the log gets the
// shortened message. When execute() stopped before reading the job, log_ is still a default log,
// and jobId is 0 if no job was found.
void SaveDailyLog::fail(const QString& message, const QString& why)
{
    LogManager::log(QStringLiteral("saveDailyLog: ") + (why.isEmpty() ? LogManager::shorten(message) : why));
    DailyLogEvent failed(DailyLogEvent::SAVE_LOG_FAILED, log_, {}, message);
    failed.jobId = job_ ? job_->id() : 0;
    dispatch(failed);
}

// ---- delete

DeleteDailyLog::DeleteDailyLog(const DailyLogEvent&, Injector& injector)
    : CustomCommand(injector), model_(injector.get<DailyLogModel>()), log_(model_.selectedLog)
{
    // The id is worked out at construction, so a selection that changes while the request runs
    // does not change what is deleted. An index outside the list gives 0, as does an item never
    // saved, and execute() refuses both without a request.
    const int index = model_.currentUpdateIndex;
    if (log_.isUpdate)
        itemId_ = index >= 0 && index < log_.updates.size() ? log_.updates.at(index).id : 0;
    else
        itemId_ = log_.id;
}

void DeleteDailyLog::execute()
{
    if (itemId_ <= 0) {
        fail(sys(msgkey::sys::Text27));
        return;
    }
    FormFields vars;
    vars.set(QStringLiteral("action"), QStringLiteral("deleteDailyLog"));
    vars.set(QStringLiteral("id"), itemId_);
    // id holds either a log's or an update's number, and this flag tells which of the two it is.
    vars.set(QStringLiteral("isUpdate"), flag(log_.isUpdate));
    processAPI(AppConfig::requestURL(), getParams(vars));
}

void DeleteDailyLog::onAPIResult(const QJsonObject& reply)
{
    if (resultOf(reply) != SUCCESS) {
        fail(ReplyFields::reason(reply, sys(msgkey::sys::Text27)));
        return;
    }
    // Only a whole log is removed from the model here. After a deleted update the model is left
    // alone, and the event's log shows by its isUpdate what was deleted.
    if (!log_.isUpdate)
        model_.deleteDailyLog(log_.id);
    dispatch(DailyLogEvent(DailyLogEvent::DELETE_LOG_DONE, log_));
}

void DeleteDailyLog::onAPIFailed(bool isConnected, const QString&)
{
    fail(isConnected ? sys(msgkey::sys::Text27) : NO_CONNECTION_MESSAGE);
}

void DeleteDailyLog::fail(const QString& message)
{
    dispatch(DailyLogEvent(DailyLogEvent::DELETE_LOG_FAILED, log_, {}, message));
}

// ---- delete an attachment

DeleteDailyLogAttachment::DeleteDailyLogAttachment(const AttachmentEvent& event, Injector& injector)
    : CustomCommand(injector), attachment_(event.attachment)
{
}

void DeleteDailyLogAttachment::execute()
{
    // A file without a positive id has no number to send, so this ends as a failure without a
    // request.
    if (!attachment_ || attachment_->id <= 0) {
        fail();
        return;
    }
    FormFields vars;
    vars.set(QStringLiteral("action"), QStringLiteral("deleteDailyLogAttachment"));
    vars.set(QStringLiteral("mediaId"), attachment_->id);
    processAPI(AppConfig::requestURL(), getParams(vars));
}

void DeleteDailyLogAttachment::onAPIResult(const QJsonObject& reply)
{
    if (resultOf(reply) != SUCCESS) {
        fail();
        return;
    }
    dispatch(AttachmentEvent(AttachmentEvent::DELETE_LOG_ATTACHMENT_DONE, attachment_));
}

void DeleteDailyLogAttachment::onAPIFailed(bool, const QString&) { fail(); }

void DeleteDailyLogAttachment::fail()
{
    AttachmentEvent failed(AttachmentEvent::DELETE_LOG_ATTACHMENT_FAILED, attachment_);
    // execute() also comes here with no attachment at all, hence the test before reading its id.
    failed.mediaId = attachment_ ? attachment_->id : 0;
    dispatch(failed);
}

// ---- the hand-off

DailyLogSaveHandOff::DailyLogSaveHandOff(Injector& injector, Inform inform, QObject* parent)
    : QObject(parent), injector_(injector), inform_(std::move(inform))
{
}

void DailyLogSaveHandOff::save(const BackgroundProcessPtr& job, Finished finished)
{
    EventBus& bus = injector_.get<EventBus>();
    // The number is copied because the filter below is used after this call has returned.
    const quint64 id = job->id();
    const auto end = [this, finished](const DailyLogEvent& e, bool saved) {
        ComposerSupport::reportSave(injector_.get<EventBus>(), inform_, saved, saved ? QString() : e.message, finished);
    };
    // Listening starts before the save is dispatched. SaveDailyLog can fail inside execute()
    // without any request, and an ending sent that early would be missed by a listener added
    // afterwards. The filter keeps the endings of other jobs from closing this one.
    ComposerSupport::awaitEnding<DailyLogEvent>(
        bus, this, DailyLogEvent::SAVE_LOG_COMPLETE, DailyLogEvent::SAVE_LOG_FAILED,
        [id](const DailyLogEvent& e) { return e.jobId == id; }, end);
    DailyLogEvent save(DailyLogEvent::SAVE_LOG, job->data.value<DailyLog>());
    save.jobId = id;
    bus.dispatch(save);
}

namespace {
QJsonArray idList(const QList<int>& ids)
{
    QJsonArray out;
    for (int id : ids)
        out.append(id);
    return out;
}

// Keeps only positive whole numbers: [3, "4", 0, 2.5, 9] gives 3 and 9, since "4" is a text and
// toInt() turns 2.5 into 0.
QList<int> idsOf(const QJsonValue& v)
{
    QList<int> out;
    for (const QJsonValue& id : v.toArray())
        if (id.isDouble() && id.toInt() > 0)
            out << id.toInt();
    return out;
}

QString textOf(const QJsonObject& o, const char* key) { return o.value(QLatin1String(key)).toString(); }
}  // namespace

std::optional<QJsonObject> DailyLogSaveHandOff::storedItem(const BackgroundProcess& job) const
{
    if (!job.data.canConvert<DailyLog>())
        return std::nullopt;
    // Stored are the fields of the log that the save form reads, and a few more such as typeName.
    // Names of people and classes, the lists' JSON texts and the writing number are left out and
    // come back as defaults. The updates are all kept, not only the one being saved, so that
    // updateIndex still points at the right one.
    const DailyLog log = job.data.value<DailyLog>();
    QJsonArray updates;
    for (const DailyLogUpdate& u : log.updates)
        updates.append(QJsonObject{{QStringLiteral("id"), u.id},
                                   {QStringLiteral("content"), u.content},
                                   {QStringLiteral("teacherId"), u.teacherId},
                                   {QStringLiteral("datetime"), u.datetime},
                                   {QStringLiteral("isPublished"), u.isPublished},
                                   {QStringLiteral("attachments"), JobForm::attachments(u.attachments)}});
    return QJsonObject{{QStringLiteral("id"), log.id},
                       {QStringLiteral("content"), log.content},
                       {QStringLiteral("type"), log.type},
                       {QStringLiteral("typeName"), log.typeName},
                       {QStringLiteral("datetime"), log.datetime},
                       {QStringLiteral("publishOrDraft"), log.publishOrDraft},
                       {QStringLiteral("notifyPrincipal"), log.notifyPrincipal},
                       {QStringLiteral("classes"), idList(log.classes)},
                       {QStringLiteral("tagged"), idList(log.tagged)},
                       {QStringLiteral("isUpdate"), log.isUpdate},
                       {QStringLiteral("updateIndex"), job.otherParams.currentUpdateIndex},
                       {QStringLiteral("updates"), updates},
                       {QStringLiteral("attachments"), JobForm::attachments(log.attachments)}};
}

// Reads back what storedItem() wrote. The job is changed only in the last steps, after the index
// check, so a false result leaves it as it was.
bool DailyLogSaveHandOff::restoreItem(const QJsonObject& o, BackgroundProcess& job) const
{
    DailyLog log;
    // A negative or unreadable id becomes 0, which makes the log count as not yet saved.
    log.id = std::max(0, o.value(QStringLiteral("id")).toInt());
    log.content = textOf(o, "content");
    log.type = o.value(QStringLiteral("type")).toInt();
    log.typeName = textOf(o, "typeName");
    log.datetime = textOf(o, "datetime");
    // Only a stored 0 means draft; a missing value, a text or another number gives 1, publish.
    log.publishOrDraft = o.value(QStringLiteral("publishOrDraft")).toInt(1) == 0 ? 0 : 1;
    log.notifyPrincipal = o.value(QStringLiteral("notifyPrincipal")).toBool();
    log.classes = idsOf(o.value(QStringLiteral("classes")));
    log.tagged = idsOf(o.value(QStringLiteral("tagged")));
    log.isUpdate = o.value(QStringLiteral("isUpdate")).toBool();
    // An element that is no object becomes a blank update instead of being skipped, so those after
    // it keep their places and updateIndex still fits.
    for (const QJsonValue& v : o.value(QStringLiteral("updates")).toArray()) {
        const QJsonObject u = v.toObject();
        DailyLogUpdate update;
        update.id = std::max(0, u.value(QStringLiteral("id")).toInt());
        update.content = textOf(u, "content");
        update.teacherId = u.value(QStringLiteral("teacherId")).toInt();
        update.datetime = textOf(u, "datetime");
        update.isPublished = u.value(QStringLiteral("isPublished")).toBool();
        update.attachments = JobForm::attachments(u.value(QStringLiteral("attachments")).toArray());
        log.updates << update;
    }
    log.attachments = JobForm::attachments(o.value(QStringLiteral("attachments")).toArray());
    const int index = o.value(QStringLiteral("updateIndex")).toInt();
    // An update job without its update cannot be saved as the teacher wrote it.
    if (log.isUpdate && (index < 0 || index >= log.updates.size()))
        return false;
    // No composer of this run holds its writing.
    log.writing = 0;
    job.otherParams.currentUpdateIndex = index;
    job.data = QVariant::fromValue(log);
    return true;
}

// Tells whether the item already has a server id, so that sending it again addresses that item.
// For an update its own id counts and not its log's: log 120 with an update still at 0 gives
// false.
bool DailyLogSaveHandOff::saveRepeatable(const BackgroundProcess& job) const
{
    if (!job.data.canConvert<DailyLog>())
        return false;
    const DailyLog log = job.data.value<DailyLog>();
    const int index = job.otherParams.currentUpdateIndex;
    if (log.isUpdate)
        return index >= 0 && index < log.updates.size() && log.updates.at(index).id > 0;
    return log.id > 0;
}

// Prepares the check whether a save has already reached the server: a form that asks for the list
// of one day, and a test to run on the reply. Nothing is sent here. No result means that this job
// cannot be checked in this way.
std::optional<SavedLookup> DailyLogSaveHandOff::savedLookup(const BackgroundProcess& job, int teacherId) const
{
    if (!job.data.canConvert<DailyLog>())
        return std::nullopt;
    const DailyLog log = job.data.value<DailyLog>();
    const int index = job.otherParams.currentUpdateIndex;
    const bool update = log.isUpdate && index >= 0 && index < log.updates.size();
    // An update is searched for under its log, so without the log's id there is nothing to search
    // in.
    if (update && log.id <= 0)
        return std::nullopt;
    const QString when = update ? log.updates.at(index).datetime : log.datetime;
    // A time that was not chosen was filled in by fields() at sending and is not in the job's log.
    // It cannot be compared later, so the tests below then leave the time out.
    const bool chosen = !when.trimmed().isEmpty() && when != DateTimeManager::EMPTY_DATE_TIME;
    // The log is listed on the day it is posted for: its chosen time's, or the save's.
    const QString day = chosen ? when.left(10) : SavedLookup::sentDay(job.vars);
    // One value serves both the form and inList(), so the test knows how many entries were asked
    // for.
    constexpr int limit = 100;
    SavedLookup lookup;
    lookup.form.set(QStringLiteral("action"), QStringLiteral("getDailyLogLists"))
        .set(QStringLiteral("teacherId"), teacherId)
        .set(QStringLiteral("classId"), job.otherParams.selectedClassId)
        .set(QStringLiteral("dcodeId"), job.otherParams.dcodeId)
        .set(QStringLiteral("date"), day)
        .set(QStringLiteral("offset"), 0)
        .set(QStringLiteral("limit"), limit);
    const QString content = update ? log.updates.at(index).content : log.content;
    QList<int> tagged = log.tagged;
    // Sorted here and in the test, so the order of the tagged people does not matter: 5, 2 equals
    // 2, 5.
    std::sort(tagged.begin(), tagged.end());
    // The test runs after this function has returned, so it holds copies; the inner one is used
    // only during the call and may refer to them.
    lookup.holds = [log, update, content, when, chosen, tagged, teacherId, limit](const QJsonObject& reply) {
        return SavedLookup::inList(reply, QStringLiteral("lists"), limit, [&](const QJsonObject& entry) {
            const DailyLog listed = DailyLog::parseJSON(entry);
            if (update) {
                if (listed.id != log.id)
                    return false;
                // The id given to the update is not known here, so it is recognised by its text,
                // its teacher and, when chosen, its time.
                for (const DailyLogUpdate& u : listed.updates)
                    if (u.content == content && u.teacherId == teacherId && (!chosen || u.datetime == when))
                        return true;
                return false;
            }
            QList<int> listedTagged = listed.tagged;
            std::sort(listedTagged.begin(), listedTagged.end());
            // A new log has no id to compare, so all these fields must agree. The text is compared
            // exactly, including case and spaces.
            return listed.type == log.type && listed.content == content && listed.teacherId == teacherId &&
                   listedTagged == tagged && (!chosen || listed.datetime == when);
        });
    };
    return lookup;
}

QString DailyLogSaveHandOff::itemName(const BackgroundProcess& job) const
{
    // The label wins when there is one. Without a daily log in the job the label is returned even
    // when empty; otherwise the first 40 characters of the log's text serve as the name.
    if (!job.progressLabel.isEmpty() || !job.data.canConvert<DailyLog>())
        return job.progressLabel;
    return job.data.value<DailyLog>().content.left(40);
}

// Builds a key for the piece of writing a job holds, with the update's index as its part, or -1
// for the log itself. Writing 7 of a new log gives "writing 7 -1"; a job without a writing number,
// for update 45 at index 2 of log 120, gives "log 120 2 45". An item with neither a writing number
// nor the needed ids has no key.
QString DailyLogSaveHandOff::writingOf(const BackgroundProcess& job) const
{
    if (!job.data.canConvert<DailyLog>())
        return {};
    const DailyLog log = job.data.value<DailyLog>();
    const int index = job.otherParams.currentUpdateIndex;
    const bool update = log.isUpdate && index >= 0 && index < log.updates.size();
    const int part = update ? index : -1;
    // The writing number comes first because it stays the same when a save changes the id from 0,
    // so the key does not change with it.
    if (log.writing != 0)
        return QStringLiteral("writing %1 %2").arg(log.writing).arg(part);
    if (log.id > 0 && (!update || log.updates.at(index).id > 0))
        return QStringLiteral("log %1 %2 %3").arg(log.id).arg(part).arg(update ? log.updates.at(index).id : 0);
    return {};
}
