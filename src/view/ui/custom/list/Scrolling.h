#pragma once

#include "core/util/ScreenManager.h"

#include <QMouseEvent>
#include <QPoint>
#include <QScroller>
#include <QWidget>

// True while a finger drags or flings the widget's content (a tap then is no tap).
inline bool isScrolling(QWidget* target)
{
    return QScroller::hasScroller(target) && QScroller::scroller(target)->state() != QScroller::Inactive;
}

// A press and release that make a tap on the scrolling `target`: close together, not the end
// of a drag or fling.
inline bool isTap(const QPoint& pressPos, const QPoint& releasePos, QWidget* target)
{
    return (releasePos - pressPos).manhattanLength() <= ScreenManager::px(20) && !isScrolling(target);
}

// Follows a press on a scrolling view to tell whether its release makes a tap.
class TapWatch {
public:
    void press(const QMouseEvent* event)
    {
        pressed_ = event->button() == Qt::LeftButton;
        pos_ = event->position().toPoint();
    }
    // True when the release ends a left-button tap begun by the last press.
    bool release(const QMouseEvent* event, QWidget* target)
    {
        if (!pressed_ || event->button() != Qt::LeftButton)
            return false;
        pressed_ = false;
        return isTap(pos_, event->position().toPoint(), target);
    }

private:
    QPoint pos_;
    bool pressed_ = false;
};
