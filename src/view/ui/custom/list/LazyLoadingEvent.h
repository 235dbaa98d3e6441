#pragma once

#include "framework/Event.h"

#include <QVariantMap>

// Asks the host of a paged list for the next page; `params` holds "offset" and "limit".
// Raised on the list itself (EventDispatcher::of(list)); it does not bubble.
class LazyLoadingEvent : public Event {
public:
    static const QString LOAD;

    explicit LazyLoadingEvent(QString type, QVariantMap params = {}, bool bubbles = false)
        : Event(std::move(type), params), params(std::move(params)), bubbles(bubbles)
    {
    }

    int offset() const { return params.value(QStringLiteral("offset")).toInt(); }
    int limit() const { return params.value(QStringLiteral("limit")).toInt(); }

    QVariantMap params;
    bool bubbles = false;
};
