#include "platform/desktop/DesktopVideoFrameSource.h"

#include <QMediaMetaData>
#include <QMediaPlayer>
#include <QVideoFrame>
#include <QVideoSink>

void DesktopVideoFrameSource::chooseBackend()
{
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND"))
        qputenv("QT_MEDIA_BACKEND", "ffmpeg");
}

// Before main(): a program that links this player gets the FFmpeg backend even when it made
// its application object before anything else ran.
namespace {
void chooseBackendAtStart() { DesktopVideoFrameSource::chooseBackend(); }
Q_CONSTRUCTOR_FUNCTION(chooseBackendAtStart)
}

DesktopVideoFrameSource::DesktopVideoFrameSource(QObject* parent) : VideoFrameSource(parent) { chooseBackend(); }

DesktopVideoFrameSource::~DesktopVideoFrameSource() { close(); }

void DesktopVideoFrameSource::open(const QUrl& url)
{
    close();
    metadataSent_ = false;
    player_ = new QMediaPlayer;
    sink_ = new QVideoSink;
    // No audio output is set: the player makes no sound.
    player_->setVideoSink(sink_);

    connect(player_, &QMediaPlayer::metaDataChanged, this, [this] {
        if (metadataSent_ || !player_)
            return;
        const QSize size = player_->metaData().value(QMediaMetaData::Resolution).toSize();
        if (size.isValid()) {
            metadataSent_ = true;
            emit metadataReady(size);
        }
    });
    connect(player_, &QMediaPlayer::errorOccurred, this, [this](QMediaPlayer::Error, const QString& text) {
        emit failed(text.isEmpty() ? QStringLiteral("The video cannot be played.") : text);
    });
    connect(player_, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
        if (status == QMediaPlayer::InvalidMedia && player_ && player_->error() == QMediaPlayer::NoError)
            emit failed(QStringLiteral("The video was not found."));
    });
    connect(sink_, &QVideoSink::videoFrameChanged, this, &DesktopVideoFrameSource::onFrame);

    player_->setSource(url);
    player_->play();
}

void DesktopVideoFrameSource::onFrame(const QVideoFrame& frame)
{
    if (!metadataSent_) {
        // The metadata named no size: the player's own size of the video.
        metadataSent_ = true;
        emit metadataReady(frame.size());
    }
    emit frameReady(frame.isValid() ? frame.toImage() : QImage());
}

void DesktopVideoFrameSource::close()
{
    if (player_) {
        disconnect(player_, nullptr, this, nullptr);
        player_->stop();
        player_->setSource(QUrl());
        player_->deleteLater();
        player_ = nullptr;
    }
    if (sink_) {
        disconnect(sink_, nullptr, this, nullptr);
        sink_->deleteLater();
        sink_ = nullptr;
    }
}
