#pragma once

#include <QScroller>
#include <QWidget>

// True while a finger drags or flings the widget's content (a tap then is no tap).
inline bool isScrolling(QWidget* target)
{
    return QScroller::hasScroller(target) && QScroller::scroller(target)->state() != QScroller::Inactive;
}
