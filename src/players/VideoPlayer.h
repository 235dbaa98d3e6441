#pragma once

#include "framework/Event.h"

#include <QGraphicsObject>
#include <QImage>
#include <QPointer>

#include <memory>

class MediaPlayback;
namespace anim {
class Clip;
}

namespace orvu {
class Button;
class OrvuSpriteBitmap;
}

// "complete": the stream's buffer ran empty (its end, or a download that fell behind), or the
// Stop button was pressed. Dispatched on EventDispatcher::of(the player).
class VideoPlayerEvent : public Event {
public:
    static const QString COMPLETE;
    explicit VideoPlayerEvent(const QString& type) : Event(type) {}
};

// Where the frames of the video are drawn, fitted into its box.
class VideoSurface : public QGraphicsObject {
    Q_OBJECT
public:
    explicit VideoSurface(const QSizeF& size, QGraphicsItem* parent = nullptr);
    void setFrame(const QImage& frame);
    const QImage& frame() const { return frame_; }
    QRectF boundingRect() const override { return QRectF(QPointF(0, 0), size_); }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override;

private:
    QSizeF size_;
    QImage frame_;
};

// A framed video with Play, Pause and Stop, from the doodle sheet (ScribbetUIAtlas): the
// frame picture stretched over the box, the buttons along its bottom, the moving lines under
// the surface. It starts playing when made; the stream plays while it downloads.
class VideoPlayer : public QGraphicsObject {
    Q_OBJECT
public:
    explicit VideoPlayer(QString url = {}, double width = 491.15, double height = 370.1, QGraphicsItem* parent = nullptr);
    ~VideoPlayer() override;

    // First call opens the stream and plays; later calls resume. Shows the surface.
    void playVideo();
    // Toggles between paused and playing; shows the surface.
    void pauseVideo();
    // Once data has arrived: back to the start, paused, surface hidden. From the Stop button it
    // dispatches "complete" in any case.
    void stopVideo(bool fromButton = false);
    void setVolume(double volume);

    // The parts, for the host's tests.
    orvu::OrvuSpriteBitmap* framePicture() const { return frame_; }
    orvu::Button* playButton() const { return play_; }
    orvu::Button* pauseButton() const { return pause_; }
    orvu::Button* stopButton() const { return stop_; }
    QGraphicsItem* controlBar() const { return bar_; }
    anim::Clip* lines() const { return lines_; }
    VideoSurface* surface() const { return surface_; }
    bool isPlaying() const;
    bool dataArrived() const { return dataArrived_; }
    qint64 position() const;
    double fitScale() const { return s_; }

    QRectF boundingRect() const override { return QRectF(0, 0, width_, height_); }
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) override {}

private:
    void complete();

    QString url_;
    double width_, height_;
    double s_ = 1;
    orvu::OrvuSpriteBitmap* frame_ = nullptr;
    QGraphicsItem* bar_ = nullptr;
    orvu::Button* play_ = nullptr;
    orvu::Button* pause_ = nullptr;
    orvu::Button* stop_ = nullptr;
    anim::Clip* lines_ = nullptr;
    VideoSurface* surface_ = nullptr;
    std::unique_ptr<MediaPlayback> player_;
    bool dataArrived_ = false;
    double volume_ = 1;
};
