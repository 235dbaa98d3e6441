#pragma once

#include "framework/EventDispatcher.h"

#include <QObject>

#include <functional>
#include <memory>
#include <type_traits>

// Waits for one picture load of a record (a class, a centre or a person): `done` runs once,
// with true on completion and false on an error, and the wait is over; a load that never ends
// leaves the record and its display as they are. The wait ends with `context`.
//
// A wait never owns the record it waits on: the record holds the wait's listeners, so a hold
// from one of them would keep the record past its last owner, and the record would then be
// destroyed from inside its own listener list when the wait goes.
namespace PhotoWait {

using Done = std::function<void(bool loaded, const QString& error)>;

void start(EventDispatcher& record, QObject* context, Done done);

// The same wait for a record made for this load alone: `context` keeps it until the wait
// ends or the context goes.
void startKept(const std::shared_ptr<EventDispatcher>& record, QObject* context, Done done);

namespace detail {
template <class R>
Done answer(const std::shared_ptr<R>& record, std::function<void(const R&)> shown, std::function<void(const QString&)> failed)
{
    return [weak = std::weak_ptr<R>(record), shown = std::move(shown), failed = std::move(failed)](bool loaded,
                                                                                                   const QString& error) {
        if (!loaded) {
            if (failed)
                failed(error);
            return;
        }
        if (const std::shared_ptr<R> r = weak.lock())
            shown(*r);
    };
}
}  // namespace detail

// A record that others hold: `shown` gets it when its load completes while it still exists;
// `failed` gets the load's error text.
template <class R>
void whenLoaded(const std::shared_ptr<R>& record, QObject* context, std::type_identity_t<std::function<void(const R&)>> shown,
                std::function<void(const QString&)> failed = {})
{
    start(*record, context, detail::answer(record, std::move(shown), std::move(failed)));
}

// A record made for this load alone, kept by `context` (see startKept).
template <class R>
void whenLoadedKept(const std::shared_ptr<R>& record, QObject* context, std::type_identity_t<std::function<void(const R&)>> shown,
                    std::function<void(const QString&)> failed = {})
{
    startKept(record, context, detail::answer(record, std::move(shown), std::move(failed)));
}

}  // namespace PhotoWait
