#pragma once

#include <QWidget>

class QTimer;

// A ring of twelve spokes that turns one spoke clockwise per step. Drawn in code at
// 24 x 24 pixels times its scale.
class Spinner : public QWidget {
    Q_OBJECT
public:
    static constexpr int STEP_MS = 70;
    static constexpr int SIZE = 24;  // pixels across at scale 1

    explicit Spinner(quint32 colour = 0xFFFFFF, QWidget* parent = nullptr);

    quint32 colour() const { return colour_; }
    int phase() const { return phase_; }  // degrees, a multiple of 30 below 360
    void setScale(double scale);
    double scale() const { return scale_; }

    void playAnim();
    void stopAnim();  // the drawing stays as it is
    // Removes the drawing and drops the timer for good: the spinner cannot turn again.
    void cleanAnim();

    bool isPlaying() const;
    bool isCleaned() const { return cleaned_; }

    // One step of the turn (what the timer does every STEP_MS).
    void tick();

    QSize sizeHint() const override { return size(); }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    quint32 colour_;
    double scale_ = 1.0;
    int phase_ = 0;
    QTimer* timer_ = nullptr;
    bool cleaned_ = false;
};
