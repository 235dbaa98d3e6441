#include "viewer/AudioView.h"

#include "core/util/LogManager.h"
#include "core/util/ScreenManager.h"
#include "framework/EventDispatcher.h"
#include "viewer/MediaControls.h"
#include "viewer/ViewerEvents.h"
#include "viewer/ViewerFit.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QMediaDevices>
#include <QMediaPlayer>

AudioView::AudioView(QWidget* parent) : QWidget(parent)
{
    player_ = new QMediaPlayer(this);
    audio_ = new QAudioOutput(this);
    player_->setAudioOutput(audio_);
    connect(player_, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
        if (status == QMediaPlayer::LoadedMedia && !loaded_)
            onLoaded();
        else if (status == QMediaPlayer::EndOfMedia && playing_) {
            pausePos_ = 0;
            playing_ = false;
            controls_->setStates(true, false, false);
            emit ended();
        } else if (status == QMediaPlayer::InvalidMedia)
            fail(QStringLiteral("the file is not a playable sound"));
    });
    connect(player_, &QMediaPlayer::errorOccurred, this,
            [this](QMediaPlayer::Error, const QString& text) { fail(LogManager::shorten(text)); });
    // A seek asked for before the stream could take it is made once it plays.
    connect(player_, &QMediaPlayer::playbackStateChanged, this, [this](QMediaPlayer::PlaybackState state) {
        if (state == QMediaPlayer::PlayingState && pendingSeek_ > 0 && player_->isSeekable()) {
            player_->setPosition(pendingSeek_);
            pendingSeek_ = -1;
        }
    });
}

AudioView::~AudioView()
{
    player_->disconnect(this);
    player_->stop();
}

void AudioView::load(const QUrl& url)
{
    url_ = url;
    loaded_ = false;
    failed_ = false;
    // Without a sound output the player would crash or play on without ever ending.
    if (QMediaDevices::defaultAudioOutput().isNull()) {
        QMetaObject::invokeMethod(this, [this] { fail(QStringLiteral("no sound output")); }, Qt::QueuedConnection);
        return;
    }
    player_->setSource(url);
}

void AudioView::onLoaded()
{
    loaded_ = true;
    if (!controls_) {
        controls_ = new MediaControls(Qt::Horizontal, ScreenManager::px(viewerfit::VIDEO_CONTROLS_MAX_HEIGHT), this);
        controls_->onPlay([this] { play(); });
        controls_->onPause([this] { pause(); });
        controls_->onStop([this] { stop(); });
    }
    controls_->setStates(true, false, false);
    placeRow();
    controls_->show();
    EventDispatcher::of(this)->dispatch(AudioViewEvent(AudioViewEvent::AUDIO_LOADED));
}

void AudioView::fail(const QString& why)
{
    if (failed_)
        return;
    failed_ = true;
    playing_ = false;
    LogManager::log(QStringLiteral("AudioView: cannot play ") + LogManager::shorten(url_.fileName()) + QStringLiteral(": ") + why);
    if (controls_)
        controls_->hide();
    AudioViewEvent failed(AudioViewEvent::AUDIO_FAILED);
    failed.message = why;
    EventDispatcher::of(this)->dispatch(failed);
}

void AudioView::play()
{
    if (playing_ || !loaded_ || failed_)
        return;
    playing_ = true;
    if (player_->isSeekable())
        player_->setPosition(pausePos_);
    else
        pendingSeek_ = pausePos_;
    player_->play();
    controls_->setStates(false, true, true);
}

void AudioView::pause()
{
    if (!playing_)
        return;
    pausePos_ = viewerfit::resumePosition(double(player_->position()));
    player_->pause();
    playing_ = false;
    // Unlike the video view, Stop stays enabled while paused.
    controls_->setStates(true, false, true);
}

void AudioView::stop()
{
    if (!loaded_)
        return;
    pausePos_ = 0;
    player_->stop();
    playing_ = false;
    controls_->setStates(true, false, false);
}

qint64 AudioView::position() const { return player_->position(); }
qint64 AudioView::duration() const { return player_->duration(); }

void AudioView::resizeEvent(QResizeEvent*) { placeRow(); }

void AudioView::placeRow()
{
    if (controls_)
        controls_->setGeometry(0, height() / 2, width(), controls_->height());
}
