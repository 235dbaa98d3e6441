#pragma once

#include <QImage>
#include <QPointer>
#include <QRect>
#include <QUrl>
#include <QWidget>

#include <memory>
#include <optional>

class MediaControls;
class MediaPlayback;
class QLabel;

// Plays one video file into its own area (the media module's player; its frames drawn by this
// widget), with Play, Pause and Stop and an optional caption. Plays from init(); an ended
// video waits paused at its start. Raises VIDEO_VIEW_READY (bubbling) at each layout once a
// frame size is known, and VIDEO_VIEW_FAILED (bubbling) once when the stream cannot be
// played. Deleting the view closes the stream.
class VideoView : public QWidget {
    Q_OBJECT
public:
    explicit VideoView(bool sideControls = false, QWidget* parent = nullptr);
    ~VideoView() override;

    // Remembers the file and starts playing it.
    void init(const QUrl& path);
    void play();
    void pause();
    void stop();

    void setPaddingTop(int v) { paddingTop_ = v; }
    void setPaddingBottom(int v) { paddingBottom_ = v; }
    void setPaddingSides(int v) { paddingSides_ = v; }
    void setMinVideoControlHeight(bool v) { minControls_ = v; }
    void setVideoControlsPaddingBottom(int v) { controlsPaddingBottom_ = v; }
    // A null text or the text "null" is ignored; the first other text makes the caption.
    void setDescription(const QString& text);
    // Play, Pause and Stop together, once they exist.
    void setControlsEnabled(bool enabled);

    // ---- what the view shows and plays, for its host and tests
    std::optional<QRect> videoRect() const { return videoRect_; }
    MediaControls* controls() const { return controls_; }
    QLabel* caption() const { return caption_; }
    qint64 duration() const;
    qint64 position() const;
    bool isPlaying() const;
    bool hasFailed() const { return failed_; }
    QImage currentFrame() const { return frame_; }

signals:
    void ended();
    void positionChanged(qint64 ms);

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    void layoutVideo();
    void buildControls();
    void onStarted();
    void onPaused();
    void fail(const QString& why);

    bool side_;
    int paddingTop_ = 0;
    int paddingBottom_ = 0;
    int paddingSides_ = 0;
    bool minControls_ = false;
    int controlsPaddingBottom_ = 0;
    bool controlsEnabled_ = true;
    bool failed_ = false;
    QUrl path_;
    std::unique_ptr<MediaPlayback> player_;  // none when the media module cannot be loaded
    QImage frame_;
    QSize videoSize_;
    std::optional<QRect> videoRect_;
    MediaControls* controls_ = nullptr;
    QLabel* caption_ = nullptr;
};
