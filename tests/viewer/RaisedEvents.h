#pragma once

#include "framework/EventDispatcher.h"

#include <QObject>
#include <QStringList>

namespace viewertest {

// The types (and texts) of the events of these types raised on an object, in order.
template <class E>
struct Raised {
    Raised(QObject* on, const QStringList& types)
    {
        for (const QString& t : types)
            EventDispatcher::of(on)->listen<E>(t, &ctx, [this](const E& e) {
                seen.append(e.type());
                messages.append(e.message);
            });
    }
    QObject ctx;
    QStringList seen;
    QStringList messages;
};

}  // namespace viewertest
