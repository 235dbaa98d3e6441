#include "framework/EventDispatcher.h"

#include <QCoreApplication>
#include <QThread>

#include <algorithm>

EventDispatcher::EventDispatcher(QObject* parent) : QObject(parent)
{
    // One made on a worker (a record parsed off the UI thread) belongs to the application's
    // thread at once: its listeners, contexts and picture loads live there.
    QCoreApplication* app = QCoreApplication::instance();
    if (!parent && app && QThread::currentThread() != app->thread())
        moveToThread(app->thread());
}

EventDispatcher::~EventDispatcher()
{
    for (auto it = contextWatch_.begin(); it != contextWatch_.end(); ++it)
        disconnect(it.value());
    contextWatch_.clear();
    // Freed once the list is empty: a listener's end may call back into this dispatcher.
    std::vector<std::shared_ptr<Listener>> gone;
    gone.swap(listeners_);
}

EventDispatcher::ListenerId EventDispatcher::addListener(std::type_index cls, const QString& type, QObject* context,
                                                         std::function<void(const Event&)> fn)
{
    Q_ASSERT(context);
    auto l = std::make_shared<Listener>(Listener{nextId_++, cls, type, context, std::move(fn)});
    listeners_.push_back(l);
    if (!contextWatch_.contains(context)) {
        contextWatch_.insert(context, connect(context, &QObject::destroyed, this, [this, context] { removeListeners(context); }));
    }
    return l->id;
}

void EventDispatcher::dispatch(const Event& event)
{
    const std::type_index cls(typeid(event));
    // Snapshot: listeners added while dispatching wait for the next event.
    std::vector<std::shared_ptr<Listener>> matching;
    for (const auto& l : listeners_)
        if (l->alive && l->cls == cls && l->type == event.type())
            matching.push_back(l);
    ++dispatchDepth_;
    // A listener may delete the object that owns this dispatcher (a screen closing itself).
    QPointer<EventDispatcher> self(this);
    for (const auto& l : matching) {
        if (!l->alive || !l->context)
            continue;
        l->fn(event);
        if (!self)
            return;
    }
    --dispatchDepth_;
    if (dispatchDepth_ == 0)
        compact();
}

void EventDispatcher::removeListener(ListenerId id)
{
    for (auto& l : listeners_)
        if (l->id == id)
            l->alive = false;
    if (dispatchDepth_ == 0)
        compact();
}

void EventDispatcher::removeListeners(QObject* context)
{
    for (auto& l : listeners_)
        if (l->context == context || l->context.isNull())
            l->alive = false;
    auto it = contextWatch_.find(context);
    if (it != contextWatch_.end()) {
        disconnect(it.value());
        contextWatch_.erase(it);
    }
    if (dispatchDepth_ == 0)
        compact();
}

int EventDispatcher::countListeners(std::type_index cls, const QString& type) const
{
    return int(std::count_if(listeners_.begin(), listeners_.end(),
                             [&](const auto& l) { return l->alive && l->context && l->cls == cls && l->type == type; }));
}

int EventDispatcher::listenerCount() const
{
    return int(std::count_if(listeners_.begin(), listeners_.end(), [](const auto& l) { return l->alive && l->context; }));
}

void EventDispatcher::compact()
{
    // The removed listeners are freed only after the list is whole again, and nothing here
    // touches the dispatcher after that: a listener may hold what owns this dispatcher, so
    // freeing it may re-enter this dispatcher or destroy it.
    std::vector<std::shared_ptr<Listener>> kept;
    std::vector<std::shared_ptr<Listener>> removed;
    kept.reserve(listeners_.size());
    for (auto& l : listeners_)
        (l->alive && l->context ? kept : removed).push_back(std::move(l));
    listeners_.swap(kept);
    kept.clear();
    removed.clear();
}

EventDispatcher* EventDispatcher::existing(QObject* target)
{
    if (!target)
        return nullptr;
    if (auto* self = qobject_cast<EventDispatcher*>(target))
        return self;
    return target->findChild<EventDispatcher*>(QStringLiteral("lintra_events"), Qt::FindDirectChildrenOnly);
}

EventDispatcher* EventDispatcher::of(QObject* target)
{
    Q_ASSERT(target);
    if (auto* d = existing(target))
        return d;
    auto* d = new EventDispatcher(target);
    d->setObjectName(QStringLiteral("lintra_events"));
    return d;
}

void EventDispatcher::bubble(QObject* from, const Event& event)
{
    // Collected first: a listener may delete part of the chain while the event travels.
    QList<QPointer<QObject>> chain;
    for (QObject* o = from; o; o = o->parent())
        if (!qobject_cast<EventDispatcher*>(o))
            chain << o;
    for (const auto& o : chain) {
        if (!o)
            continue;
        if (auto* d = existing(o)) {
            d->dispatch(event);
            if (event.propagationStopped())
                return;
        }
    }
}
