/*
 * Wraps one QMediaPlayer behind the MediaPlayback interface and hands it out through a factory.
 * Commands go straight down to the player, while its signals come back up as calls to the
 * functions in Reports, any of which may be empty. A sound output and a video sink exist only when
 * the caller asked for them at construction. On destruction the reports are cut first, then the
 * player is stopped, and only then do the outputs go.
 */
#include "Playback.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QImage>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QObject>
#include <QUrl>
#include <QVideoFrame>
#include <QVideoSink>

#include <memory>

namespace {

// Folds Qt's media states into the few the interface knows: LoadingMedia, BufferingMedia and
// NoMedia, for example, all come out as Other.
MediaPlayback::Status statusOf(QMediaPlayer::MediaStatus status)
{
    switch (status) {
    case QMediaPlayer::LoadedMedia:
        return MediaPlayback::Status::Loaded;
    case QMediaPlayer::EndOfMedia:
        return MediaPlayback::Status::Ended;
    case QMediaPlayer::StalledMedia:
        return MediaPlayback::Status::Stalled;
    case QMediaPlayer::InvalidMedia:
        return MediaPlayback::Status::Invalid;
    default:
        return MediaPlayback::Status::Other;
    }
}

class Player : public MediaPlayback {
public:
    // All connections are made here, before setSource() can be called, so nothing about the first
    // medium goes unreported.
    Player(bool video, bool sound, Reports reports) : reports_(std::move(reports))
    {
        if (sound) {
            audio_ = std::make_unique<QAudioOutput>();
            player_.setAudioOutput(audio_.get());
        }
        if (video) {
            sink_ = std::make_unique<QVideoSink>();
            player_.setVideoSink(sink_.get());
            // Each connection names reporter_ as its context object, which lets the destructor cut
            // exactly these and no others.
            QObject::connect(sink_.get(), &QVideoSink::videoFrameChanged, &reporter_, [this](const QVideoFrame& frame) {
                if (!frame.isValid() || !reports_.frame)
                    return;  // the sink clearing itself
                // A frame that cannot be turned into a picture is still a frame of the stream.
                reports_.frame(frame.toImage());
            });
        }
        QObject::connect(&player_, &QMediaPlayer::mediaStatusChanged, &reporter_, [this](QMediaPlayer::MediaStatus s) {
            if (reports_.status)
                reports_.status(statusOf(s));
        });
        QObject::connect(&player_, &QMediaPlayer::playbackStateChanged, &reporter_, [this](QMediaPlayer::PlaybackState s) {
            // Paused and stopped both arrive as false; this report alone does not tell them apart.
            if (reports_.playing)
                reports_.playing(s == QMediaPlayer::PlayingState);
        });
        QObject::connect(&player_, &QMediaPlayer::positionChanged, &reporter_, [this](qint64 ms) {
            if (reports_.position)
                reports_.position(ms);
        });
        QObject::connect(&player_, &QMediaPlayer::errorOccurred, &reporter_, [this](QMediaPlayer::Error, const QString& text) {
            if (reports_.error)
                reports_.error(text);
        });
    }
    ~Player() override
    {
        // Nothing is reported from here on: the one who deletes it is going. Only the reports
        // are cut; the player's own connections stay for its stop.
        QObject::disconnect(&player_, nullptr, &reporter_, nullptr);
        if (sink_)
            QObject::disconnect(sink_.get(), nullptr, &reporter_, nullptr);
        player_.stop();
        // An empty URL makes the player drop its medium while the outputs it was given still
        // exist.
        player_.setSource(QUrl());
    }

    void setSource(const QUrl& url) override { player_.setSource(url); }
    void play() override { player_.play(); }
    void pause() override { player_.pause(); }
    void stop() override { player_.stop(); }
    void setPosition(qint64 ms) override { player_.setPosition(ms); }
    qint64 position() const override { return player_.position(); }
    qint64 duration() const override { return player_.duration(); }
    bool isSeekable() const override { return player_.isSeekable(); }
    bool isPlaying() const override { return player_.playbackState() == QMediaPlayer::PlayingState; }
    void setVolume(float volume) override
    {
        // Without a sound output the volume is dropped, not remembered.
        if (audio_)
            audio_->setVolume(volume);
    }

private:
    Reports reports_;
    QObject reporter_;  // the receiving end of the reports' connections
    // The outputs outlive the player, which is stopped before they go.
    std::unique_ptr<QAudioOutput> audio_;
    std::unique_ptr<QVideoSink> sink_;
    // Declared last and so destroyed first, while the outputs, reporter_ and reports_ are still
    // there.
    QMediaPlayer player_;
};

}  // namespace

bool Playback::hasSoundOutput() { return !QMediaDevices::defaultAudioOutput().isNull(); }

MediaPlayback* Playback::newPlayback(bool video, bool sound, MediaPlayback::Reports reports)
{
    // The caller owns the result; deleting it through the interface runs ~Player(), as that
    // destructor is virtual.
    return new Player(video, sound, std::move(reports));
}
