#pragma once

#include "core/files/PictureDecoder.h"
#include "framework/EventDispatcher.h"

#include <QFutureWatcher>
#include <QImage>
#include <QPointer>
#include <QSize>

#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

class FileDownloader;
class OffThreadFile;
class VideoFrameSource;

// Loads one server file local-first: a copy in its device folder is used at once without any
// request; otherwise the file is downloaded there first. Pictures come as a decoded QImage,
// other files as their local path; a video's thumbnail, when it has none yet, is made by
// playing the video muted and keeping its first frame (then stored for next time). The frame
// is drawn, scaled and encoded on the thread pool and stored through an OffThreadFile (a copy
// that can be made again: not synced); the result comes once it lies whole under its name, or
// has failed to (the thumbnail is then shown but not kept).
//
// Result: one FileEvent FILE_LOAD_COMPLETE or FILE_LOAD_ERROR on the loader, possibly before
// load() returns (a cached non-picture file, a BMP picture): listen first. A cached picture
// that cannot be decoded is deleted and fetched again once. A video address the player may not
// open (playableAddress) ends in FILE_LOAD_ERROR at once. After cleanUp() no result follows.
// Do not delete a loader inside one of its own listeners (use deleteLater).
class FileLoader : public EventDispatcher {
    Q_OBJECT
public:
    static constexpr int THUMBNAIL_SIZE = 150;
    static constexpr int MAX_THUMBNAIL_ATTEMPTS = 3;

    explicit FileLoader(QObject* parent = nullptr);
    ~FileLoader() override;

    void load(const QString& url, bool isUserIcon = false, bool isThumb = false, bool eventGallery = false);
    // Decodes a picture that is already on the device (picked, captured or cached).
    void loadLocalFile(const QString& path);
    void cleanUp();

    // Pictures larger than the box are decoded to fit in it (their shape kept); an invalid
    // size (the default) decodes them whole.
    void setDecodeSize(const QSize& box) { decodeBox_ = box; }

    // What the player may open for a video's thumbnail: an http(s) address on our own hosts
    // (ServerHosts), or a file of the app's own folders (FileManager::isOwnFile) as a file
    // URL; nothing for any other address.
    static std::optional<QUrl> playableAddress(const QString& videoUrl);

    // Test hook: called on the thread that makes a video's thumbnail from its frame, with
    // whether that is the application's main thread.
    static void setThumbnailObserver(std::function<void(bool onMainThread)> observer);
    // Test hook: called on the thread that looks for the stored copy of a picture, with
    // whether that is the application's main thread.
    static void setLookupObserver(std::function<void(bool onMainThread)> observer);

private:
    enum class Origin { Cached, Downloaded, Given };

    void fetch();
    void download();
    void decode(const QString& path, Origin origin);
    void onDecoded(const PictureDecoder::Result& decoded, const QString& path, Origin origin);
    void startThumbnail();
    void onThumbnailFrame(const QImage& frame);
    void storeThumbnail(const QImage& thumbnail, const QByteArray& jpeg, const QString& error);
    void onThumbnailFailed(const QString& error);
    void stopVideo();
    void deliverFile(const QString& path);
    void deliverPicture(const QImage& picture);
    void deliverError();

    bool isUserIcon_ = false;
    bool isThumb_ = false;
    bool eventGallery_ = false;
    QString url_;
    QString localFile_;
    QString videoUrl_;
    int failedThumbnailAttempts_ = 0;
    QSize surfaceSize_;
    QSize decodeBox_;
    FileDownloader* downloader_ = nullptr;
    std::unique_ptr<VideoFrameSource> video_;
    QFutureWatcher<PictureDecoder::Result>* decoder_ = nullptr;
    struct MadeThumbnail {
        QImage picture;
        QByteArray jpeg;  // empty when it could not be encoded
        QString error;
    };
    QFutureWatcher<MadeThumbnail>* thumbnailer_ = nullptr;
    std::unique_ptr<OffThreadFile> thumbnailFile_;
};
