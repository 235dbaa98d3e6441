#pragma once

#include "animation/Clip.h"
#include "animation/SwfLimits.h"

#include <QGraphicsObject>
#include <QPointer>

#include <memory>

namespace anim {
class ByteDownload;
}

// Downloads an animation file, rewrites an older file's header so it loads as a current
// clip, reads it and shows its root clip. It starts at once and ends with exactly one of
// loaded() and failed(reason), unless cleanUp() comes first.
class AS2Stream : public QGraphicsObject {
    Q_OBJECT
public:
    // clock: what drives the animation; nullptr makes one at the file's frame rate.
    AS2Stream(const QString& url, double width, double height, double scale, bool loop = true, anim::FrameClock* clock = nullptr,
              QGraphicsItem* parent = nullptr);
    ~AS2Stream() override;

    // The file's root clip, nullptr until loaded.
    anim::Clip* content() const { return content_; }

    // Plays from the "anim" label; with looping off it ends on the "stop" frame or on the
    // frame before "outline", with looping on it starts again at "anim" there.
    void animate();
    // Back to frame 1, stopped.
    void stop();
    // Cancels what still loads and lets everything go; nothing is reported afterwards.
    void cleanUp();

    QRectF boundingRect() const override { return {}; }
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) override {}

signals:
    void loaded();
    void failed(const QString& reason);

private:
    void onBytes(const QByteArray& bytes);
    void onFrame();
    void fail(const QString& reason);
    void dropHandler();

    QString url_;
    double width_, height_, scale_;
    bool loop_;
    QPointer<anim::FrameClock> clock_;
    std::unique_ptr<anim::TimerFrameClock> ownClock_;
    anim::ByteDownload* download_ = nullptr;
    anim::Clip* content_ = nullptr;
    QMetaObject::Connection handler_;
    bool ended_ = false;
};
