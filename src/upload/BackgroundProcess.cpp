/*
 * Uploads a list of attachments one at a time and tells its owner of each stage by events. A file
 * goes through processList, uploadOne, checkConnection, onProbe, startUpload and onReplyFinished;
 * failedAttempt leads back to processList. After UPLOAD_DONE or PROCESS_FAILED the job waits until
 * its owner calls proceedToNextUpload or retryUpload. A gallery job tracks its file by id in
 * currentId_ and passed_, other jobs by currentUploadIndex. stop() sets stopped_, which the late
 * handlers test, and initiate() clears it.
 */
#include "upload/BackgroundProcess.h"

#include "upload/BackgroundProcessEvent.h"
#include "upload/UploadNames.h"
#include "core/config/AppConfig.h"
#include "core/config/MyConstants.h"
#include "core/net/CustomCommand.h"
#include "core/net/FileUpload.h"
#include "core/net/InternetConnManager.h"
#include "core/net/NetworkAccess.h"
#include "core/net/ReplyFields.h"
#include "core/net/UploadIndicator.h"
#include "core/net/UrlMonitor.h"
#include "core/util/Clock.h"
#include "core/util/LogManager.h"

#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <cmath>

namespace {
// These two settings are shared by every job; a change takes effect at the next post or the next
// pause.
int idleLimit = BackgroundProcess::IDLE_TIMEOUT_MS;
int retryPause = 1000;
// Ids start at 1, and the atomic counter keeps them distinct even if jobs are made on several
// threads.
std::atomic<quint64> nextId{1};

QString sysText(SysKey key) { return AppConfig::sys(key); }

}  // namespace

int BackgroundProcess::idleLimitMs() { return idleLimit; }
void BackgroundProcess::setIdleLimitMs(int ms) { idleLimit = ms > 0 ? ms : IDLE_TIMEOUT_MS; }
int BackgroundProcess::retryPauseMs() { return retryPause; }
// Zero is a valid pause, unlike a zero idle limit: failedAttempt then starts over without the
// timer. A negative value brings back 1000.
void BackgroundProcess::setRetryPauseMs(int ms) { retryPause = ms >= 0 ? ms : 1000; }

BackgroundProcess::BackgroundProcess(QString mode, QObject* parent)
    : EventDispatcher(parent), mode(std::move(mode)), id_(nextId++)
{
}

// Ends a transfer or probe still under way, so that neither calls back into a destroyed job.
BackgroundProcess::~BackgroundProcess() { stop(); }

bool BackgroundProcess::isGallery() const { return mode == MyConstants::MOD_GALLERY; }

std::optional<Attachment> BackgroundProcess::currentObject() const
{
    if (currentUploadIndex < 0 || currentUploadIndex >= uploadLists.size())
        return std::nullopt;
    return uploadLists[currentUploadIndex];
}

// Each item is compared with the list as it grows, so an id repeated within items is also taken
// once.
void BackgroundProcess::addItems(const QList<Attachment>& items)
{
    for (const Attachment& item : items)
        if (std::none_of(uploadLists.cbegin(), uploadLists.cend(), [&item](const Attachment& a) { return a.id == item.id; }))
            uploadLists.append(item);
}

// With the current file at place 3, removing place 1 moves the index to 2. Removing the current
// file clears currentId_, so a gallery job chooses afresh at its next processList. The id also
// leaves passed_, so a file added again under it gets its turn.
bool BackgroundProcess::removeItem(int itemId)
{
    for (qsizetype i = 0; i < uploadLists.size(); ++i) {
        if (uploadLists[i].id != itemId)
            continue;
        uploadLists.removeAt(i);
        passed_.remove(itemId);
        // The current file keeps its identity; only its place moves.
        if (i < currentUploadIndex)
            --currentUploadIndex;
        if (itemId == currentId_)
            currentId_ = 0;
        return true;
    }
    return false;
}

void BackgroundProcess::raise(const QString& type, const QString& message)
{
    BackgroundProcessEvent e(type, mode);
    e.message = message;
    e.jobId = id_;
    dispatch(e);
}

void BackgroundProcess::initiate(std::weak_ptr<UploadIndicator> indicator)
{
    stopped_ = false;
    indicator_ = std::move(indicator);
    const std::shared_ptr<UploadIndicator> shown = indicator_.lock();
    // The screen active at the start is kept for the whole run, so later texts go there even when
    // the user has moved on. The indicator is held weakly and locked at each use, since it may go
    // away before the job does.
    currentView_ = shown ? shown->activeScreen() : nullptr;
    currentUploadIndex = 0;
    currentId_ = 0;
    passed_.clear();
    if (!uploadLists.isEmpty())
        showBusy(sysText(msgkey::sys::Text28));
    processList();
}

