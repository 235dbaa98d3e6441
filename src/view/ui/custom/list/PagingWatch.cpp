#include "view/ui/custom/list/PagingWatch.h"

#include "framework/EventDispatcher.h"
#include "view/ui/custom/list/LazyLoadingEvent.h"

void PagingWatch::check(QObject* list, int value, int end)
{
    if (!armed_ || end <= 0 || value < end)
        return;
    // Disarm first: the host may arm again from inside its handler, for the next page.
    armed_ = false;
    offset_ += pageSize_;
    EventDispatcher::of(list)->dispatch(LazyLoadingEvent(
        LazyLoadingEvent::LOAD, QVariantMap{{QStringLiteral("offset"), offset_}, {QStringLiteral("limit"), pageSize_}}));
}
