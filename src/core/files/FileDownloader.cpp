/*
 * Fetches a server file into its local path and copies local pictures and videos to the phone's
 * gallery. A download passes its address checks, streams chunks into target_, and is judged once
 * in onFinished, which either commits the file or cancels it before telling the result. A gallery
 * save branches by platform and kind, and its outcomes meet in finishSave. Both share generation_:
 * cleanUp raises it, so delayed steps and service callbacks that captured an older value end
 * silently. Starting a download calls cleanUp, so it also silences a save still waiting for its
 * result.
 */
#include "core/files/FileDownloader.h"

#include "core/config/AppConfig.h"
#include "core/config/MyConstants.h"
#include "core/files/AttachmentType.h"
#include "core/files/FileEvent.h"
#include "core/files/FileManager.h"
#include "core/files/OffThreadFile.h"
#include "core/net/NetworkAccess.h"
#include "core/net/ServerHosts.h"
#include "core/util/Clock.h"
#include "core/util/LogManager.h"
#include "core/util/Manager.h"
#include "core/util/PrivateFiles.h"
#include "native/CameraRollVideo.h"
#include "native/IOSToast.h"
#include "platform/DeviceServices.h"

#include <QDir>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>
#include <QUrl>

// Kept apart from the FileEvent types, since one downloader dispatches both: a listener for a save
// does not hear a download's result.
const QString FileDownloader::COMPLETE = QStringLiteral("complete");
const QString FileDownloader::ERROR = QStringLiteral("error");

namespace {
// The host is required as well as the scheme, so "https:/a.jpg", which has a path but no host, is
// turned down.
bool isWebAddress(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}
}

FileDownloader::FileDownloader(QObject* parent) : EventDispatcher(parent) {}

FileDownloader::~FileDownloader() { cleanUp(); }

// The changing stamp gives each request its own address, so a cache keyed by address does not
// answer with an older copy. At clock value 1234, "a.jpg?x=1#p" becomes "a.jpg?x=1&date=1234#p".
// Only the part before the fragment is searched for "?", as one after "#" starts no query.
QString FileDownloader::requestAddress(const QString& url)
{
    const QString stamp = QStringLiteral("date=") + QString::number(Clock::currentMSecsSinceEpoch());
    // The stamp belongs to the query: before a fragment, and after an existing query with "&"
    // (a second "?" would change its last value).
    const qsizetype hash = url.indexOf(QLatin1Char('#'));
    const QString head = hash < 0 ? url : url.left(hash);
    const QString fragment = hash < 0 ? QString() : url.mid(hash);
    return head + (head.contains(QLatin1Char('?')) ? QLatin1Char('&') : QLatin1Char('?')) + stamp + fragment;
}

void FileDownloader::later(std::function<void()> fn)
{
    // With this as context, the timer does not fire into a deleted downloader; the captured
    // generation covers the one that lives on but was cleaned up or given a new download.
    QTimer::singleShot(0, this, [this, gen = generation_, fn = std::move(fn)] {
        if (gen == generation_)
            fn();
    });
}