// Called by the owner when it is done with a file. A gallery file may still be local after a
// failure, so its id goes into passed_; otherwise processList would choose it again in the same
// pass.
void BackgroundProcess::proceedToNextUpload()
{
    if (stopped_)
        return;
    // The file is finished with in this pass, whatever its outcome; the next starts afresh.
    if (isGallery())
        passed_.insert(currentId_);
    else
        ++currentUploadIndex;
    currentId_ = 0;
    retryCount_ = 0;
    showBusy(sysText(msgkey::sys::Text28));
    processList();
}

// shown_ records that this job put something up, which removeBusy needs. hideProcess silences this
// text but not the bar of showBar; a gallery job shows neither.
void BackgroundProcess::showBusy(const QString& text)
{
    if (isGallery() || hideProcess)
        return;
    if (const std::shared_ptr<UploadIndicator> indicator = indicator_.lock(); indicator && currentView_) {
        indicator->showBusy(currentView_, text);
        shown_ = true;
    }
}

void BackgroundProcess::showBar(const QString& text)
{
    if (isGallery())
        return;
    if (const std::shared_ptr<UploadIndicator> indicator = indicator_.lock(); indicator && currentView_) {
        indicator->showBar(currentView_, text);
        shown_ = true;
    }
}

// Clearing shown_ first makes repeated calls harmless, and an indicator this job did not put up is
// left alone.
void BackgroundProcess::removeBusy()
{
    if (!shown_)
        return;
    shown_ = false;
    if (const std::shared_ptr<UploadIndicator> indicator = indicator_.lock(); indicator && currentView_)
        indicator->remove(currentView_);
}

void BackgroundProcess::processList()
{
    if (!isGallery()) {
        walkByPlace();
        return;
    }
    // The next file is found by identity, not by a place in a list that files join and leave:
    // the file being retried, else the first local one this pass has not finished with.
    while (true) {
        if (currentId_ == 0) {
            for (qsizetype i = 0; i < uploadLists.size(); ++i) {
                const Attachment& element = uploadLists[i];
                if (element.isLocal() && !passed_.contains(element.id)) {
                    currentId_ = element.id;
                    break;
                }
            }
        }
        // The id is looked up again for its present place, because files may have joined or left
        // since the last attempt. Without an id the loop does not run and the pass is over.
        for (qsizetype i = 0; currentId_ != 0 && i < uploadLists.size(); ++i) {
            if (uploadLists[i].id == currentId_ && uploadLists[i].isLocal()) {
                currentUploadIndex = int(i);
                uploadOne(uploadLists[i]);
                return;
            }
        }
        currentId_ = 0;
        if (extraPasses_ == 0)
            break;
        // However many extra passes were asked for, they become one: the counter drops to 0 and
        // passed_ is emptied, which gives files that are still local another turn.
        extraPasses_ = 0;
        passed_.clear();
        if (std::none_of(uploadLists.cbegin(), uploadLists.cend(), [](const Attachment& a) { return a.isLocal(); }))
            break;
    }
    // Past the end on purpose: currentObject() answers with no file by the time PROCESS_DONE is
    // raised.
    currentUploadIndex = int(uploadLists.size());
    finish();
}

// For a list of one registered file and two local ones, the walk skips place 0, uploads place 1
// and returns; proceedToNextUpload then moves to place 2. An extra pass starts again at 0 and
// takes up whatever is still local.
void BackgroundProcess::walkByPlace()
{
    // A composer's list changes only before its job starts: its place is its identity.
    if (currentUploadIndex < 0)
        currentUploadIndex = 0;
    while (true) {
        while (currentUploadIndex < uploadLists.size()) {
            const Attachment& element = uploadLists[currentUploadIndex];
            if (element.isLocal()) {
                currentId_ = element.id;
                uploadOne(element);
                return;
            }
            ++currentUploadIndex;
        }
        if (extraPasses_ == 0)
            break;
        extraPasses_ = 0;
        currentUploadIndex = 0;
    }
    finish();
}

void BackgroundProcess::finish()
{
    // Taken down before the event, so an indicator that a listener puts up in answer is not
    // removed again.
    removeBusy();
    raise(BackgroundProcessEvent::PROCESS_DONE);
}

