#include "core/files/FileLoader.h"

#include "core/files/AttachmentType.h"
#include "core/files/BmpReader.h"
#include "core/files/FileDownloader.h"
#include "core/files/FileEvent.h"
#include "core/files/FileManager.h"
#include "core/files/FileType.h"
#include "core/files/OffThreadFile.h"
#include "core/files/PictureDecoder.h"
#include "core/net/ServerHosts.h"
#include "core/util/LogManager.h"
#include "core/util/Manager.h"
#include "platform/DeviceServices.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QThread>
#include <QtConcurrent/QtConcurrentRun>

#include <mutex>

namespace {
std::mutex g_observerLock;
std::function<void(bool)> g_thumbnailObserver;
std::function<void(bool)> g_lookupObserver;

void observeThread(const std::function<void(bool)>& hook)
{
    std::function<void(bool)> observer;
    {
        std::lock_guard lock(g_observerLock);
        observer = hook;
    }
    if (observer) {
        const QCoreApplication* app = QCoreApplication::instance();
        observer(app && QThread::currentThread() == app->thread());
    }
}

void observeThumbnailThread() { observeThread(g_thumbnailObserver); }
void observeLookupThread() { observeThread(g_lookupObserver); }
}  // namespace

FileLoader::FileLoader(QObject* parent) : EventDispatcher(parent) {}

FileLoader::~FileLoader() { cleanUp(); }

void FileLoader::load(const QString& url, bool isUserIcon, bool isThumb, bool eventGallery)
{
    cleanUp();
    url_ = url;
    isUserIcon_ = isUserIcon;
    isThumb_ = isThumb;
    eventGallery_ = eventGallery;

    localFile_ = FileManager::getLocalFilePath(url, isUserIcon, isThumb);
    const bool picture = !localFile_.isEmpty() && FileManager::getFileType(localFile_) == AttachmentType::PICTURE;
    if (picture && FileManager::getFileExtension(localFile_) != FileType::BMP) {
        // The stored copy is looked for on the decoding thread: on a busy disk even a look-up
        // can wait, and a scrolling grid starts loads on every step.
        decode(localFile_, Origin::Cached);
        return;
    }
    if (!localFile_.isEmpty() && QFileInfo(localFile_).isFile()) {
        if (picture)
            decode(localFile_, Origin::Cached);
        else
            deliverFile(localFile_);
        return;
    }
    fetch();
}

void FileLoader::fetch()
{
    if (isThumb_ && FileManager::getFileType(FileManager::safeFileName(url_)) == AttachmentType::VIDEO) {
        videoUrl_ = url_;
        startThumbnail();
        return;
    }
    download();
}

void FileLoader::download()
{
    if (downloader_)
        downloader_->deleteLater();
    downloader_ = new FileDownloader(this);
    downloader_->listen<FileEvent>(FileEvent::FILE_DOWNLOAD_COMPLETE, this, [this](const FileEvent& e) {
        const QString path = e.localFile();
        if (FileManager::getFileType(path) == AttachmentType::PICTURE)
            decode(path, Origin::Downloaded);
        else
            deliverFile(path);
    });
    downloader_->listen<FileEvent>(FileEvent::FILE_DOWNLOAD_ERROR, this, [this](const FileEvent& e) {
        LogManager::log(QStringLiteral("Download failed: ") + LogManager::shorten(e.errorMsg));
        deliverError();
    });
    downloader_->downloadFile(url_, isUserIcon_, eventGallery_, isThumb_);
}

void FileLoader::loadLocalFile(const QString& path)
{
    cleanUp();
    localFile_ = path;
    decode(path, Origin::Given);
}

