/*
 * Filters the target's events and turns mouse drags and arrow keys into one signed distance for
 * the callback. It does not apply isSwipe() itself, so short drags reach the callback too.
 */
#include "viewer/SwipeWatch.h"

#include "core/util/ScreenManager.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

SwipeWatch::SwipeWatch(QWidget* target, std::function<void(int dx)> swiped) : QObject(target), swiped_(std::move(swiped))
{
    target->installEventFilter(this);
}

bool SwipeWatch::isSwipe(int dx) { return std::abs(dx) >= ScreenManager::px(SWIPE_DISTANCE); }

bool SwipeWatch::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        pressAt_ = static_cast<QMouseEvent*>(event)->position().toPoint();
        pressed_ = true;
        event->accept();
        return true;
    case QEvent::MouseButtonRelease: {
        // A release whose press was not seen here has no starting point and is left to the target.
        if (!pressed_)
            return false;
        pressed_ = false;
        const QPoint d = static_cast<QMouseEvent*>(event)->position().toPoint() - pressAt_;
        event->accept();
        // A drag of (50, -30) is reported as 50; one of (30, 30) is not reported, as across must
        // be strictly greater.
        if (std::abs(d.x()) > std::abs(d.y()))
            swiped_(d.x());
        return true;
    }
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Left && key != Qt::Key_Right)
            return false;
        // Exactly the threshold distance, which isSwipe() accepts because it compares with >=.
        const int far = ScreenManager::px(SWIPE_DISTANCE);
        event->accept();
        swiped_(key == Qt::Key_Right ? -far : far);
        return true;
    }
    default:
        return QObject::eventFilter(watched, event);
    }
}
