/*
 * Takes a local video through upload, conversion on the server and download of the result, and
 * ends in finished or gaveUp. Each step is an asynchronous request that first passes a
 * connectivity gate, a timer that probes until a connection is found. upload fixes serverName_,
 * from which the two later steps derive their names, so the order cannot change. Errors from all
 * steps meet in failed, which tries the same step again or gives up. cancelled_ and ended_ are
 * checked wherever a callback may arrive late.
 */
#include "attachments/rows/VideoPipeline.h"

#include "core/config/AppConfig.h"
#include "core/files/FileEvent.h"
#include "core/files/FileLoader.h"
#include "core/net/CustomCommand.h"
#include "core/net/FileUpload.h"
#include "core/net/FormFields.h"
#include "core/net/InternetConnManager.h"
#include "core/net/NetworkAccess.h"
#include "core/net/UrlMonitor.h"
#include "core/util/LogManager.h"
#include "core/util/Manager.h"
#include "core/util/StringManager.h"

#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>

const QString VideoPipeline::UPLOAD_ERROR = QStringLiteral("Error Uploading Video File...");
const QString VideoPipeline::CONVERSION_ERROR = QStringLiteral("Error Converting Video File...");
const QString VideoPipeline::DOWNLOAD_ERROR = QStringLiteral("Error Downloading Video File...");

namespace {
// Shared by all pipelines and read when a gate timer is created, so a change leaves a gate that is
// already running at its old pace.
int gateInterval = VideoPipeline::GATE_INTERVAL_MS;

QString stageWord(VideoPipeline::Stage stage)
{
    switch (stage) {
    case VideoPipeline::Stage::Uploading:
        return QStringLiteral("upload");
    case VideoPipeline::Stage::Converting:
        return QStringLiteral("conversion");
    case VideoPipeline::Stage::Downloading:
        return QStringLiteral("download");
    case VideoPipeline::Stage::None:
        break;
    }
    return QStringLiteral("none");
}
}  // namespace

// Zero or a negative number restores the default interval.
void VideoPipeline::setGateIntervalMs(int ms) { gateInterval = ms > 0 ? ms : GATE_INTERVAL_MS; }
int VideoPipeline::gateIntervalMs() { return gateInterval; }

// Builds name, mode and time around the part before the first dot, with the extension taken after
// the last dot. If the name has no unsafe characters, my.trip.MOV with the mode demo and 1000
// seconds becomes my_demo_1000.MOV; the middle part is lost. A name without a dot gets no
// extension.
QString VideoPipeline::serverFileName(const QString& deviceName, const QString& mode, qint64 unixSeconds)
{
    const QString name = QFileInfo(deviceName).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const QString extension = dot >= 0 ? name.mid(dot + 1) : QString();
    // The characters are dropped, not replaced: the server's converted name must come out
    // the same from this name.
    const QString base = StringManager::removeUnsafeCharacters(name.section(QLatin1Char('.'), 0, 0), QString());
    QString out = base + QLatin1Char('_') + mode + QLatin1Char('_') + QString::number(unixSeconds);
    if (!extension.isEmpty())
        out += QLatin1Char('.') + extension;
    return out;
}

// Must match the name under which the server stores its result: my_demo_1000.MOV becomes
// my_demo_1000.mp4. The cut is at the first dot, which is why serverFileName lets no dot from the
// base name through.
QString VideoPipeline::convertedName(const QString& serverName)
{
    return serverName.section(QLatin1Char('.'), 0, 0) + QStringLiteral(".mp4");
}

VideoPipeline::VideoPipeline(const Attachment& attachment, QObject* parent) : QObject(parent), attachment_(attachment) {}

VideoPipeline::~VideoPipeline()
{
    ended_ = true;
    stopGate();
    stopUpload();
    if (conversion_) {
        QNetworkReply* r = conversion_;
        // abort() makes a reply emit finished, so the connection is cut first; otherwise
        // onConverted would run on an object that is being destroyed.
        r->disconnect(this);
        r->abort();
        r->deleteLater();
    }
    if (loader_) {
        loader_->removeListeners(this);
        loader_->cleanUp();
        loader_->deleteLater();
    }
}

int VideoPipeline::retries(Stage stage) const { return retries_[int(stage)]; }

// Clears both end flags, so the same object can be started again. Nothing is sent yet: the upload
// waits for a successful probe.
void VideoPipeline::start(const QString& deviceFile)
{
    deviceFile_ = deviceFile;
    cancelled_ = false;
    ended_ = false;
    enter(Stage::Uploading);
    throughGate([this] { upload(); });
}

// Ends a running upload and any waiting gate without a signal. stage_ is left alone, so a caller
// can still see where the work stopped.
void VideoPipeline::cancel()
{
    cancelled_ = true;
    stopUpload();
    stopGate();
}

void VideoPipeline::enter(Stage stage) { stage_ = stage; }

