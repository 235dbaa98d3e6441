/*
 * Sends a queued writing to the server and brings the answer back into the model, the job and the
 * device cache; two smaller commands delete an item and load the acknowledgement options. SaveNews
 * works on a copy of the job's item, with the upload list and any id an earlier save brought. On
 * success it shares that id and the registered files with later saves of the same writing, updates
 * the list if the class is shown, stores the item and then reports. Each command sends its
 * failures through its own fail(), which logs and dispatches the failed event.
 */
#include "news/NewsSave.h"

#include "classes/ClassModel.h"
#include "classes/TeacherModel.h"
#include "core/config/AppConfig.h"
#include "core/config/MyConstants.h"
#include "core/database/DBConnection.h"
#include "core/net/ReplyFields.h"
#include "core/util/DateTimeManager.h"
#include "core/util/LogManager.h"
#include "modules/ComposerSupport.h"
#include "news/NewsModel.h"
#include "news/NewsUnsent.h"
#include "news/NewsWriting.h"
#include "upload/BackgroundProcess.h"
#include "upload/BackgroundProcessModel.h"
#include "upload/UploadDriver.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>

// The names under which a job's vars hold its settings. execute() and registeredOf() read them
// back, so whoever fills a job must use these same constants.
const QString NewsJob::MODE = QStringLiteral("mode");
const QString NewsJob::TEMPLATE_ID = QStringLiteral("classNewsTypeId");
const QString NewsJob::SEND = QStringLiteral("Send");
const QString NewsJob::DRAFT = QStringLiteral("Draft");
const QString NewsJob::FILES = QStringLiteral("files");

namespace {
QString compact(const QJsonArray& list) { return QString::fromUtf8(QJsonDocument(list).toJson(QJsonDocument::Compact)); }
QString sys(SysKey key) { return AppConfig::sys(key); }
}  // namespace

namespace NewsSaveForm {

QString attachmentText(const AttachmentList& attachments, int teacherId, const QDateTime& now)
{
    const QString dttm = DateTimeManager::formatDateToString(DateTimeManager::DEFAULT_PATTERN, now);
    const QJsonArray list = ComposerSupport::registeredEntries(
        attachments, [&](const Attachment& a) { return a.toSaveEntry(teacherId, QStringLiteral("2"), dttm); },
        QStringLiteral("saveNews"));
    // With no entry to send, the field holds the word null and not an empty array.
    return list.isEmpty() ? QStringLiteral("null") : compact(list);
}

// Null classes are skipped. One class with id 4 and name Owls gives [{"className":"Owls","id":4}];
// no classes give [], unlike the attachment field.
QString classIdsText(const QList<TeacherClassPtr>& classes)
{
    QJsonArray list;
    for (const TeacherClassPtr& c : classes)
        if (c)
            list.append(QJsonObject{{QStringLiteral("id"), c->id}, {QStringLiteral("className"), c->name}});
    return compact(list);
}

FormFields fields(const Input& in)
{
    FormFields vars;
    vars.set(QStringLiteral("action"), QStringLiteral("saveNews"));
    vars.set(QStringLiteral("teacherId"), in.teacherId);
    vars.set(QStringLiteral("newsId"), in.news.id);
    vars.set(QStringLiteral("classNewsTypeId"), in.templateId);
    vars.set(QStringLiteral("classId"), in.classId);
    vars.set(QStringLiteral("subject"), in.news.title);
    vars.set(QStringLiteral("content"), in.news.content);
    vars.set(QStringLiteral("ackReq"), in.news.acknowledgementType.id);
    // The stored day is parsed and written out again in one fixed form; a text that is empty or
    // cannot be read as a date goes out as an empty field.
    const std::optional<QDate> cutOff = DateTimeManager::readDate(in.news.acknowledgementType.cutOffDate);
    vars.set(QStringLiteral("cutOffDate"), cutOff ? cutOff->toString(QStringLiteral("yyyy-MM-dd")) : QString());
    vars.set(QStringLiteral("mode"), in.mode);
    vars.set(QStringLiteral("attachment"), attachmentText(in.news.attachments, in.teacherId, in.now));
    vars.set(QStringLiteral("classIds"), classIdsText(in.news.classList));
    return vars;
}

}  // namespace NewsSaveForm

