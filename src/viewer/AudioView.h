#pragma once

#include <QUrl>
#include <QWidget>

#include <memory>

class MediaControls;
class MediaPlayback;

// Plays one sound file with Play, Pause and Stop. load() ends with AUDIO_LOADED (the buttons
// shown) or AUDIO_FAILED, raised on the view; Pause keeps the position to resume from, Stop
// and the end of the sound go back to the start.
class AudioView : public QWidget {
    Q_OBJECT
public:
    explicit AudioView(QWidget* parent = nullptr);
    ~AudioView() override;

    void load(const QUrl& url);
    void play();
    void pause();
    void stop();

    bool isPlaying() const { return playing_; }
    qint64 pausePos() const { return pausePos_; }
    qint64 position() const;
    qint64 duration() const;
    MediaControls* controls() const { return controls_; }

signals:
    void ended();

protected:
    void resizeEvent(QResizeEvent*) override;

private:
    void onLoaded();
    void fail(const QString& why, bool noSoundOutput = false);
    void placeRow();

    std::unique_ptr<MediaPlayback> player_;  // none when the media module cannot be loaded
    MediaControls* controls_ = nullptr;
    bool playing_ = false;
    bool loaded_ = false;
    bool failed_ = false;
    qint64 pausePos_ = 0;
    qint64 pendingSeek_ = -1;
    QUrl url_;
};