// ---- the connectivity gate
void VideoPipeline::throughGate(std::function<void()> then)
{
    // There is room for one waiting step, and a new call replaces the one before. That is enough
    // because the steps run strictly one after another.
    afterGate_ = std::move(then);
    if (!gate_) {
        gate_ = new QTimer(this);
        gate_->setInterval(gateInterval);
        connect(gate_, &QTimer::timeout, this, [this] {
            // One probe at a time: a tick while the last one is unanswered waits for it.
            if (probing_)
                return;
            probing_ = true;
            UrlMonitor& monitor = InternetConnManager::urlMonitor();
            connect(&monitor, &UrlMonitor::status, this, &VideoPipeline::onProbe, Qt::UniqueConnection);
            monitor.start();
        });
    }
    // The timer stays on after a probe without a connection, so waiting offline has no time limit
    // and uses up no retries.
    gate_->start();
}

void VideoPipeline::onProbe()
{
    UrlMonitor& monitor = InternetConnManager::urlMonitor();
    disconnect(&monitor, &UrlMonitor::status, this, &VideoPipeline::onProbe);
    probing_ = false;
    monitor.stop();
    if (cancelled_ || ended_) {
        stopGate();
        return;
    }
    if (!monitor.available())
        return;
    // The step is taken out before stopGate, which would clear it, and run after stopGate, because
    // it may call throughGate itself and the gate it sets up must survive.
    std::function<void()> then = std::exchange(afterGate_, {});
    stopGate();
    if (then)
        then();
}

void VideoPipeline::stopGate()
{
    afterGate_ = {};
    if (probing_) {
        disconnect(&InternetConnManager::urlMonitor(), &UrlMonitor::status, this, &VideoPipeline::onProbe);
        probing_ = false;
    }
    if (gate_) {
        gate_->stop();
        // The monitor may answer inside start(), which runs in the timer's own signal, so the
        // timer is not destroyed on the spot.
        gate_->deleteLater();
        gate_ = nullptr;
    }
}

// ---- step 1: upload
void VideoPipeline::upload()
{
    if (cancelled_ || ended_)
        return;
    const QString deviceName = QFileInfo(deviceFile_).fileName();
    // The name is made anew on every attempt, so a repeated upload in a later second gets another
    // name. Conversion and download then use the name of the attempt that succeeded.
    serverName_ = serverFileName(deviceName, attachment_.mode, Manager::getTimestamp());
    auto* file = new QFile(deviceFile_);
    // A file that went away or is empty cannot do better on another attempt.
    if (deviceFile_.isEmpty() || !file->exists() || file->size() == 0 || !file->open(QIODevice::ReadOnly)) {
        delete file;
        // Filling the counter sends failed straight to its give-up branch, without waiting at the
        // gate for a file that cannot be read.
        retries_[int(Stage::Uploading)] = MAX_RETRIES;
        failed(Stage::Uploading, QStringLiteral("the video file cannot be read"));
        return;
    }
    FormFields fields;
    fields.set(QStringLiteral("action"), QStringLiteral("uploadProcess"));
    fields.set(QStringLiteral("fileName"), serverName_);
    fields.set(QStringLiteral("dcodeId"), attachment_.dcodeId);
    QNetworkReply* reply = FileUpload::post(AppConfig::requestURL(), fields, file, IDLE_TIMEOUT_MS);
    upload_ = reply;
    connect(reply, &QNetworkReply::finished, this, [this, reply] { onUploaded(reply); });
}

void VideoPipeline::onUploaded(QNetworkReply* reply)
{
    // The reply is destroyed only when control returns to the event loop, so it can still be read
    // below, and every early return is covered.
    reply->deleteLater();
    upload_.clear();
    if (cancelled_ || ended_)
        return;
    if (reply->error() != QNetworkReply::NoError) {
        failed(Stage::Uploading, NetworkAccess::wentIdle(reply) ? QStringLiteral("no bytes moved") : reply->errorString());
        return;
    }
    // A server that refused the file, or answered with something else than its reply, does
    // not have it: converting it could only fail.
    const CustomCommand::Unwrapped answer = CustomCommand::unwrap(reply->readAll().trimmed());
    if (!answer.talvenor) {
        failed(Stage::Uploading, QStringLiteral("unusable reply: ") + answer.problem);
        return;
    }
    if (CustomCommand::resultOf(*answer.talvenor) != CustomCommand::SUCCESS) {
        failed(Stage::Uploading, QStringLiteral("refused"));
        return;
    }
    // Conversion gets its full number of retries, whatever the upload used up.
    retries_[int(Stage::Converting)] = 0;
    enter(Stage::Converting);
    throughGate([this] { convert(); });
}

void VideoPipeline::stopUpload()
{
    if (!upload_)
        return;
    QNetworkReply* r = upload_;
    // Cut off from its signal, the aborted reply no longer reaches onUploaded, so it has to be
    // released here.
    upload_.clear();
    r->disconnect(this);
    r->abort();
    r->deleteLater();
}

