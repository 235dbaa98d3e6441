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
#include "upload/JobForm.h"

#include <QDateTime>
#include <QFileInfo>
#include <QPointer>

QString UploadHandOff::itemName(const BackgroundProcess& job) const { return job.progressLabel; }

const QString UploadDriver::TAKEN_UP = QStringLiteral("takenUp");
const QString UploadDriver::SENT_ON = QStringLiteral("sentOn");
const QString UploadDriver::UNSENT_ROW = QStringLiteral("unsentRow");

UploadDriver::UploadDriver(EventBus& bus, BackgroundProcessModel& model, UploadStore& store, QObject* parent)
    : QObject(parent), bus_(bus), model_(model), store_(store), jobContext_(new QObject(this))
{
    bus_.listen<BackgroundProcessEvent>(BackgroundProcessEvent::TRIGGER_PROCESS, this,
                                        [this](const BackgroundProcessEvent& e) { initProcess(e.mode); });
    bus_.listen<CommMediaEvent>(CommMediaEvent::PROCESS_UPLOAD_DONE, this, [this](const CommMediaEvent& e) { onRegistered(e); });
    bus_.listen<CommMediaEvent>(CommMediaEvent::PROCESS_UPLOAD_FAILED, this,
                                [this](const CommMediaEvent& e) { onRegistrationFailed(e); });
    bus_.listen<CommMediaEvent>(CommMediaEvent::FIND_UPLOAD_DONE, this, [this](const CommMediaEvent& e) { onFound(e); });
    bus_.listen<CommMediaEvent>(CommMediaEvent::FIND_UPLOAD_FAILED, this, [this](const CommMediaEvent& e) { onFindFailed(e); });
    bus_.listen<DataEvent>(DataEvent::CLEAN_MODELS, this, [this](const DataEvent& e) { onCleanModels(e.isChangeClass); });
    model_.setAppendObserver(this, [this](const BackgroundProcessPtr& job) { keep(job); });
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
    model_.clearAppendObserver(this);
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
    if (gallery)
        model_.isGalleryUploadOnGoing = true;
    model_.setBusy(mode, true);
    // Registration clears an uploaded file's device path: the list is taken before it starts.
    if (!jobFiles_.contains(job->id())) {
        QStringList files;
        for (const Attachment& item : job->uploadLists)
            if (item.isLocal() && !item.file.isEmpty())
                files << item.file;
        jobFiles_.insert(job->id(), files);
    }
    // A kept job starts once it is on the device (its write goes on at once); its queue is
    // busy from now on.
    if (unwritten_.contains(job->id())) {
        deferred_.insert(job->id());
        return;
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
    if (job->mode == MyConstants::MOD_GALLERY) {
        // The gallery shows each file's progress in its cell.
        std::weak_ptr<BackgroundProcess> weak = job;
        for (const QString& t : {BackgroundProcessEvent::UPLOAD_START, BackgroundProcessEvent::UPLOAD_PROGRESS}) {
            job->listen<BackgroundProcessEvent>(t, jobContext_, [this, weak](const BackgroundProcessEvent& e) {
                if (const BackgroundProcessPtr j = weak.lock(); j && j->currentItemId() != 0)
                    emit fileProgress(j->currentItemId(), e.type() == BackgroundProcessEvent::UPLOAD_START ? 0 : e.progress);
            });
        }
    }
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
    if (e.mode == MyConstants::MOD_GALLERY && job->currentItemId() != 0)
        emit fileRegistering(job->currentItemId());
    CommMediaEvent request(CommMediaEvent::PROCESS_UPLOAD, e.media, e.objectVar, QString(), job->currentUploadIndex,
                           job->otherParams.selectedClassId, e.mode);
    request.categoryId = job->otherParams.categoryId;
    request.jobId = job->id();
    if (e.mode == MyConstants::MOD_GALLERY && job->currentItemId() != 0) {
        registerGalleryFile(request, job->currentItemId());
        return;
    }
    bus_.dispatch(request);
}

void UploadDriver::registerGalleryFile(const CommMediaEvent& request, int storedId)
{
    const quint64 jobId = request.jobId;
    QPointer<UploadDriver> self(this);
    store_.registeringName(storedId, [self, this, request, storedId, jobId](bool ok, const QString& earlier) {
        if (!self || !currentJob(MyConstants::MOD_GALLERY, jobId))
            return;
        if (!ok) {
            // Whether an earlier registration went out is not known: none goes now.
            CommMediaEvent failed(CommMediaEvent::PROCESS_UPLOAD_FAILED, request.media, request.uploadVars,
                                  AppConfig::sys(msgkey::sys::Text16), request.mediaIndex, request.selectedClassId, request.mode);
            failed.jobId = jobId;
            onRegistrationFailed(failed);
            return;
        }
        if (earlier.isEmpty()) {
            sendGalleryRegistration(request, storedId);
            return;
        }
        LogManager::log(QStringLiteral("upload: a registration of this file may have reached the server; it is looked up first"));
        CommMediaEvent find(CommMediaEvent::FIND_UPLOAD, request.media, QJsonObject{{QStringLiteral("fileName"), earlier}},
                            QString(), request.mediaIndex, request.selectedClassId, request.mode);
        find.categoryId = request.categoryId;
        find.jobId = jobId;
        lookups_.insert(jobId, std::make_shared<const CommMediaEvent>(request));
        bus_.dispatch(find);
    });
}

void UploadDriver::sendGalleryRegistration(const CommMediaEvent& request, int storedId)
{
    // The name goes on the row before the request goes out: a run stopped from here on looks
    // it up at its next attempt instead of registering it again.
    const quint64 jobId = request.jobId;
    const QString name = request.uploadVars.value(QStringLiteral("fileName")).toString();
    QPointer<UploadDriver> self(this);
    store_.setRegistering(storedId, name, [self, this, request, jobId](bool ok, const QString& reason) {
        if (!self || !currentJob(MyConstants::MOD_GALLERY, jobId))
            return;
        if (!ok) {
            LogManager::log(QStringLiteral("upload: the registration is not sent, its name could not be stored: ") +
                            LogManager::shorten(reason));
            CommMediaEvent failed(CommMediaEvent::PROCESS_UPLOAD_FAILED, request.media, request.uploadVars,
                                  AppConfig::sys(msgkey::sys::Text16), request.mediaIndex, request.selectedClassId, request.mode);
            failed.jobId = jobId;
            failed.answered = true;  // nothing went out
            onRegistrationFailed(failed);
            return;
        }
        bus_.dispatch(request);
    });
}

void UploadDriver::onFound(const CommMediaEvent& e)
{
    const BackgroundProcessPtr job = currentJob(e.mode, e.jobId);
    if (!job || !lookups_.contains(e.jobId))
        return;
    const std::shared_ptr<const CommMediaEvent> request = lookups_.take(e.jobId);
    const int storedId = job->currentItemId();
    if (!e.found) {
        sendGalleryRegistration(*request, storedId);
        return;
    }
    LogManager::log(QStringLiteral("upload: the server holds the file already; it is not registered again"));
    if (!e.media.isLocal()) {
        // The server's record: as the registration's answer.
        CommMediaEvent done(CommMediaEvent::PROCESS_UPLOAD_DONE, e.media, {}, QString(), e.mediaIndex, e.selectedClassId, e.mode,
                            e.newFileName);
        done.categoryId = e.categoryId;
        done.approve = e.approve;
        done.jobId = e.jobId;
        onRegistered(done);
        return;
    }
    // Held, but not on the page read: the row goes and the gallery's next list shows it.
    registrationFailures_.remove({job->id(), storedId});
    job->removeItem(storedId);
    emit fileFoundRegistered(storedId);
    const quint64 id = job->id();
    QPointer<UploadDriver> self(this);
    store_.deleteUploadInfo(storedId, [self, this, id](bool ok, const QString& reason) {
        if (!self)
            return;
        if (!ok)
            LogManager::log(QStringLiteral("upload: the stored upload could not be dropped: ") + LogManager::shorten(reason));
        if (const BackgroundProcessPtr current = currentJob(MyConstants::MOD_GALLERY, id))
            current->proceedToNextUpload();
    });
}

void UploadDriver::onFindFailed(const CommMediaEvent& e)
{
    if (!currentJob(e.mode, e.jobId) || !lookups_.contains(e.jobId))
        return;
    const std::shared_ptr<const CommMediaEvent> request = lookups_.take(e.jobId);
    // Not known whether the server holds it: a failed registration, tried again or given up
    // as any other, never sent blindly.
    CommMediaEvent failed(CommMediaEvent::PROCESS_UPLOAD_FAILED, request->media, request->uploadVars, e.message,
                          request->mediaIndex, request->selectedClassId, request->mode);
    failed.jobId = e.jobId;
    onRegistrationFailed(failed);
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
        const int storedId = job->currentItemId();
        registrationFailures_.remove({job->id(), storedId});
        job->setMediaData(e.media, e.newFileName);
        emit fileRegistered(storedId, e.media, e.approve);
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
    registrationFailures_.remove({job->id(), job->currentItemId()});
    job->setMediaData(e.media, e.newFileName);
    // A later run takes the file as registered, not to be uploaded again.
    if (storedKeys_.contains(job->id()))
        write(job, StoredJob::UPLOADING);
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
    job->showBusy(AppConfig::sys(msgkey::sys::Text28));
    if (e.mode == MyConstants::MOD_GALLERY && e.answered && job->currentItemId() != 0) {
        // Refused: the server holds nothing under that name, the next attempt need not look.
        store_.setRegistering(job->currentItemId(), QString(), [](bool ok, const QString& reason) {
            if (!ok)
                LogManager::log(QStringLiteral("upload: a refused registration's name stays stored: ") +
                                LogManager::shorten(reason));
        });
    }
    // Each file has its own count: one file's refusals take nothing from the next one.
    const QPair<quint64, int> key{job->id(), job->currentItemId()};
    uploadRetry_ = ++registrationFailures_[key];
    if (uploadRetry_ > MAX_REGISTRATION_RETRIES) {
        registrationFailures_.remove(key);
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
        // A stored file that left the device would be tried at every start for ever: its row
        // goes, and the teacher hears which one at the end of the pass.
        if (const std::optional<Attachment> item = job->currentObject();
            item && item->isLocal() && !QFileInfo::exists(item->file)) {
            LogManager::log(QStringLiteral("upload: a gallery file is gone from the device, its stored upload is dropped: ") +
                            LogManager::shorten(item->title));
            lostFiles_ << item->title;
            store_.deleteUploadInfo(item->id, [](bool ok, const QString& reason) {
                if (!ok)
                    LogManager::log(QStringLiteral("upload: the stored upload could not be dropped: ") +
                                    LogManager::shorten(reason));
            });
        }
        job->proceedToNextUpload();
        return;
    }
    ask(job, e.message.isEmpty() ? AppConfig::sys(msgkey::sys::Text88) : e.message);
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
        // What this pass left unregistered keeps its row and waits for the next start (or the
        // teacher's retry), so that a file the server keeps refusing does not hold back the
        // groups stored after it.
        for (const Attachment& item : job->uploadLists)
            if (item.isLocal())
                emit fileGivenUp(item.id);
        model_.isGalleryUploadOnGoing = false;
        model_.isGalleryUploadFromDB = false;
        if (!lostFiles_.isEmpty() && prompt_)
            prompt_->tell(AppConfig::sys(msgkey::sys::UploadFileGone).arg(lostFiles_.join(QStringLiteral(", "))));
        lostFiles_.clear();
        advance(e.mode, id);
        return;
    }
    if (!handOffs_.value(e.mode)) {
        LogManager::log(QStringLiteral("upload: no module saves the items of ") + e.mode);
        advance(e.mode, id);
        return;
    }
    if (!storedKeys_.contains(id)) {
        handOff(job);
        return;
    }
    // The save goes out only once its row says so: a run stopped from here on does not send
    // it again without looking. The row names when it went: the look-up searches that day.
    job->vars.insert(SENT_ON, QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    const QString mode = e.mode;
    QPointer<UploadDriver> self(this);
    write(job, StoredJob::SAVING, [self, this, mode, id](bool ok, const QString& reason) {
        if (!self)
            return;
        if (!ok)
            LogManager::log(QStringLiteral("upload: the stored job could not be marked as saving: ") +
                            LogManager::shorten(reason));
        if (const BackgroundProcessPtr current = currentJob(mode, id))
            handOff(current);
    });
}

void UploadDriver::handOff(const BackgroundProcessPtr& job)
{
    UploadHandOff* handOff = handOffs_.value(job->mode);
    // A news item is saved under the saving text (the other modules' saves show their own).
    if (job->mode == MyConstants::MOD_CLASSNEWS)
        job->showBusy(AppConfig::sys(msgkey::sys::Text24));
    const QString mode = job->mode;
    const quint64 id = job->id();
    auto answered = std::make_shared<bool>(false);
    QPointer<UploadDriver> self(this);
    handOff->save(job, [self, this, mode, id, answered](bool ok, const QString& message) {
        if (*answered || !self)
            return;
        *answered = true;
        if (!ok)
            LogManager::log(QStringLiteral("upload: the item was not saved: ") + LogManager::shorten(message));
        saved(mode, id, ok);
    });
}

void UploadDriver::saved(const QString& mode, quint64 jobId, bool ok)
{
    const BackgroundProcessPtr job = currentJob(mode, jobId);
    if (storedKeys_.contains(jobId)) {
        const qint64 key = storedKeys_.value(jobId);
        if (ok) {
            // The later jobs of the module are written again with it: what the save made (a
            // new item's id) reaches them in the same transaction.
            QList<StoredJob> rewrite;
            if (const BackgroundProcessModel::Queue* q = model_.queue(mode))
                for (const BackgroundProcessPtr& later : q->jobs)
                    if (later && later->id() != jobId && storedKeys_.contains(later->id()))
                        if (const std::optional<StoredJob> row = stored(later, StoredJob::UPLOADING))
                            rewrite << *row;
            storedKeys_.remove(jobId);
            // The job's files are let go once the row is gone, so that their release finds no
            // row holding them; the queue goes on at once.
            const QStringList files = jobFiles_.take(jobId);
            ++dropping_;
            QPointer<UploadDriver> self(this);
            store_.dropJob(key, rewrite, [self, this, files](bool done, const QString& reason) {
                if (!done)
                    LogManager::log(QStringLiteral("upload: a saved job's row could not be dropped: ") +
                                    LogManager::shorten(reason));
                if (!self)
                    return;
                --dropping_;
                emit jobFilesReleased(files);
                checkIdle();
            });
        } else {
            // The row stays for the next start, marked as a failed save; a new save of the
            // same writing takes it over, so the writing never has two.
            LogManager::log(QStringLiteral("upload: the unsaved item stays on the device for the next start"));
            if (job) {
                write(job, StoredJob::FAILED);
                if (const QString writing = writingKey(*job); !writing.isEmpty())
                    failedRows_.insert(writing, key);
            }
            storedKeys_.remove(jobId);
        }
    }
    if (job)
        advance(mode, jobId);
}

void UploadDriver::keep(const BackgroundProcessPtr& job)
{
    if (!job || storedKeys_.contains(job->id()))
        return;
    UploadHandOff* handOff = handOffs_.value(job->mode);
    if (!handOff || !handOff->storedItem(*job))
        return;
    const QString writing = writingKey(*job);
    if (!writing.isEmpty() && failedRows_.contains(writing)) {
        // The failed save's row is this job's now: its write replaces it.
        storedKeys_.insert(job->id(), failedRows_.take(writing));
    } else {
        lastKey_ = std::max(lastKey_ + 1, QDateTime::currentMSecsSinceEpoch());
        storedKeys_.insert(job->id(), lastKey_);
    }
    const quint64 id = job->id();
    const QString mode = job->mode;
    unwritten_.insert(id);
    QPointer<UploadDriver> self(this);
    write(job, StoredJob::UPLOADING, [self, this, id, mode](bool, const QString&) {
        if (!self)
            return;
        unwritten_.remove(id);
        if (!deferred_.remove(id))
            return;
        if (const BackgroundProcessPtr current = currentJob(mode, id)) {
            listenTo(current);
            current->initiate(indicator_);
        }
    });
}

std::optional<StoredJob> UploadDriver::stored(const BackgroundProcessPtr& job, int state) const
{
    UploadHandOff* handOff = handOffs_.value(job->mode);
    const std::optional<QJsonObject> item = handOff ? handOff->storedItem(*job) : std::nullopt;
    if (!item || !storedKeys_.contains(job->id()))
        return std::nullopt;
    StoredJob row;
    row.key = storedKeys_.value(job->id());
    row.teacherId = teacherId_;
    row.mode = job->mode;
    row.state = state;
    row.body = JobForm::job(*job, *item);
    row.replaces = job->vars.value(UNSENT_ROW).toInteger();
    return row;
}

void UploadDriver::write(const BackgroundProcessPtr& job, int state, UploadStore::Done done)
{
    const std::optional<StoredJob> row = stored(job, state);
    if (!row) {
        if (done)
            done(false, QStringLiteral("the job is not kept"));
        return;
    }
    store_.saveJob(*row, [done](bool ok, const QString& reason) {
        if (!ok)
            LogManager::log(QStringLiteral("upload: a job could not be stored: ") + LogManager::shorten(reason));
        if (done)
            done(ok, reason);
    });
}

void UploadDriver::resumeItems(int teacherId, std::function<void(int, int)> done)
{
    teacherId_ = teacherId;
    resumingItems_ = true;
    QPointer<UploadDriver> self(this);
    store_.getJobs(0, [self, this, teacherId, done](std::optional<QList<StoredJob>> rows) {
        if (!self)
            return;
        resumingItems_ = false;
        int queued = 0;
        int offered = 0;
        QSet<QString> modes;
        QList<Offer> checks;
        QStringList told;
        QSet<qint64> known(storedKeys_.cbegin(), storedKeys_.cend());
        for (const StoredJob& row : rows.value_or(QList<StoredJob>())) {
            // Keys only grow, also past another teacher's rows.
            lastKey_ = std::max(lastKey_, row.key);
            if (row.teacherId != teacherId || known.contains(row.key))
                continue;
            UploadHandOff* handOff = handOffs_.value(row.mode);
            if (!handOff) {
                LogManager::log(QStringLiteral("upload: no module takes up a stored job of ") + row.mode);
                continue;
            }
            BackgroundProcessPtr job = JobForm::job(row.mode, row.body);
            if (!job || !handOff->restoreItem(JobForm::item(row.body), *job)) {
                LogManager::log(QStringLiteral("upload: a stored job cannot be read and is dropped"));
                store_.dropJob(row.key, {}, [](bool, const QString&) {});
                continue;
            }
            if (row.state == StoredJob::UNSENT) {
                // Never sent without the teacher: her composer gets it back, and she is told.
                const QString words = handOff->takeUnsent(row.key, *job);
                if (words.isEmpty())
                    store_.dropJob(row.key, {}, [](bool, const QString&) {});
                else
                    told.append(words);
                continue;
            }
            // It runs out of the way of whatever screen the teacher opens: in the progress bar.
            job->hideProcess = true;
            job->vars.insert(TAKEN_UP, true);
            if (row.state == StoredJob::FAILED || (row.state == StoredJob::SAVING && !handOff->saveRepeatable(*job))) {
                checks.append({row, job});
                ++offered;
                continue;
            }
            storedKeys_.insert(job->id(), row.key);
            model_.append(job);
            modes.insert(row.mode);
            ++queued;
        }
        if (queued + offered > 0)
            LogManager::log(QStringLiteral("upload: %1 stored job(s) taken up, %2 to be asked about").arg(queued).arg(offered));
        for (const QString& words : told) {
            if (prompt_)
                prompt_->tell(words);
            else
                LogManager::log(QStringLiteral("upload: no one to tell that a writing was not posted; it stays kept"));
        }
        if (done)
            done(queued, offered);
        for (const QString& mode : modes)
            initProcess(mode);
        for (const Offer& offer : checks)
            check(offer);
        offerNext();
        checkIdle();
    });
}

QString UploadDriver::writingKey(const BackgroundProcess& job) const
{
    UploadHandOff* handOff = handOffs_.value(job.mode);
    const QString writing = handOff ? handOff->writingOf(job) : QString();
    return writing.isEmpty() ? QString() : job.mode + QLatin1Char('\n') + writing;
}

void UploadDriver::check(const Offer& offer)
{
    UploadHandOff* handOff = handOffs_.value(offer.row.mode);
    // A failed change of a stored item: the list shows the item whether or not the change
    // arrived, so the teacher decides.
    const bool change = handOff && handOff->saveRepeatable(*offer.job);
    std::optional<SavedLookup> lookup = handOff && !change ? handOff->savedLookup(*offer.job, teacherId_) : std::nullopt;
    if (!lookup) {
        found(offer, SavedFound::Unknown);
        return;
    }
    ++lookingUp_;
    QPointer<UploadDriver> self(this);
    SavedLookupEvent e(std::move(*lookup), [self, offer](SavedFound f) {
        if (UploadDriver* driver = self.data()) {
            --driver->lookingUp_;
            driver->found(offer, f);
        }
    });
    bus_.dispatch(e);
    if (!*e.taken) {
        LogManager::log(QStringLiteral("upload: nothing looks up saved items"));
        --lookingUp_;
        found(offer, SavedFound::Unknown);
    }
}

void UploadDriver::found(const Offer& offer, SavedFound found)
{
    const bool failed = offer.row.state == StoredJob::FAILED;
    if (found == SavedFound::Present) {
        LogManager::log(QStringLiteral("upload: a stored job's item is on the server already; its row is dropped"));
        answerOffer(offer, false);
        return;
    }
    if (found == SavedFound::Absent && !failed) {
        LogManager::log(QStringLiteral("upload: a stored job's item is not on the server; it is sent again"));
        answerOffer(offer, true);
        return;
    }
    // The look-up failed, or the teacher was told the save failed: she decides.
    offers_.append(offer);
    offerNext();
    checkIdle();
}

void UploadDriver::offerNext()
{
    if (asking_ || offers_.isEmpty())
        return;
    if (!prompt_) {
        LogManager::log(QStringLiteral("upload: no one to ask about the stored jobs; they stay stored"));
        offers_.clear();
        return;
    }
    const Offer offer = offers_.takeFirst();
    asking_ = true;
    QPointer<UploadDriver> self(this);
    UploadHandOff* handOff = handOffs_.value(offer.row.mode);
    const QString name = handOff ? handOff->itemName(*offer.job) : offer.job->progressLabel;
    const QString text =
        AppConfig::sys(offer.row.state == StoredJob::FAILED ? msgkey::sys::UploadJobFailed : msgkey::sys::UploadJobMayBeSent)
            .arg(name);
    prompt_->askRetry(offer.row.mode, text, [self, offer](bool again) {
        // Copies first: asking about the next job may replace this answer, and this closure
        // with it, while it runs.
        const Offer answered = offer;
        if (UploadDriver* driver = self.data()) {
            driver->asking_ = false;
            driver->answerOffer(answered, again);
        }
    });
}

void UploadDriver::answerOffer(const Offer& offer, bool again)
{
    QPointer<UploadDriver> self(this);
    if (again) {
        storedKeys_.insert(offer.job->id(), offer.row.key);
        model_.append(offer.job);
        initProcess(offer.row.mode);
    } else {
        const QStringList files = offer.row.files();
        ++dropping_;
        store_.dropJob(offer.row.key, {}, [self, this, files](bool ok, const QString& reason) {
            if (!ok)
                LogManager::log(QStringLiteral("upload: a dropped job's row stays: ") + LogManager::shorten(reason));
            if (!self)
                return;
            --dropping_;
            if (ok)
                emit jobFilesReleased(files);
            checkIdle();
        });
    }
    offerNext();
    checkIdle();
}

void UploadDriver::advance(const QString& mode, quint64 jobId)
{
    if (const BackgroundProcessPtr job = currentJob(mode, jobId))
        job->removeBusy();
    lookups_.remove(jobId);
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
    auto read = [self, this, done](std::optional<QList<UploadGroup>> groups) {
        if (!self)
            return;
        resuming_ = false;
        // Each stored group is resumed once a run: one whose files cannot go out now waits for
        // the next start instead of being sent again at every job's end.
        std::optional<UploadGroup> next;
        if (groups && !model_.isGalleryUploadOnGoing)
            for (const UploadGroup& group : *groups)
                if (!resumedThisRun_.contains(group.groupId)) {
                    next = group;
                    break;
                }
        if (!next) {
            if (done)
                done(false);
            checkIdle();
            return;
        }
        const UploadGroup& group = *next;
        resumedThisRun_.insert(group.groupId);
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
    };
    // Only the signed-in teacher's groups: another teacher's picks are not theirs to publish.
    if (teacherId_ > 0)
        store_.getTeacherGroups(teacherId_, std::move(read));
    else
        store_.getUploadGroups(std::move(read));
}

void UploadDriver::onCleanModels(bool isChangeClass)
{
    if (isChangeClass) {
        // The jobs go on for the class they were made in, out of the way of the new class's
        // screens: in the progress bar from now on.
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
    // A logout: the teacher was told the waiting items go, and their files go with the
    // device's folders.
    storedKeys_.clear();
    unwritten_.clear();
    deferred_.clear();
    offers_.clear();
    failedRows_.clear();
    store_.dropJobsOf(teacherId_, [](bool ok, const QString& reason) {
        if (!ok)
            LogManager::log(QStringLiteral("upload: the stored jobs could not be dropped: ") + LogManager::shorten(reason));
    });
}

void UploadDriver::checkIdle()
{
    if (resuming_ || resumingItems_ || asking_ || lookingUp_ > 0 || dropping_ > 0 || !offers_.isEmpty() || !unwritten_.isEmpty())
        return;
    for (const QString& mode : {MyConstants::MOD_GALLERY, MyConstants::MOD_CLASSNEWS, MyConstants::MOD_MESSAGE,
                                MyConstants::MOD_INFANTCARE, MyConstants::MOD_ROUTINECARE, MyConstants::MOD_DAILYLOG}) {
        if (model_.busy(mode) || model_.current(mode))
            return;
    }
    emit idle();
}