namespace NewsJob {

QJsonArray filesOf(const AttachmentList& attachments)
{
    QJsonArray files;
    for (const Attachment& a : attachments)
        files.append(a.isLocal() ? a.file : QString());
    return files;
}

namespace {
// The device files of a job's list that its run registered, in list order, each with what the
// server made of it.
QList<std::pair<QString, Attachment>> registeredOf(const BackgroundProcess& job)
{
    const QJsonArray queued = job.vars.value(FILES).toArray();
    QList<std::pair<QString, Attachment>> out;
    // The two lists are paired by position, up to the end of the shorter one. A file counts when
    // it was local at queueing and its upload entry no longer is: with ["", "a.jpg", "b.jpg"]
    // queued and b.jpg still local, the result is a.jpg alone.
    for (qsizetype i = 0; i < queued.size() && i < job.uploadLists.size(); ++i) {
        const QString file = queued.at(i).toString();
        if (!file.isEmpty() && !job.uploadLists.at(i).isLocal())
            out.append({file, job.uploadLists.at(i)});
    }
    return out;
}
}  // namespace

QStringList registeredFiles(const BackgroundProcess& job)
{
    QStringList out;
    for (const auto& [file, stored] : registeredOf(job))
        out << file;
    return out;
}

// Replaces the later job's local files with what the server made of them in the finished one. The
// match goes by device file and not by position, so files added, removed or reordered in between
// do no harm; for a file listed twice, the last registration counts.
void takeRegistered(const BackgroundProcess& finished, BackgroundProcess& later)
{
    QHash<QString, Attachment> registered;
    for (const auto& [file, stored] : registeredOf(finished))
        registered.insert(file, stored);
    for (Attachment& a : later.uploadLists) {
        if (!a.isLocal() || !registered.contains(a.file))
            continue;
        // The assignment below overwrites the whole entry, so the later job's rotation is first
        // carried into this copy.
        Attachment stored = registered.value(a.file);
        stored.rotation = a.rotation;  // turned again since, perhaps
        a = stored;
    }
}

void dropKeptOf(NewsModel& model, const News& queued)
{
    if (queued.id != 0 || queued.composition == 0)
        return;
    // All new items share key 0 in the draft cache, so the composition has to match too; without
    // that test another new writing's kept edits would be dropped.
    if (const std::optional<News> kept = model.cacheLists.find(0); kept && kept->composition == queued.composition)
        model.cacheLists.remove(0);
}

void takeUnsentRow(Injector& injector, BackgroundProcess& job)
{
    if (!injector.has<NewsUnsentRows>() || !job.data.canConvert<News>())
        return;
    // A key of 0 means there is no row to hand over, and the job's vars stay as they were.
    if (const qint64 key = injector.get<NewsUnsentRows>().take(job.data.value<News>().composition))
        job.vars.insert(UploadDriver::UNSENT_ROW, key);
}

}  // namespace NewsJob

// ---- SaveNews

SaveNews::SaveNews(const NewsEvent& event, Injector& injector)
    : CustomCommand(injector), model_(injector.get<NewsModel>()), classes_(injector.get<ClassModel>()),
      teachers_(injector.get<TeacherModel>()), queues_(injector.get<BackgroundProcessModel>()), job_(event.job)
{
}

void SaveNews::passOnRegistered()
{
    // Finds other jobs of the same writing and leaves out the job just saved. The composition must
    // not be 0 here, which the caller checks: otherwise all jobs without one would match each
    // other.
    const auto sameWriting = [this](const BackgroundProcessPtr& later) {
        return later && later != job_ && later->data.canConvert<News>() &&
               later->data.value<News>().composition == news_.composition;
    };
    if (const BackgroundProcessModel::Queue* q = queues_.queue(MyConstants::MOD_CLASSNEWS))
        for (const BackgroundProcessPtr& later : q->jobs)
            if (sameWriting(later))
                NewsJob::takeRegistered(*job_, *later);
    // The job waiting for its option is kept in the writing state, so it is looked up apart from
    // the queue.
    const BackgroundProcessPtr held = injector().get<NewsWritingState>().toBeSent;
    if (sameWriting(held))
        NewsJob::takeRegistered(*job_, *held);
}