void FileLoader::decode(const QString& path, Origin origin)
{
    if (FileManager::getFileExtension(path) == FileType::BMP) {
        BmpReader::Result bmp = BmpReader::read(path);
        if (bmp.outcome == BmpReader::Outcome::Read) {
            QImage picture = bmp.picture;
            if (decodeBox_.isValid() && (picture.width() > decodeBox_.width() || picture.height() > decodeBox_.height()))
                picture = picture.scaled(decodeBox_, Qt::KeepAspectRatio, Qt::SmoothTransformation);
            deliverPicture(picture);
            return;
        }
        if (bmp.outcome == BmpReader::Outcome::Damaged) {
            PictureDecoder::Result damaged;
            damaged.error = bmp.error;
            onDecoded(damaged, path, origin);
            return;
        }
        // Another variant: Qt's own reader knows them all.
    }
    decoder_ = new QFutureWatcher<PictureDecoder::Result>(this);
    connect(decoder_, &QFutureWatcher<PictureDecoder::Result>::finished, this, [this, path, origin] {
        const PictureDecoder::Result decoded = decoder_->result();
        decoder_->deleteLater();
        decoder_ = nullptr;
        onDecoded(decoded, path, origin);
    });
    decoder_->setFuture(QtConcurrent::run([path, box = decodeBox_, origin] {
        if (origin == Origin::Cached)
            observeLookupThread();
        return PictureDecoder::decode(path, box);
    }));
}

void FileLoader::onDecoded(const PictureDecoder::Result& decoded, const QString& path, Origin origin)
{
    if (decoded.ok()) {
        deliverPicture(decoded.picture);
        return;
    }
    if (decoded.missing && origin == Origin::Cached) {
        fetch();  // no stored copy yet
        return;
    }
    LogManager::log(QStringLiteral("Picture cannot be decoded: %1 (%2)")
                        .arg(LogManager::shorten(QFileInfo(path).fileName()), LogManager::shorten(decoded.error)));
    if (origin == Origin::Given) {
        deliverError();  // the caller's own file: not ours to delete
        return;
    }
    // A damaged copy of ours would be shown broken for good: drop it, and fetch a cached one
    // again (a fresh download that fails to decode is not fetched a second time).
    QFile::remove(path);
    if (origin != Origin::Cached || !Manager::isURL(url_)) {
        deliverError();
    } else {
        fetch();  // a stored video thumbnail is made again from the video
    }
}

void FileLoader::startThumbnail()
{
    stopVideo();
    surfaceSize_ = QSize();
    const std::optional<QUrl> address = playableAddress(videoUrl_);
    if (!address) {
        // Addresses come from the server: a local one is opened only when it is ours. A
        // refusal stays a refusal, so no further attempts.
        LogManager::log(QStringLiteral("Video thumbnail refused for the address ") + LogManager::shorten(videoUrl_));
        deliverError();
        return;
    }
    video_ = DeviceServices::createVideoFrameSource();
    connect(video_.get(), &VideoFrameSource::metadataReady, this, [this](const QSize& size) { surfaceSize_ = size; });
    connect(video_.get(), &VideoFrameSource::frameReady, this, &FileLoader::onThumbnailFrame);
    connect(video_.get(), &VideoFrameSource::failed, this, &FileLoader::onThumbnailFailed);
    video_->open(*address);
}

std::optional<QUrl> FileLoader::playableAddress(const QString& videoUrl)
{
    const QUrl address(videoUrl);
    const QString scheme = address.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) {
        // Played by itself to draw the thumbnail: only from our own hosts.
        if (!ServerHosts::mayFetchByItself(videoUrl))
            return std::nullopt;
        return address;
    }
    QString local;
    if (scheme == QLatin1String("file"))
        local = address.toLocalFile();
    else if (scheme.isEmpty() && QFileInfo(videoUrl).isAbsolute())
        local = videoUrl;
    if (local.isEmpty() || !FileManager::isOwnFile(local))
        return std::nullopt;
    return QUrl::fromLocalFile(QFileInfo(local).canonicalFilePath());
}

void FileLoader::setThumbnailObserver(std::function<void(bool)> observer)
{
    std::lock_guard lock(g_observerLock);
    g_thumbnailObserver = std::move(observer);
}

void FileLoader::setLookupObserver(std::function<void(bool)> observer)
{
    std::lock_guard lock(g_observerLock);
    g_lookupObserver = std::move(observer);
}

