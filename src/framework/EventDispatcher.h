#pragma once

#include "framework/Event.h"

#include <QHash>
#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <typeindex>
#include <vector>

// Synchronous dispatcher: listeners run inside dispatch(), in the order they were added.
// Every listener is bound to a context object and goes away with it; all listeners of one
// context (a listener group) can be removed in one call.
class EventDispatcher : public QObject {
    Q_OBJECT
public:
    using ListenerId = quint64;

    explicit EventDispatcher(QObject* parent = nullptr);
    ~EventDispatcher() override;

    template <class E>
    ListenerId listen(const QString& type, QObject* context, std::function<void(const E&)> fn)
    {
        static_assert(std::is_base_of_v<Event, E>, "listen<E>: E must derive from Event");
        return addListener(std::type_index(typeid(E)), type, context,
                           [fn = std::move(fn)](const Event& e) { fn(static_cast<const E&>(e)); });
    }

    // Runs every listener of the event's dynamic class and type. Listeners added during the
    // dispatch do not run for it; listeners removed during it do not run any more.
    void dispatch(const Event& event);

    void removeListener(ListenerId id);
    // Removes the whole group of listeners bound to `context`.
    void removeListeners(QObject* context);

    template <class E>
    bool hasListener(const QString& type) const
    {
        return countListeners(std::type_index(typeid(E)), type) > 0;
    }
    int listenerCount() const;

    // The dispatcher of a screen or widget, made on first use as a child of it.
    static EventDispatcher* of(QObject* target);
    // The dispatcher of `target` if it has one, without making it.
    static EventDispatcher* existing(QObject* target);
    // Dispatches on `from` and then on each parent that has a dispatcher, until a listener
    // stops the propagation. This is how a widget reports to the screen that holds it.
    static void bubble(QObject* from, const Event& event);

private:
    struct Listener {
        ListenerId id;
        std::type_index cls;
        QString type;
        QPointer<QObject> context;
        std::function<void(const Event&)> fn;
        bool alive = true;
    };
    ListenerId addListener(std::type_index cls, const QString& type, QObject* context, std::function<void(const Event&)> fn);
    int countListeners(std::type_index cls, const QString& type) const;
    void compact();

    std::vector<std::shared_ptr<Listener>> listeners_;
    QHash<QObject*, QMetaObject::Connection> contextWatch_;
    ListenerId nextId_ = 1;
    int dispatchDepth_ = 0;
};
