#pragma once

#include <QColor>
#include <QGraphicsObject>
#include <QTimer>

namespace orvu {

// The players' busy spinner: twelve fading spokes whose opaque spoke moves on 30 degrees
// every 70 ms while it plays.
class Spinner : public QGraphicsObject {
    Q_OBJECT
public:
    static constexpr int TICK_MS = 70;

    explicit Spinner(const QColor& colour = QColor(0xFFFFFF), QGraphicsItem* parent = nullptr);

    void playAnim();
    void stopAnim();
    // Removes the picture and ends the timer for good.
    void cleanAnim();

    int phase() const { return phase_; }
    bool isPlaying() const { return timer_.isActive(); }
    bool isCleaned() const { return cleaned_; }
    // One step of the timer.
    void advance();

    QRectF boundingRect() const override { return QRectF(-13, -13, 26, 26); }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override;

private:
    QColor colour_;
    int phase_ = 0;
    QTimer timer_;
    bool cleaned_ = false;
};

}  // namespace orvu