// One download at a time: a new call drops the one before without a result. The refusals go
// through later, so that a caller can add its listeners after this call and still hear them.
void FileDownloader::downloadFile(const QString& url, bool isUserIcon, bool eventGallery, bool isPicture)
{
    cleanUp();
    requested_ = url;
    eventGallery_ = eventGallery;
    // The path comes from the plain url, not from the stamped address, so repeated downloads of
    // one url lead to the same local file.
    path_ = FileManager::getLocalFilePath(url, isUserIcon, false);
    if (path_.isEmpty()) {
        later([this] { failDownload(QStringLiteral("The address names no usable file: ") + LogManager::shorten(requested_)); });
        return;
    }
    if (!Manager::isURL(url) || !isWebAddress(QUrl(url))) {
        later([this] {
            failDownload(QStringLiteral("Only http and https addresses are downloaded: ") + LogManager::shorten(requested_));
        });
        return;
    }
    // The kind by file name counts too, so a picture requested without either flag is still held
    // to the host rule.
    if ((isPicture || isUserIcon || FileManager::getFileType(path_) == AttachmentType::PICTURE) &&
        !ServerHosts::mayFetchByItself(url)) {
        later([this] {
            failDownload(QStringLiteral("Pictures are fetched only from the server's hosts: ") + LogManager::shorten(requested_));
        });
        return;
    }
    const QUrl address(requestAddress(url));
    // The file is opened, written and put in place on the thread pool: a busy disk stalls
    // no screen. A copy that can be fetched again is not synced at the end.
    written_ = 0;
    writeError_.clear();
    // The reason is stored before the abort, because abort emits finished within the call and
    // onFinished then looks at writeError_ first.
    target_ = std::make_unique<OffThreadFile>(path_, OffThreadFile::Kind::Cache, [this](const QString& why) {
        writeError_ = why;
        if (reply_)
            reply_->abort();  // finished follows, and fails the download
    });

    reply_ = NetworkAccess::manager().get(QNetworkRequest(address));
    // A server that accepts and stays silent is given up; a download that keeps moving is not.
    NetworkAccess::watchIdle(reply_, NetworkAccess::idleLimit());
    connect(reply_, &QNetworkReply::readyRead, this, &FileDownloader::onReadyRead);
    connect(reply_, &QNetworkReply::finished, this, &FileDownloader::onFinished);
}

// Runs for each arrival and once more from onFinished. After a write error the bytes are still
// read from the reply but dropped, and written_ stops counting.
void FileDownloader::onReadyRead()
{
    if (!reply_ || !target_)
        return;
    const QByteArray chunk = reply_->readAll();
    if (!writeError_.isEmpty() || chunk.isEmpty())
        return;
    target_->write(chunk);
    written_ += chunk.size();
}

void FileDownloader::onFinished()
{
    QNetworkReply* reply = reply_;
    if (!reply)
        return;
    // Takes in what is still buffered before anything is judged; otherwise the tail would be
    // missing from the file and from written_.
    onReadyRead();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // (A compressed body is counted after unpacking: its length cannot be compared.)
    const bool knownLength = reply->hasRawHeader("Content-Length") && !reply->hasRawHeader("Content-Encoding");
    const qint64 length = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong();
    QString problem;
    // The first cause found is the one told, from the most specific on. An abort after a write
    // error also leaves an error on the reply, whose text would hide the real reason. With 1000
    // bytes announced and 900 written, the last check reports "900 of 1000 bytes".
    if (!writeError_.isEmpty())
        problem = writeError_;
    else if (NetworkAccess::wentIdle(reply))
        problem = QStringLiteral("The server sent nothing for %1 ms.").arg(NetworkAccess::idleLimit());
    else if (reply->error() != QNetworkReply::NoError)
        problem = reply->errorString();
    else if (status < 200 || status > 299)
        problem = QStringLiteral("The server answered with status %1.").arg(status);
    else if (written_ == 0)
        problem = QStringLiteral("The server sent an empty file.");
    else if (knownLength && length != written_)
        problem = QStringLiteral("The download was cut short (%1 of %2 bytes).").arg(written_).arg(length);
    // Let go of before the result is told, so a cleanUp from a listener does not abort a finished
    // reply. deleteLater is needed because this runs inside the reply's own signal.
    reply_ = nullptr;
    reply->disconnect(this);
    reply->deleteLater();

    if (!problem.isEmpty()) {
        failDownload(problem);
        return;
    }
    // Success is told from the callback, not here, as the file is in place only then. Until that
    // moment target_ must live on; a cleanUp in between drops it and no result follows.
    target_->commit([this](const QString& why) {
        target_.reset();
        if (!why.isEmpty()) {
            dispatch(FileEvent::error(FileEvent::FILE_DOWNLOAD_ERROR, why));
            return;
        }
        finishDownload();
    });
}

