#include "platform/desktop/DesktopVideoFrameSource.h"

#include <QMediaMetaData>
#include <QMediaPlayer>
#include <QThread>
#include <QVideoFrame>
#include <QVideoSink>

void DesktopVideoFrameSource::chooseBackend()
{
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND"))
        qputenv("QT_MEDIA_BACKEND", "ffmpeg");
}

namespace {
// Before main(): a program that links this player gets the FFmpeg backend even when it made
// its application object before anything else ran.
void chooseBackendAtStart() { DesktopVideoFrameSource::chooseBackend(); }
Q_CONSTRUCTOR_FUNCTION(chooseBackendAtStart)
}

namespace desktop_video {

// Lives in the player thread; makes the player there and reports through its signals.
class PlayerWorker : public QObject {
    Q_OBJECT
public:
    void open(const QUrl& url)
    {
        player_ = new QMediaPlayer(this);
        sink_ = new QVideoSink(this);
        // No audio output is set: the player makes no sound.
        player_->setVideoSink(sink_);
        connect(player_, &QMediaPlayer::metaDataChanged, this, [this] {
            const QSize size = player_->metaData().value(QMediaMetaData::Resolution).toSize();
            if (!metadataSent_ && size.isValid()) {
                metadataSent_ = true;
                emit metadataReady(size);
            }
        });
        connect(player_, &QMediaPlayer::errorOccurred, this, [this](QMediaPlayer::Error, const QString& text) {
            emit failed(text.isEmpty() ? QStringLiteral("The video cannot be played.") : text);
        });
        connect(player_, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
            if (status == QMediaPlayer::InvalidMedia && player_->error() == QMediaPlayer::NoError)
                emit failed(QStringLiteral("The video was not found."));
            // A file without a picture (sound only), or played to its end without one: no
            // frame will come.
            else if ((status == QMediaPlayer::LoadedMedia && !player_->hasVideo())
                     || (status == QMediaPlayer::EndOfMedia && !pictureSent_))
                emit failed(QStringLiteral("The video has no picture."));
        });
        connect(sink_, &QVideoSink::videoFrameChanged, this, [this](const QVideoFrame& frame) {
            if (!metadataSent_) {
                // The metadata named no size: the player's own size of the video.
                metadataSent_ = true;
                emit metadataReady(frame.size());
            }
            const QImage picture = frame.isValid() ? frame.toImage() : QImage();
            pictureSent_ = pictureSent_ || !picture.isNull();
            emit frameReady(picture);
        });
        player_->setSource(url);
        player_->play();
    }

    void stop()
    {
        if (player_)
            player_->stop();
    }

signals:
    void metadataReady(const QSize& size);
    void frameReady(const QImage& frame);
    void failed(const QString& error);

private:
    QMediaPlayer* player_ = nullptr;
    QVideoSink* sink_ = nullptr;
    bool metadataSent_ = false;
    bool pictureSent_ = false;
};

}

DesktopVideoFrameSource::DesktopVideoFrameSource(QObject* parent) : VideoFrameSource(parent) { chooseBackend(); }

DesktopVideoFrameSource::~DesktopVideoFrameSource() { close(); }

void DesktopVideoFrameSource::open(const QUrl& url)
{
    close();
    auto* thread = new QThread;
    thread->setObjectName(QStringLiteral("video thumbnail"));
    auto* worker = new desktop_video::PlayerWorker;
    worker->moveToThread(thread);
    // The worker, its player and then the thread go when the thread's loop has ended.
    connect(thread, &QThread::finished, worker, &QObject::deleteLater);
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    connect(worker, &desktop_video::PlayerWorker::metadataReady, this, &VideoFrameSource::metadataReady);
    connect(worker, &desktop_video::PlayerWorker::frameReady, this, &VideoFrameSource::frameReady);
    connect(worker, &desktop_video::PlayerWorker::failed, this, &VideoFrameSource::failed);
    thread->start();
    QMetaObject::invokeMethod(worker, [worker, url] { worker->open(url); }, Qt::QueuedConnection);
    thread_ = thread;
    worker_ = worker;
}

void DesktopVideoFrameSource::close()
{
    if (worker_) {
        disconnect(worker_, nullptr, this, nullptr);
        QMetaObject::invokeMethod(worker_, [worker = worker_.data()] { worker->stop(); }, Qt::QueuedConnection);
    }
    if (thread_)
        thread_->quit();  // after the stop above; no waiting here
    worker_.clear();
    thread_.clear();
}

#include "DesktopVideoFrameSource.moc"
