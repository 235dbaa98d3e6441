#pragma once

#include "core/util/ScreenManager.h"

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