void BackgroundProcess::uploadOne(const Attachment& element)
{
    // Copied before any event goes out: element refers into uploadLists, which a listener of
    // UPLOAD_START may change. A gallery job does not read element after that event.
    deviceFile_ = element.file;
    if (isGallery())
        raise(BackgroundProcessEvent::UPLOAD_START);
    // A composer's video that the pipeline brought back converted is on the server under the
    // name the pipeline gave it; any other file, whatever its name, goes up.
    if (!isGallery() && element.converted) {
        // No probe and no transfer take place here; the same UPLOAD_DONE as after a real upload
        // lets the owner carry on in the same way.
        const QString serverName = element.name;
        BackgroundProcessEvent done(BackgroundProcessEvent::UPLOAD_DONE, mode);
        done.jobId = id_;
        done.media = element;
        // Its title is still the name the teacher picked; the server's name is only its file's.
        done.objectVar = {{QStringLiteral("fileName"), serverName},
                          {QStringLiteral("fileTitle"), element.title.isEmpty() ? serverName : element.title},
                          {QStringLiteral("category"), UploadNames::category(mode)},
                          {QStringLiteral("isLocalConversion"), 0}};
        dispatch(done);
        return;
    }
    checkConnection();
}

// Waits for the server without using up retries: a failed probe leaves the timer running, and
// retryCount_ is not touched.
void BackgroundProcess::checkConnection()
{
    if (!probeTimer_) {
        probeTimer_ = new QTimer(this);
        probeTimer_->setInterval(1000);
        connect(probeTimer_, &QTimer::timeout, this, [this] {
            // A probe that takes longer than the one-second interval is left to finish instead of
            // being started twice.
            if (probing_)
                return;
            probing_ = true;
            UrlMonitor& monitor = InternetConnManager::urlMonitor();
            connect(&monitor, &UrlMonitor::status, this, &BackgroundProcess::onProbe, Qt::UniqueConnection);
            monitor.start();
        });
    }
    // The first probe goes at once; the timer repeats it while the server cannot be reached.
    probeTimer_->start();
    // Queued, so the first probe starts from the event loop, after the caller has returned.
    QMetaObject::invokeMethod(probeTimer_, "timeout", Qt::QueuedConnection);
}

void BackgroundProcess::onProbe()
{
    UrlMonitor& monitor = InternetConnManager::urlMonitor();
    // The monitor is reached through a shared accessor, so the connection is dropped after each
    // answer; status signals between this job's probes do not arrive here.
    disconnect(&monitor, &UrlMonitor::status, this, &BackgroundProcess::onProbe);
    probing_ = false;
    monitor.stop();
    if (stopped_ || !monitor.available())
        return;
    probeTimer_->deleteLater();
    // Cleared so that the next file or retry builds a new timer in checkConnection.
    probeTimer_ = nullptr;
    startUpload();
}

