#pragma once

#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

// The platform's camera roll for pictures (iOS), with its permission. Each answer goes to the
// request that asked for it, and always comes after the call has returned.
class CameraRollService {
public:
    virtual ~CameraRollService() = default;
    // Whether pictures can be added on this device at all.
    virtual bool supportsAddBitmap() const = 0;
    virtual bool permissionGranted() const = 0;
    virtual void requestPermission(std::function<void(bool granted)> answer) = 0;
    virtual void addBitmap(const QImage& picture, std::function<void(bool added, const QString& error)> done) = 0;
};

// Tells the phone's media gallery that a file appeared (Android's media scanner).
class MediaGalleryService {
public:
    virtual ~MediaGalleryService() = default;
    virtual void announce(const QString& path) = 0;
};

// Plays a video without sound and hands out its frames, for video thumbnails.
class VideoFrameSource : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // Starts playing the video at `url`, muted. Reports with the signals below.
    virtual void open(const QUrl& url) = 0;
    // Stops playing and lets go of the stream and its connection. No signal follows.
    virtual void close() = 0;

signals:
    // The video's width and height from its metadata (an invalid size when it gives none).
    void metadataReady(const QSize& videoSize);
    // The current picture of the video; a null image while none can be drawn yet.
    void frameReady(const QImage& frame);
    // An error of the stream, or the video was not found.
    void failed(const QString& error);
};

using VideoFrameSourceFactory = std::function<std::unique_ptr<VideoFrameSource>()>;