void SaveNews::execute()
{
    if (!job_ || !job_->data.canConvert<News>()) {
        fail(sys(msgkey::sys::Text25), QStringLiteral("no news job to save"));
        return;
    }
    news_ = job_->data.value<News>();
    // Two copies are needed: news_ takes on the registered files and perhaps an id, while queued_
    // stays as the job brought it, to be compared with kept edits or kept itself after a failure.
    queued_ = news_;
    // The job's own list holds the files as the server registered them.
    news_.attachments = job_->uploadLists;
    // Saved again before the first save of this new writing came back: that item it is.
    if (news_.id == 0 && news_.composition != 0)
        news_.id = model_.savedCompositions.value(news_.composition, 0);
    NewsSaveForm::Input in;
    in.news = news_;
    in.teacherId = teachers_.teacher ? teachers_.teacher->id : 0;
    in.templateId = job_->vars.value(NewsJob::TEMPLATE_ID).toInt();
    // The class comes from the job and not from the current selection, which may have changed
    // since the job was made.
    in.classId = job_->otherParams.selectedClassId;
    in.mode = job_->vars.value(NewsJob::MODE).toString();
    in.now = QDateTime::currentDateTime();
    processAPI(AppConfig::requestURL(), getParams(NewsSaveForm::fields(in)));
}