void BackgroundProcess::startUpload()
{
    const Attachment element = uploadLists.value(currentUploadIndex);
    // Deleted here when there is a problem; otherwise the opened file is handed to
    // FileUpload::post and not deleted by this method.
    auto* file = new QFile(deviceFile_);
    const QString deviceName = QFileInfo(deviceFile_).fileName();
    // A file that went away or holds nothing cannot succeed on a later attempt: the job gives
    // up on it at once, with the reason, and waits for its owner.
    QString problem;
    // The order picks the reason: a missing file is reported as missing, not as empty, and opening
    // is tried last.
    if (deviceFile_.isEmpty() || !file->exists())
        problem = QStringLiteral("The file %1 is no longer on the device.").arg(deviceName);
    else if (file->size() == 0)
        problem = QStringLiteral("The file %1 is empty.").arg(deviceName);
    else if (!file->open(QIODevice::ReadOnly))
        problem = QStringLiteral("The file %1 cannot be read.").arg(deviceName);
    if (!problem.isEmpty()) {
        delete file;
        LogManager::log(QStringLiteral("upload: ") + LogManager::shorten(problem));
        retryCount_ = 0;
        removeBusy();
        raise(BackgroundProcessEvent::PROCESS_FAILED, problem);
        return;
    }

    // For "trip.tar.gz" with id 7 the stable name is "trip-7.gz": the part before the first dot,
    // the id, then the last suffix. It has no time in it, so a retry uses the same name, and the
    // id keeps files with equal device names apart. Without a group id the clock goes into the
    // name, so it is built anew for each attempt.
    if (otherParams.uploadGroupId > 0) {
        const QFileInfo info(deviceName);
        const QString stable = info.completeBaseName().section(QLatin1Char('.'), 0, 0) + QLatin1Char('-') +
                               QString::number(element.id) +
                               (info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix());
        serverName_ = UploadNames::serverFileName(stable, mode, otherParams.uploadGroupId);
    } else {
        serverName_ = UploadNames::uniqueServerFileName(deviceName, mode, Clock::currentMSecsSinceEpoch());
    }
    FormFields fields;
    fields.set(QStringLiteral("action"), QStringLiteral("uploadProcess"));
    fields.set(QStringLiteral("fileName"), serverName_);
    fields.set(QStringLiteral("dcodeId"), otherParams.dcodeId);
    showBusy(sysText(msgkey::sys::Text15) + QLatin1Char(' ') + deviceName);
    QNetworkReply* reply = FileUpload::post(AppConfig::requestURL(), fields, file, idleLimit);
    // Kept so that stop() can abort the transfer.
    reply_ = reply;
    // Qt reports progress about every 100 ms (thousands of times over a long upload); the
    // indicator and the listeners hear of each new whole percent only.
    connect(reply, &QNetworkReply::uploadProgress, this, [this, shown = -1](qint64 sent, qint64 total) mutable {
        // Qt passes -1 while the size is unknown, and a total of 0 would divide by zero below.
        if (total <= 0)
            return;
        BackgroundProcessEvent e(BackgroundProcessEvent::UPLOAD_PROGRESS, mode);
        e.jobId = id_;
        // 1,234 of 10,000 bytes round to 12, and 1,250 round up to 13. shown starts at -1 for each
        // attempt, so 0 percent is reported too.
        e.progress = int(std::lround(double(sent) * 100.0 / double(total)));
        if (e.progress == shown)
            return;
        shown = e.progress;
        const QString uploading =
            sysText(msgkey::sys::Text15) + QLatin1Char(' ') + QString::number(e.progress) + QLatin1Char('%');
        if (!hideProcess)
            showBusy(uploading);
        else
            showBar(progressLabel.isEmpty() ? uploading : progressLabel + QStringLiteral(": ") + uploading);
        dispatch(e);
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply] { onReplyFinished(reply); });
}

