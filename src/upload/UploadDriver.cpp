#include "upload/UploadDriver.h"

#include "upload/BackgroundProcess.h"
#include "upload/BackgroundProcessEvent.h"
#include "attachments/CommMediaEvent.h"
#include "core/config/AppConfig.h"
#include "core/config/MyConstants.h"
#include "core/net/UploadIndicator.h"
#include "core/util/LogManager.h"
#include "framework/EventBus.h"
#include "inbox/DataEvent.h"

#include <QPointer>

UploadDriver::UploadDriver(EventBus& bus, BackgroundProcessModel& model, UploadStore& store, QObject* parent)
    : QObject(parent), bus_(bus), model_(model), store_(store), jobContext_(new QObject(this))
{
    bus_.listen<BackgroundProcessEvent>(BackgroundProcessEvent::TRIGGER_PROCESS, this,
                                        [this](const BackgroundProcessEvent& e) { initProcess(e.mode); });
    bus_.listen<CommMediaEvent>(CommMediaEvent::PROCESS_UPLOAD_DONE, this,
                                [this](const CommMediaEvent& e) { onRegistered(e); });
    bus_.listen<CommMediaEvent>(CommMediaEvent::PROCESS_UPLOAD_FAILED, this,
                                [this](const CommMediaEvent& e) { onRegistrationFailed(e); });
    bus_.listen<DataEvent>(DataEvent::CLEAN_MODELS, this, [this](const DataEvent& e) { onCleanModels(e.isChangeClass); });
}

UploadDriver::~UploadDriver()
{
    // The main screen goes (logout, quit) with uploads in flight: every job stops without a
    // further event, and the queues go with it, so that the next main screen's driver finds
    // no busy flag it never set (the gallery's files are stored and resumed from there).
    for (const QString& mode : {MyConstants::MOD_GALLERY, MyConstants::MOD_CLASSNEWS, MyConstants::MOD_MESSAGE,
                                MyConstants::MOD_INFANTCARE, MyConstants::MOD_ROUTINECARE, MyConstants::MOD_DAILYLOG}) {
        if (const BackgroundProcessPtr job = model_.current(mode)) {
            job->removeListeners(jobContext_);
            job->stop();
        }
    }
    model_.release();
}

void UploadDriver::enqueue(const BackgroundProcessPtr& job)
{
    model_.append(job);
    initProcess(job->mode);
}

void UploadDriver::initProcess(const QString& mode)
{
    const bool gallery = mode == MyConstants::MOD_GALLERY;
    if (model_.busy(mode))
        return;
    const BackgroundProcessPtr job = model_.current(mode);
    if (!job) {
        if (gallery)
            model_.isGalleryUploadOnGoing = false;
        checkIdle();
        return;
    }
    if (gallery) {
        model_.isGalleryUploadOnGoing = true;
        galleryProgress_ = false;
    }
    model_.setBusy(mode, true);
    // Registration clears an uploaded file's device path: the list is taken before it starts.
    if (!jobFiles_.contains(job->id())) {
        QStringList files;
        for (const Attachment& item : job->uploadLists)
            if (item.isLocal() && !item.file.isEmpty())
                files << item.file;
        jobFiles_.insert(job->id(), files);
    }
    listenTo(job);
    job->initiate(indicator_);
}

void UploadDriver::listenTo(const BackgroundProcessPtr& job)
{
    job->removeListeners(jobContext_);
    job->listen<BackgroundProcessEvent>(BackgroundProcessEvent::UPLOAD_DONE, jobContext_,
                                        [this](const BackgroundProcessEvent& e) { onUploadDone(e); });
    job->listen<BackgroundProcessEvent>(BackgroundProcessEvent::PROCESS_FAILED, jobContext_,
                                        [this](const BackgroundProcessEvent& e) { onJobFailed(e); });
    job->listen<BackgroundProcessEvent>(BackgroundProcessEvent::PROCESS_DONE, jobContext_,
                                        [this](const BackgroundProcessEvent& e) { onJobDone(e); });
    for (const QString& t : {BackgroundProcessEvent::RETRY_UPLOAD, BackgroundProcessEvent::IO_ERROR}) {
        job->listen<BackgroundProcessEvent>(t, jobContext_, [this](const BackgroundProcessEvent& e) {
            BackgroundProcessEvent shown(BackgroundProcessEvent::SHOW_MESSAGE, e.mode);
            shown.message = e.message;
            shown.jobId = e.jobId;
            bus_.dispatch(shown);
        });
    }
}

BackgroundProcessPtr UploadDriver::currentJob(const QString& mode, quint64 jobId) const
{
    const BackgroundProcessPtr job = model_.current(mode);
    return job && job->id() == jobId ? job : nullptr;
}