void SaveNews::onAPIResult(const QJsonObject& reply)
{
    if (resultOf(reply) != SUCCESS) {
        fail(ReplyFields::reason(reply, sys(msgkey::sys::Text25)));
        return;
    }
    // A successful reply without a readable id counts as a failure, since the item could be
    // neither listed nor stored under its id.
    const std::optional<int> id = ReplyFields::id(reply.value(QStringLiteral("classNewsId")));
    if (!id) {
        fail(sys(msgkey::sys::Text25), QStringLiteral("the reply holds no classNewsId"));
        return;
    }
    News saved = news_;
    saved.id = *id;
    if (news_.composition != 0) {
        // If composition 9 went out with id 0 and came back as 57, a later job of composition 9
        // that still has id 0 is sent by execute() with newsId 57.
        if (news_.id == 0)
            model_.savedCompositions.insert(news_.composition, *id);
        // Runs before the completion event, so that waiting jobs already hold the registered files
        // when listeners hear of the save.
        passOnRegistered();
    }
    // A key missing from the reply leaves the field with the value the item had when sent.
    const auto textOf = [&reply](const char* key, QString& field) {
        if (reply.contains(QLatin1String(key)))
            field = ReplyFields::text(reply.value(QLatin1String(key)));
    };
    textOf("newsDate", saved.newsDate);
    textOf("lastUpdated", saved.lastUpdated);
    textOf("lastOpenned", saved.lastOpenned);
    // The day sent, unless the reply names another.
    if (saved.acknowledgementType.asksAcknowledgement() && !saved.acknowledgementType.cutOffDate.isEmpty())
        saved.cutOffDate = saved.acknowledgementType.cutOffDate;
    textOf("cutOffDate", saved.cutOffDate);
    if (const auto user = ReplyFields::integer(reply.value(QStringLiteral("userId"))))
        saved.userId = *user;
    if (const auto approve = ReplyFields::integer(reply.value(QStringLiteral("approve"))))
        saved.approve = *approve;
    // A missing or empty list leaves the attachments as they were sent. Otherwise the addresses
    // are filled in first, because both the stored text and the parsed attachments are made from
    // the completed list.
    if (const auto media = ReplyFields::list(reply, QStringLiteral("attachmentList")); media && !media->isEmpty()) {
        QJsonArray list = *media;
        const QString dcodeId = job_->otherParams.dcodeId;
        Attachment::fillAddresses(list, news_.attachments,
                                  dcodeId.isEmpty() ? QString() : AppConfig::centrePath() + dcodeId + QLatin1Char('/'));
        saved.media = compact(list);
        saved.attachments = Attachment::parseList(list);
    }
    saved.ackRequired = saved.acknowledgementType.id;
    // The device copy keeps the option as a reply would bring it: read back without it, the
    // item asked nothing and its details lost their acknowledgement line.
    saved.ackOption = saved.acknowledgementType.storedText();

    const int classId = job_->otherParams.selectedClassId;
    const bool shown = classes_.selectedClass && classes_.selectedClass->id == classId;
    if (shown) {
        // The held list and the open item belong to the class shown: only its own job may
        // change them. The open item only while it is this writing (or this stored item):
        // the teacher may have opened another one meanwhile.
        model_.takeSaved(saved, news_.id);
        // A job taken up at the start may be saved before the list was loaded: a held list
        // of that one item would pass for the loaded list. The next load or update brings it.
        if (!model_.list.replaceHeld(saved) && !job_->vars.value(UploadDriver::TAKEN_UP).toBool())
            model_.list.items.append(saved);
        // The kept edits go, except a new item written since, or a title, text or file changed
        // after Save and kept by Back while this save ran.
        model_.keptWhileSaving.saved<News>(
            model_.cacheLists, queued_.id,
            [this](const News& k) { return queued_.id != 0 || k.composition == queued_.composition; },
            [this](const News& k) {
                // The comparison uses queued_ and not news_, whose attachments were already
                // exchanged for the upload list; an unchanged draft could otherwise look edited
                // and stay.
                return k.title == queued_.title && k.content == queued_.content && k.attachments == queued_.attachments;
            });
    }
    // From here the job itself carries the saved item with its id, for the listeners that get the
    // job through the event.
    job_->data = QVariant::fromValue(saved);
    NewsEvent done(NewsEvent::SAVE_NEWS_COMPLETE, saved);
    done.job = job_;
    done.forSelectedClass = shown;
    // The event goes out after the store has ended, whether it worked or not, so a listener that
    // reads the cache on success finds the new rows. The item and class id are captured by value
    // because the work may run after this method returns.
    DBConnection::conn().transaction(
        this, [this, saved, classId] { model_.storeDetails(saved, classId); }, [this, done] { dispatch(done); },
        [this, done](const SqlError& e) {
            // Saved on the server; only the device copy is behind until the next load.
            LogManager::log(QStringLiteral("saveNews: the saved item was not stored: ") + LogManager::shorten(e.text));
            dispatch(done);
        });
}

void SaveNews::onAPIFailed(bool isConnected, const QString&)
{
    fail(isConnected ? sys(msgkey::sys::Text25) : NO_CONNECTION_MESSAGE);
}

// `message` travels in the event, while `why` goes to the log alone, in place of the message when
// given.
void SaveNews::fail(const QString& message, const QString& why)
{
    LogManager::log(QStringLiteral("saveNews: ") + (why.isEmpty() ? LogManager::shorten(message) : why));
    // A new item the server did not take is kept as it went, for the blank template to give
    // back, unless something of a new item is kept already (newer, or another writing).
    const bool ownClass = job_ && classes_.selectedClass && classes_.selectedClass->id == job_->otherParams.selectedClassId;
    if (ownClass && queued_.id == 0 && queued_.composition != 0 && !model_.cacheLists.contains(0))
        model_.cacheLists.keep(queued_);
    NewsEvent failed(NewsEvent::SAVE_NEWS_FAILED, news_);
    failed.message = message;
    failed.job = job_;
    dispatch(failed);
}

// ---- DeleteClassNews

DeleteClassNews::DeleteClassNews(const NewsEvent& event, Injector& injector)
    : CustomCommand(injector), teachers_(injector.get<TeacherModel>()), model_(injector.get<NewsModel>()), news_(event.news)
{
}