// An attempt counts as failed on a transport error, an unusable reply, a result other than
// SUCCESS, or a data message containing "failed" in any letter case. Each of these ends in
// failedAttempt; a reply that gets past them raises UPLOAD_DONE.
void BackgroundProcess::onReplyFinished(QNetworkReply* reply)
{
    reply->deleteLater();
    // Forgotten before any event is raised, so a listener that calls stop() does not abort a reply
    // that has already finished.
    reply_.clear();
    if (stopped_)
        return;
    if (reply->error() != QNetworkReply::NoError) {
        const QString why =
            NetworkAccess::wentIdle(reply) ? QStringLiteral("no bytes moved for %1 ms").arg(idleLimit) : reply->errorString();
        LogManager::log(QStringLiteral("upload: transport failure: ") + LogManager::shorten(why));
        removeBusy();
        showBar(sysText(msgkey::sys::Text55) + QStringLiteral("..."));
        raise(BackgroundProcessEvent::IO_ERROR, why);
        // No pause is needed here: the retry goes through checkConnection, which holds the file
        // back until the server answers.
        failedAttempt(QString(), false);
        return;
    }
    const QByteArray text = reply->readAll().trimmed();
    const CustomCommand::Unwrapped unwrapped = CustomCommand::unwrap(text);
    if (!unwrapped.talvenor) {
        LogManager::log(QStringLiteral("upload: unusable reply: ") + LogManager::shorten(unwrapped.problem));
        failedAttempt(AppConfig::sys(msgkey::sys::Text87), true);
        return;
    }
    const QJsonObject& answer = *unwrapped.talvenor;
    if (CustomCommand::resultOf(answer) != CustomCommand::SUCCESS) {
        const QString reason = ReplyFields::reason(answer, AppConfig::sys(msgkey::sys::Text16));
        raise(BackgroundProcessEvent::RETRY_UPLOAD, reason);
        failedAttempt(AppConfig::sys(msgkey::sys::Text16), true);
        return;
    }
    const auto data = ReplyFields::object(answer, QStringLiteral("data"));
    if (data && ReplyFields::text(data->value(QStringLiteral("message"))).toLower().contains(QStringLiteral("failed"))) {
        failedAttempt(AppConfig::sys(msgkey::sys::Text87), true);
        return;
    }
    BackgroundProcessEvent done(BackgroundProcessEvent::UPLOAD_DONE, mode);
    done.jobId = id_;
    done.media = uploadLists.value(currentUploadIndex);
    QJsonObject fields{{QStringLiteral("fileName"), UploadNames::registeredName(serverName_, data.has_value())},
                       {QStringLiteral("fileTitle"), QFileInfo(deviceFile_).fileName()},
                       {QStringLiteral("category"), UploadNames::category(mode)},
                       {QStringLiteral("isLocalConversion"), 0}};
    if (isGallery())
        fields.insert(QStringLiteral("currentMonthYear"),
                      otherParams.currentMonthYear.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    done.objectVar = fields;
    // The list entry is still unchanged at this point. setMediaData writes the registered data
    // into it, and proceedToNextUpload or retryUpload sets the job going again.
    dispatch(done);
}

// For a failure the owner finds after the upload itself; it counts towards the same limit as a
// failed transfer.
void BackgroundProcess::retryUpload(const QString& message)
{
    failedAttempt(message.isEmpty() ? AppConfig::sys(msgkey::sys::Text16) : message, true);
}

void BackgroundProcess::failedAttempt(const QString& message, bool pause)
{
    // A listener may have stopped the job during the event raised just before this call.
    if (stopped_)
        return;
    // Counted before the test, so a file gets its first attempt plus MAX_RETRIES more. On giving
    // up the count returns to 0, which grants a full set again if the owner asks for another try.
    ++retryCount_;
    if (retryCount_ > MAX_RETRIES) {
        retryCount_ = 0;
        removeBusy();
        // The retry text was for the pause; the question after giving up says the upload failed.
        raise(BackgroundProcessEvent::PROCESS_FAILED, AppConfig::sys(msgkey::sys::Text88));
        return;
    }
    // A gallery job starts over at once whatever pause says; showBusy would display no reason for
    // it anyway.
    if (!pause || isGallery()) {
        processList();
        return;
    }
    // The reason shows for the pause, then the job is back at work.
    showBusy(message);
    if (retryPause == 0) {
        showBusy(sysText(msgkey::sys::Text28));
        processList();
        return;
    }
    // One timer is made and reused. Starting it while it runs restarts the wait, so processList is
    // not run twice for one pause.
    if (!pause_) {
        pause_ = new QTimer(this);
        pause_->setSingleShot(true);
        // stop() halts this timer, so the slot does not test stopped_ itself.
        connect(pause_, &QTimer::timeout, this, [this] {
            showBusy(sysText(msgkey::sys::Text28));
            processList();
        });
    }
    pause_->start(retryPause);
}

// A gallery file is found by id because its place may have shifted during the upload; if it has
// left the list, at stays -1 and the registration is dropped. A non-empty newFileName takes
// precedence over the registered name.
void BackgroundProcess::setMediaData(const Attachment& registered, const QString& newFileName)
{
    qsizetype at = isGallery() ? -1 : currentUploadIndex;
    for (qsizetype i = 0; isGallery() && i < uploadLists.size(); ++i)
        if (uploadLists[i].id == currentId_)
            at = i;
    if (at < 0 || at >= uploadLists.size())
        return;
    Attachment& element = uploadLists[at];
    const QString name = newFileName.isEmpty() ? registered.name : newFileName;
    // The change is made on a copy and written back on success, so a refused registration leaves
    // the entry as it was.
    Attachment updated = element;
    if (updated.markRegistered(registered.id, registered.url, name)) {
        if (isGallery()) {
            updated.type = registered.type;
            updated.thumbnailUrl = registered.thumbnailUrl;
            updated.title = registered.title;
        }
        element = updated;
    } else {
        LogManager::log(QStringLiteral("upload: a registration without a usable id, address or name is not kept"));
    }
}

// Raises no event of its own and keeps the list, so initiate() can start the job again. stopped_
// is set first, so that handlers reached from here on return early.
void BackgroundProcess::stop()
{
    stopped_ = true;
    if (probeTimer_) {
        probeTimer_->stop();
        if (probing_) {
            disconnect(&InternetConnManager::urlMonitor(), &UrlMonitor::status, this, &BackgroundProcess::onProbe);
            probing_ = false;
        }
    }
    if (pause_)
        pause_->stop();
    if (reply_) {
        QNetworkReply* r = reply_;
        reply_.clear();
        // abort() emits finished, so the job disconnects first; otherwise onReplyFinished would
        // run for a transfer that was cancelled.
        r->disconnect(this);
        r->abort();
        r->deleteLater();
    }
    removeBusy();
}
