#pragma once

#include <QObject>
#include <QPoint>

#include <functional>

class QWidget;

// Reads the sideways swipes of a full-screen viewer: a press and release further apart across
// than up or down, and the arrow keys, each as the swipe that brings that side's item in
// (Right as a swipe towards the left). Taps and drags up or down are taken and go no further;
// other keys pass on. `swiped` gets the distance in pixels, negative towards the left; a drag
// shorter than SWIPE_DISTANCE design pixels is a tap (isSwipe).
class SwipeWatch : public QObject {
    Q_OBJECT
public:
    static constexpr int SWIPE_DISTANCE = 80;

    SwipeWatch(QWidget* target, std::function<void(int dx)> swiped);

    static bool isSwipe(int dx);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void(int)> swiped_;
    QPoint pressAt_;
    bool pressed_ = false;
};