void UploadDriver::onUploadDone(const BackgroundProcessEvent& e)
{
    const BackgroundProcessPtr job = currentJob(e.mode, e.jobId);
    if (!job)
        return;
    CommMediaEvent request(CommMediaEvent::PROCESS_UPLOAD, e.media, e.objectVar, QString(), job->currentUploadIndex,
                           job->otherParams.selectedClassId, e.mode);
    request.categoryId = job->otherParams.categoryId;
    request.jobId = job->id();
    bus_.dispatch(request);
}

void UploadDriver::onRegistered(const CommMediaEvent& e)
{
    const BackgroundProcessPtr job = currentJob(e.mode, e.jobId);
    if (!job) {
        LogManager::log(QStringLiteral("upload: a registration for a job that is no longer current is left alone"));
        return;
    }
    if (e.mode == MyConstants::MOD_GALLERY) {
        // The stored row is dropped only now that the server holds the file: a run killed
        // before this point uploads the file again at the next start.
        const int storedId = job->currentObject() ? job->currentObject()->id : 0;
        galleryProgress_ = true;
        job->setMediaData(e.media, e.newFileName);
        const quint64 id = job->id();
        QPointer<UploadDriver> self(this);
        store_.deleteUploadInfo(storedId, [self, this, id](bool ok, const QString& reason) {
            if (!self)
                return;  // the driver went with the main screen
            if (!ok)
                LogManager::log(QStringLiteral("upload: the stored upload could not be dropped: ") + LogManager::shorten(reason));
            if (const BackgroundProcessPtr current = currentJob(MyConstants::MOD_GALLERY, id))
                current->proceedToNextUpload();
        });
        return;
    }
    job->setMediaData(e.media, e.newFileName);
    job->proceedToNextUpload();
}

void UploadDriver::onRegistrationFailed(const CommMediaEvent& e)
{
    const BackgroundProcessPtr job = currentJob(e.mode, e.jobId);
    if (!job) {
        LogManager::log(QStringLiteral("upload: a failed registration for a job that is no longer current is left alone"));
        return;
    }
    if (e.mode == MyConstants::MOD_GALLERY) {
        BackgroundProcessEvent shown(BackgroundProcessEvent::SHOW_MESSAGE, e.mode);
        shown.message = e.message;
        shown.jobId = e.jobId;
        bus_.dispatch(shown);
    }
    job->showBusy(AppConfig::sys(QStringLiteral("Text28")));
    ++uploadRetry_;
    if (uploadRetry_ > MAX_REGISTRATION_RETRIES) {
        uploadRetry_ = 0;
        if (e.mode == MyConstants::MOD_GALLERY)
            job->proceedToNextUpload();  // the item stays local and stored; a later run tries it again
        else
            ask(job, e.message);
        return;
    }
    // The file goes again under the upload's own retry text (the reason is for the log).
    LogManager::log(QStringLiteral("upload: registration refused: ") + LogManager::shorten(e.message));
    job->retryUpload();
}

void UploadDriver::onJobFailed(const BackgroundProcessEvent& e)
{
    const BackgroundProcessPtr job = currentJob(e.mode, e.jobId);
    if (!job)
        return;
    if (e.mode == MyConstants::MOD_GALLERY) {
        job->proceedToNextUpload();
        return;
    }
    ask(job, e.message.isEmpty() ? AppConfig::sys(QStringLiteral("Text88")) : e.message);
}

void UploadDriver::ask(const BackgroundProcessPtr& job, const QString& message)
{
    const QString mode = job->mode;
    const quint64 id = job->id();
    if (!prompt_) {
        LogManager::log(QStringLiteral("upload: no one to ask, the file is left out: ") + LogManager::shorten(message));
        job->proceedToNextUpload();
        return;
    }
    QPointer<UploadDriver> self(this);
    prompt_->askRetry(mode, message, [self, this, mode, id](bool retry) {
        if (!self)
            return;
        const BackgroundProcessPtr current = currentJob(mode, id);
        if (!current)
            return;
        if (retry)
            current->retryUpload();
        else
            current->proceedToNextUpload();
    });
}

void UploadDriver::onJobDone(const BackgroundProcessEvent& e)
{
    const BackgroundProcessPtr job = currentJob(e.mode, e.jobId);
    if (!job)
        return;
    job->removeListeners(jobContext_);
    const quint64 id = job->id();
    if (e.mode == MyConstants::MOD_GALLERY) {
        // What this pass left unregistered waits for the next start, so that a file the
        // server keeps refusing does not hold back the groups stored after it.
        for (const Attachment& item : job->uploadLists)
            if (item.isLocal())
                leftThisRun_.insert(item.id);
        model_.isGalleryUploadOnGoing = false;
        model_.isGalleryUploadFromDB = false;
        advance(e.mode, id);
        return;
    }
    UploadHandOff* handOff = handOffs_.value(e.mode);
    if (!handOff) {
        LogManager::log(QStringLiteral("upload: no module saves the items of ") + e.mode);
        advance(e.mode, id);
        return;
    }
    // A news item is saved under the saving text (the other modules' saves show their own).
    if (e.mode == MyConstants::MOD_CLASSNEWS)
        job->showBusy(AppConfig::sys(QStringLiteral("Text24")));
    const QString mode = e.mode;
    auto answered = std::make_shared<bool>(false);
    QPointer<UploadDriver> self(this);
    handOff->save(job, [self, this, mode, id, answered](bool saved, const QString& message) {
        if (*answered || !self)
            return;
        *answered = true;
        if (!saved)
            LogManager::log(QStringLiteral("upload: the item was not saved: ") + LogManager::shorten(message));
        if (currentJob(mode, id))
            advance(mode, id);
    });
}