void FileLoader::onThumbnailFrame(const QImage& frame)
{
    if (frame.isNull() || thumbnailer_)
        return;  // nothing to draw yet: the next frame; or the first one is being made
    const QSize size = surfaceSize_.isEmpty() ? frame.size() : surfaceSize_;
    stopVideo();
    // A video's frame can be large: drawing, scaling and encoding it stall the screen, so they
    // run on the pool.
    thumbnailer_ = new QFutureWatcher<MadeThumbnail>(this);
    connect(thumbnailer_, &QFutureWatcher<MadeThumbnail>::finished, this, [this] {
        const MadeThumbnail made = thumbnailer_->result();
        thumbnailer_->deleteLater();
        thumbnailer_ = nullptr;
        storeThumbnail(made.picture, made.jpeg, made.error);
    });
    thumbnailer_->setFuture(QtConcurrent::run([frame, size] {
        observeThumbnailThread();
        QImage canvas(size, QImage::Format_RGB32);
        canvas.fill(Qt::black);
        {
            QPainter painter(&canvas);
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.drawImage(QRect(QPoint(0, 0), size), frame);
        }
        MadeThumbnail made;
        made.picture = PictureDecoder::resizeToFit(canvas, THUMBNAIL_SIZE, THUMBNAIL_SIZE);
        made.jpeg = FileManager::encodeVideoThumbnail(made.picture, &made.error);
        return made;
    }));
}

void FileLoader::storeThumbnail(const QImage& thumbnail, const QByteArray& jpeg, const QString& error)
{
    const QString path = FileManager::videoThumbnailPath(videoUrl_);
    if (jpeg.isEmpty() || path.isEmpty()) {
        LogManager::log(QStringLiteral("Video thumbnail not stored: ") +
                        LogManager::shorten(path.isEmpty() ? QStringLiteral("No usable file name.") : error));
        deliverPicture(thumbnail);
        return;
    }
    // A copy made again from the video when lost: no sync.
    thumbnailFile_ = std::make_unique<OffThreadFile>(path, OffThreadFile::Kind::Cache);
    thumbnailFile_->write(jpeg);
    thumbnailFile_->commit([this, thumbnail](const QString& why) {
        thumbnailFile_.reset();
        if (!why.isEmpty())
            LogManager::log(QStringLiteral("Video thumbnail not stored: ") + LogManager::shorten(why));
        deliverPicture(thumbnail);
    });
}

void FileLoader::onThumbnailFailed(const QString& error)
{
    LogManager::log(QStringLiteral("Video thumbnail attempt failed: ") + LogManager::shorten(error));
    stopVideo();
    ++failedThumbnailAttempts_;  // counted over the loader's life
    if (failedThumbnailAttempts_ < MAX_THUMBNAIL_ATTEMPTS)
        startThumbnail();
    else
        deliverError();
}

void FileLoader::stopVideo()
{
    if (!video_)
        return;
    video_->disconnect(this);
    video_->close();
    // May be inside one of its own signals.
    video_.release()->deleteLater();
}

void FileLoader::cleanUp()
{
    if (downloader_) {
        downloader_->removeListeners(this);
        downloader_->cleanUp();
        downloader_->deleteLater();
        downloader_ = nullptr;
    }
    if (decoder_) {
        decoder_->disconnect(this);
        decoder_->deleteLater();  // the decoding thread ends by itself; its result is dropped
        decoder_ = nullptr;
    }
    if (thumbnailer_) {
        thumbnailer_->disconnect(this);
        thumbnailer_->deleteLater();  // the thumbnail is still made; it is neither stored nor shown
        thumbnailer_ = nullptr;
    }
    thumbnailFile_.reset();  // no result follows; a commit under way still leaves the whole file
    stopVideo();
    localFile_.clear();
}

void FileLoader::deliverFile(const QString& path) { dispatch(FileEvent(FileEvent::FILE_LOAD_COMPLETE, path)); }

void FileLoader::deliverPicture(const QImage& picture)
{
    dispatch(FileEvent(FileEvent::FILE_LOAD_COMPLETE, QVariant::fromValue(picture)));
}

void FileLoader::deliverError() { dispatch(FileEvent(FileEvent::FILE_LOAD_ERROR)); }