// ---- step 2: conversion
void VideoPipeline::convert()
{
    if (cancelled_ || ended_)
        return;
    FormFields vars;
    vars.set(QStringLiteral("action"), QStringLiteral("convertVideo"));
    vars.set(QStringLiteral("fileName"), serverName_);
    vars.set(QStringLiteral("dcodeId"), attachment_.dcodeId);
    QNetworkRequest request{QUrl(AppConfig::requestURL())};
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
    // Qt follows a redirect only when scheme, host and port stay the same, so the form fields do
    // not go to another server.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    QNetworkReply* reply = NetworkAccess::manager().post(request, vars.encoded());
    conversion_ = reply;
    NetworkAccess::watchIdle(reply, IDLE_TIMEOUT_MS);
    connect(reply, &QNetworkReply::finished, this, [this, reply] { onConverted(reply); });
}

void VideoPipeline::onConverted(QNetworkReply* reply)
{
    reply->deleteLater();
    conversion_.clear();
    // Unlike in onUploaded, cancelled_ is not tested here. A cancelled pipeline whose conversion
    // succeeds moves on to Downloading and stops at the next probe, where onProbe checks the flag.
    if (ended_)
        return;
    if (reply->error() != QNetworkReply::NoError) {
        failed(Stage::Converting, NetworkAccess::wentIdle(reply) ? QStringLiteral("no bytes moved") : reply->errorString());
        return;
    }
    const CustomCommand::Unwrapped answer = CustomCommand::unwrap(reply->readAll().trimmed());
    if (!answer.talvenor) {
        failed(Stage::Converting, QStringLiteral("unusable reply: ") + answer.problem);
        return;
    }
    if (CustomCommand::resultOf(*answer.talvenor) != CustomCommand::SUCCESS) {
        failed(Stage::Converting, QStringLiteral("refused"));
        return;
    }
    retries_[int(Stage::Converting)] = 0;
    enter(Stage::Downloading);
    throughGate([this] { download(); });
}

// ---- step 3: download
void VideoPipeline::download()
{
    if (cancelled_ || ended_)
        return;
    const QString address = AppConfig::centrePath() + attachment_.dcodeId + QLatin1Char('/') + convertedName(serverName_);
    if (loader_) {
        // On a retry the old loader must fall silent before it is cleaned up, or a late event of
        // its own could count as a result of the new attempt.
        loader_->removeListeners(this);
        loader_->cleanUp();
        loader_->deleteLater();
    }
    loader_ = new FileLoader(this);
    loader_->listen<FileEvent>(FileEvent::FILE_LOAD_COMPLETE, this, [this](const FileEvent& e) {
        const QString path = e.localFile();
        // A completion without a real file counts as a failed download and goes through the same
        // retries as a network error.
        if (path.isEmpty() || !QFileInfo(path).isFile()) {
            failed(Stage::Downloading, QStringLiteral("the loader gave no file"));
            return;
        }
        retries_[int(Stage::Downloading)] = 0;
        // The state is closed before the signal, so a slot that asks for the stage gets None.
        ended_ = true;
        stage_ = Stage::None;
        Attachment converted = attachment_;
        converted.parseAsNew(attachment_.id, QFileInfo(path));
        // The device copy's name carries a key of its address; the item is registered under
        // the name the server keeps, and goes on showing the name the teacher picked.
        converted.name = convertedName(serverName_);
        converted.title = attachment_.title.isEmpty() ? converted.name : attachment_.title;
        converted.isProcessing = false;
        // With converted set and the processing mark gone, a row that is given this attachment
        // later does not start the pipeline again.
        converted.converted = true;
        emit finished(converted);
    });
    loader_->listen<FileEvent>(FileEvent::FILE_LOAD_ERROR, this, [this](const FileEvent& e) {
        failed(Stage::Downloading, e.errorMsg.isEmpty() ? QStringLiteral("the download failed") : e.errorMsg);
    });
    loader_->load(address);
}

// ---- failures
void VideoPipeline::failed(Stage stage, const QString& why)
{
    LogManager::log(QStringLiteral("video %1 failed: ").arg(stageWord(stage)) + LogManager::shorten(why));
    if (ended_)
        return;
    int& count = retries_[int(stage)];
    if (count < MAX_RETRIES) {
        if (cancelled_)
            return;
        // Two gates in a row: the first must open before the attempt is counted, the second before
        // the step runs. A retry therefore needs two successful probes, which also spaces the
        // attempts out.
        throughGate([this, stage] {
            ++retries_[int(stage)];
            throughGate([this, stage] {
                switch (stage) {
                case Stage::Uploading:
                    upload();
                    break;
                case Stage::Converting:
                    convert();
                    break;
                case Stage::Downloading:
                    download();
                    break;
                case Stage::None:
                    break;
                }
            });
        });
        return;
    }
    // Back to zero, so a later start() on this object has its retries for this stage again.
    count = 0;
    ended_ = true;
    stage_ = Stage::None;
    emit gaveUp(stage == Stage::Uploading ? UPLOAD_ERROR : stage == Stage::Converting ? CONVERSION_ERROR : DOWNLOAD_ERROR);
}