void UploadDriver::advance(const QString& mode, quint64 jobId)
{
    if (const BackgroundProcessPtr job = currentJob(mode, jobId))
        job->removeBusy();
    const QStringList files = jobFiles_.take(jobId);
    if (model_.proceedToNextQeue(mode)) {
        model_.setBusy(mode, false);
        emit jobEnded(mode, jobId);
        emit jobFilesReleased(files);
        initProcess(mode);
        return;
    }
    emit jobEnded(mode, jobId);
    emit jobFilesReleased(files);
    if (mode == MyConstants::MOD_GALLERY) {
        model_.isGalleryUploadOnGoing = false;
        // Another stored group may be waiting, or this one still has files.
        resumeGallery();
        return;
    }
    checkIdle();
}

void UploadDriver::resumeGallery(std::function<void(bool)> done)
{
    if (resuming_ || model_.isGalleryUploadOnGoing || model_.busy(MyConstants::MOD_GALLERY)) {
        if (done)
            done(false);
        return;
    }
    resuming_ = true;
    QPointer<UploadDriver> self(this);
    store_.getUploadGroups([self, this, done](std::optional<QList<UploadGroup>> groups) {
        if (!self)
            return;
        resuming_ = false;
        // The first group with files no pass of this run has left behind; when every stored
        // file was tried and the last pass got some registered, the left ones once more (each
        // such pass drops rows, so this ends).
        std::optional<UploadGroup> next;
        const auto pick = [&] {
            for (const UploadGroup& group : *groups) {
                UploadGroup untried = group;
                untried.items.removeIf([this](const Attachment& item) { return leftThisRun_.contains(item.id); });
                if (!untried.items.isEmpty()) {
                    next = untried;
                    return;
                }
            }
        };
        if (groups && !model_.isGalleryUploadOnGoing) {
            pick();
            if (!next && galleryProgress_) {
                leftThisRun_.clear();
                pick();
            }
        }
        if (!next) {
            if (done)
                done(false);
            checkIdle();
            return;
        }
        const UploadGroup& group = *next;
        auto job = std::make_shared<BackgroundProcess>(MyConstants::MOD_GALLERY);
        job->uploadLists = group.items;
        job->otherParams.selectedClassId = group.classId;
        job->otherParams.dcodeId = group.dcodeId;
        job->otherParams.categoryId = group.categoryId;
        job->otherParams.currentMonthYear = group.month();
        job->otherParams.uploadGroupId = group.groupId;
        model_.isGalleryUploadFromDB = true;
        model_.append(job);
        if (done)
            done(true);
        initProcess(MyConstants::MOD_GALLERY);
    });
}

void UploadDriver::onCleanModels(bool isChangeClass)
{
    if (isChangeClass) {
        // The jobs go on for the class they were made in, out of the way of the new class's
        // screens: in the progress bar from now on.
        model_.cleanForClassSwitch();
        model_.hideJobs();
        for (const QString& mode : {MyConstants::MOD_CLASSNEWS, MyConstants::MOD_MESSAGE, MyConstants::MOD_INFANTCARE,
                                    MyConstants::MOD_ROUTINECARE, MyConstants::MOD_DAILYLOG})
            if (const BackgroundProcessPtr job = model_.current(mode)) {
                job->hideProcess = true;
                job->removeBusy();
            }
        return;
    }
    for (const QString& mode : {MyConstants::MOD_CLASSNEWS, MyConstants::MOD_MESSAGE, MyConstants::MOD_INFANTCARE,
                                MyConstants::MOD_ROUTINECARE, MyConstants::MOD_DAILYLOG}) {
        if (const BackgroundProcessPtr job = model_.current(mode)) {
            job->removeListeners(jobContext_);
            job->stop();
        }
    }
    model_.clean();
}

void UploadDriver::checkIdle()
{
    if (resuming_)
        return;
    for (const QString& mode : {MyConstants::MOD_GALLERY, MyConstants::MOD_CLASSNEWS, MyConstants::MOD_MESSAGE,
                                MyConstants::MOD_INFANTCARE, MyConstants::MOD_ROUTINECARE, MyConstants::MOD_DAILYLOG}) {
        if (model_.busy(mode) || model_.current(mode))
            return;
    }
    emit idle();
}