void DeleteClassNews::execute()
{
    // An item without a positive id was not stored on the server, so the request is not sent and
    // the command fails at once.
    if (!news_ || news_->id <= 0) {
        fail(sys(msgkey::sys::Text27));
        return;
    }
    FormFields vars;
    vars.set(QStringLiteral("action"), QStringLiteral("deleteClassNews"));
    vars.set(QStringLiteral("teacherId"), teachers_.teacher ? teachers_.teacher->id : 0);
    vars.set(QStringLiteral("newsId"), news_->id);
    processAPI(AppConfig::requestURL(), getParams(vars));
}

void DeleteClassNews::onAPIResult(const QJsonObject& reply)
{
    if (resultOf(reply) != SUCCESS) {
        fail(ReplyFields::reason(reply, sys(msgkey::sys::Text27)));
        return;
    }
    // A writing whose item is gone saves as a new item again, not over the deleted one.
    const int id = news_->id;
    // The map is keyed by composition, so the entries are searched by value: with 9 to 57 and 12
    // to 60, deleting item 57 removes the first and leaves the second.
    model_.savedCompositions.removeIf([id](QHash<quint64, int>::iterator it) { return it.value() == id; });
    dispatch(NewsEvent(NewsEvent::DELETE_CLASS_NEWS_DONE, news_));
}

void DeleteClassNews::onAPIFailed(bool isConnected, const QString&)
{
    fail(isConnected ? sys(msgkey::sys::Text27) : NO_CONNECTION_MESSAGE);
}

void DeleteClassNews::fail(const QString& message)
{
    LogManager::log(QStringLiteral("deleteClassNews: ") + LogManager::shorten(message));
    NewsEvent failed(NewsEvent::DELETE_CLASS_NEWS_FAILED, news_);
    failed.message = message;
    dispatch(failed);
}

// ---- GetAcknowledgementOptions

GetAcknowledgementOptions::GetAcknowledgementOptions(const NewsEvent& event, Injector& injector)
    : CustomCommand(injector), model_(injector.get<NewsModel>()), news_(event.news)
{
}

// The item is not part of the request; it is carried through to the ending event, so that
// listeners know which item the options were asked for.
void GetAcknowledgementOptions::execute()
{
    FormFields vars;
    vars.set(QStringLiteral("action"), QStringLiteral("getAcknowledgementOption"));
    processAPI(AppConfig::requestURL(), getParams(vars), true, true, true, sys(msgkey::sys::Text9));
}

void GetAcknowledgementOptions::onAPIResult(const QJsonObject& reply)
{
    if (resultOf(reply) != SUCCESS) {
        fail(ReplyFields::reason(reply, sys(msgkey::sys::Text11)));
        return;
    }
    const auto list = ReplyFields::list(reply, QStringLiteral("acknowledgementOptions"));
    if (!list) {
        fail(sys(msgkey::sys::Text11), QStringLiteral("the reply holds no acknowledgementOptions"));
        return;
    }
    // Entries that are not objects are skipped in parsing, so even a filled reply may end up
    // empty. The model is set only after this check, so a failed load leaves earlier options in
    // place.
    const QList<AcknowledgementOption> options = NewsModel::parseAcknowledgementOptionList(*list);
    if (options.isEmpty()) {
        fail(sys(msgkey::sys::newsNoOptions), QStringLiteral("the option list is empty"));
        return;
    }
    // Set before the event is dispatched, because the event carries the item and not the options;
    // listeners find those in the model.
    model_.acknowledgementOptions = options;
    dispatch(NewsEvent(NewsEvent::GET_ACKNOWLEDGEMENT_OPTION_LIST_COMPLETE, news_));
}

void GetAcknowledgementOptions::onAPIFailed(bool isConnected, const QString&)
{
    fail(isConnected ? sys(msgkey::sys::Text11) : NO_CONNECTION_MESSAGE);
}

void GetAcknowledgementOptions::fail(const QString& message, const QString& why)
{
    LogManager::log(QStringLiteral("getAcknowledgementOption: ") + (why.isEmpty() ? LogManager::shorten(message) : why));
    NewsEvent failed(NewsEvent::GET_ACKNOWLEDGEMENT_OPTION_LIST_FAILED, news_);
    failed.message = message;
    dispatch(failed);
}