void FileDownloader::finishDownload()
{
    // A copy made to be shown lies outside the media folder, so the phone's gallery hears only
    // of an event gallery's files.
    if (DeviceServices::os() == DeviceOs::Android && !DeviceServices::isDebugRuntime() && eventGallery_) {
        // Announced before the event goes out, while path_ is still this download's: a listener
        // may start another one, which changes it.
        if (auto* gallery = DeviceServices::get<MediaGalleryService>())
            gallery->announce(path_);
    }
    dispatch(FileEvent(FileEvent::FILE_DOWNLOAD_COMPLETE, path_));
}

// A refusal comes before target_ exists and is told at once; a failed transfer has a temporary
// file to remove first.
void FileDownloader::failDownload(const QString& message)
{
    if (!target_) {
        dispatch(FileEvent::error(FileEvent::FILE_DOWNLOAD_ERROR, message));
        return;
    }
    // Told once the temporary file is gone, so nothing of the download is left by then.
    target_->cancel([this, message] {
        target_.reset();
        dispatch(FileEvent::error(FileEvent::FILE_DOWNLOAD_ERROR, message));
    });
}

void FileDownloader::cleanUp()
{
    // Raised even when nothing is being downloaded, because a refusal or a gallery save may still
    // be waiting.
    ++generation_;
    if (reply_) {
        QNetworkReply* reply = reply_;
        reply_ = nullptr;
        // Disconnecting must come before abort, which emits finished at once: onFinished would
        // otherwise run for a download that was given up.
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
    target_.reset();  // the file is dropped; no callback of it follows
    path_.clear();
    requested_.clear();
}

// ---- saving to the phone's gallery

void FileDownloader::saveToPhoneGallery(const QString& url)
{
    const QString source = FileManager::getLocalFilePath(url);
    const QString kind = FileManager::getFileType(source);
    saving_ = source;
    later([this, source, kind] {
        // Checked when the delayed step runs, not when the call was made. Nothing is downloaded
        // here: a missing copy ends in ERROR.
        if (source.isEmpty() || !QFileInfo(source).isFile()) {
            finishSave(false, kind, QStringLiteral("Save to gallery: no device copy of ") + LogManager::shorten(source));
            return;
        }
        if (DeviceServices::os() == DeviceOs::IOS) {
            saveOnIos(source, kind);
            return;
        }
        QString folder;
        if (kind == AttachmentType::PICTURE)
            folder = FileManager::folder({MyConstants::MEDIA_FOLDER, MyConstants::GRAPHICS_FOLDER});
        else if (kind == AttachmentType::VIDEO)
            folder = FileManager::folder({MyConstants::MEDIA_FOLDER, MyConstants::VIDEOS_FOLDER});
        else {
            finishSave(
                false, kind,
                QStringLiteral("Save to gallery: not a picture or video: ") + LogManager::shorten(QFileInfo(source).fileName()));
            return;
        }
        const QString destination = QDir::cleanPath(folder + QLatin1Char('/') + QFileInfo(source).fileName());
        // A source that already lies in the gallery folder is not copied onto itself, only
        // announced. Both sides are cleaned first, so "a//b.jpg" and "a/b.jpg" count as the same
        // path.
        if (QDir::cleanPath(source) != destination) {
            if (const FileResult copied = FileManager::copyFile(source, destination); !copied) {
                finishSave(false, kind, QStringLiteral("Save to gallery failed: ") + LogManager::shorten(copied.error));
                return;
            }
        }
        if (!DeviceServices::isDebugRuntime()) {
            if (auto* gallery = DeviceServices::get<MediaGalleryService>())
                gallery->announce(destination);
        }
        finishSave(true, kind);
    });
}

// Settles whether the camera roll may be used, asking for permission if it is not yet granted, and
// leaves the saving to saveOnIosGranted.
void FileDownloader::saveOnIos(const QString& source, const QString& kind)
{
    if (DeviceServices::isDebugRuntime()) {
        finishSave(false, kind, QStringLiteral("Save to camera roll: not on a device."));
        return;
    }
    CameraRollService* roll = DeviceServices::get<CameraRollService>();
    if (!roll) {
        finishSave(false, kind, QStringLiteral("Save to camera roll: no camera roll."));
        return;
    }
    if (roll->permissionGranted()) {
        saveOnIosGranted(source, kind);
        return;
    }
    // The answer may come after the downloader is gone, so the callback holds a QPointer instead
    // of this and tests it before reading generation_.
    roll->requestPermission([self = QPointer(this), gen = generation_, source, kind](bool granted) {
        if (!self || gen != self->generation_)
            return;
        if (granted)
            self->saveOnIosGranted(source, kind);
        else
            self->finishSave(false, kind, QStringLiteral("Camera Roll Permission Not Granted"));
    });
}

// Pictures go to the roll as decoded bitmaps, videos as a file path through CameraRollVideo. A
// picture ends in the error at the bottom when the roll is absent or does not support bitmaps.
void FileDownloader::saveOnIosGranted(const QString& source, const QString& kind)
{
    CameraRollService* roll = DeviceServices::get<CameraRollService>();
    if (kind == AttachmentType::PICTURE && roll && roll->supportsAddBitmap()) {
        const QImage picture(source);
        if (picture.isNull()) {
            finishSave(false, kind,
                       QStringLiteral("Save to camera roll: cannot read the picture ") +
                           LogManager::shorten(QFileInfo(source).fileName()));
            return;
        }
        // A cleanUp while the roll is working silences the outcome but does not call back the
        // picture handed over.
        roll->addBitmap(picture, [self = QPointer(this), gen = generation_, kind](bool added, const QString& error) {
            if (self && gen == self->generation_)
                self->finishSave(added, kind,
                                 added ? QString() : QStringLiteral("Save to camera roll failed: ") + LogManager::shorten(error));
        });
        return;
    }
    if (kind == AttachmentType::VIDEO) {
        CameraRollVideo* extension = CameraRollVideo::instance();
        const QString name = Manager::getFileNameOnly(FileManager::serverFileName(QFileInfo(source).fileName()));
        const int request = extension->saveVideoToCameraRoll({source + QStringLiteral("|native|video/mp4|") + name});
        // The ids exist only after listen returns, yet the handler given to listen needs them. The
        // shared list lets its copies see ids appended later.
        auto listeners = std::make_shared<QList<EventDispatcher::ListenerId>>();
        auto onOutcome = [self = QPointer(this), gen = generation_, kind, request, listeners](const CameraRollVideoEvent& e) {
            if (e.requestId != request)
                return;  // another save's answer
            // Both listeners go at the first matching answer, before the generation check, so a
            // save that was given up does not leave them on the shared instance.
            for (auto id : *listeners)
                CameraRollVideo::instance()->removeListener(id);
            if (!self || gen != self->generation_)
                return;
            const bool saved = e.type() == CameraRollVideoEvent::COMPLETE;
            self->finishSave(saved, kind, saved ? QString() : QStringLiteral("Save to camera roll failed for the video."));
        };
        listeners->append(extension->listen<CameraRollVideoEvent>(CameraRollVideoEvent::COMPLETE, this, onOutcome));
        listeners->append(extension->listen<CameraRollVideoEvent>(CameraRollVideoEvent::ERROR, this, onOutcome));
        return;
    }
    finishSave(false, kind, QStringLiteral("Save to camera roll: not a picture or video."));
}

// The single end of every save that is still wanted. The reason for a failure goes to the log
// only, as the ERROR event carries none.
void FileDownloader::finishSave(bool saved, const QString& kind, const QString& logText)
{
    saving_.clear();
    if (!saved) {
        LogManager::log(logText);
        dispatch(Event(ERROR));
        return;
    }
    if (!DeviceServices::isDebugRuntime()) {
        // Only pictures and videos can succeed, so whatever is not a video gets the picture text.
        const QString text = AppConfig::sys(kind == AttachmentType::VIDEO ? msgkey::sys::Text82 : msgkey::sys::Text81);
        if (DeviceServices::os() == DeviceOs::IOS)
            IOSToast::instance()->showMessage(text);
        else if (auto* toast = DeviceServices::get<ToastService>())
            toast->showMessage(text);
    }
    dispatch(Event(COMPLETE));
}
