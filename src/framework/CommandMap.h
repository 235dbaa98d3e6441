#pragma once

#include "framework/Command.h"
#include "framework/EventBus.h"
#include "framework/Injector.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <set>
#include <typeindex>

// (event class, type text) -> command class. Each matching dispatch on the bus makes a new
// command, hands it the event and the injector, and runs execute() inside the dispatch.
class CommandMap : public QObject {
    Q_OBJECT
public:
    CommandMap(EventBus& bus, Injector& injector, QObject* parent = nullptr) : QObject(parent), bus_(bus), injector_(injector) {}

    template <class E, class C>
    void map(const QString& type)
    {
        static_assert(std::is_base_of_v<Command, C>, "map<E, C>: C must derive from Command");
        keys_.insert({std::type_index(typeid(E)), type});
        bus_.listen<E>(type, this, [this](const E& event) {
            if (closed_)
                return;  // the context is ending: nothing new starts
            C* command;
            if constexpr (std::is_constructible_v<C, const E&, Injector&>)
                command = new C(event, injector_);
            else
                command = new C(injector_);
            // Owned by the map: a command still pending when the context goes away is
            // destroyed with it, never left holding a dangling injector.
            command->setParent(this);
            command->execute();
            command->executed();
        });
    }

    template <class E>
    bool hasMapping(const QString& type) const
    {
        return keys_.count({std::type_index(typeid(E)), type}) > 0;
    }
    int mappingCount() const { return int(keys_.size()); }

    // Ends every command still pending, without further events (nobody is left to hear them),
    // while the services they use still exist; from then on no event starts a command.
    void endAll()
    {
        closed_ = true;
        // Guarded: a command's end may take another command along.
        QList<QPointer<Command>> pending;
        for (Command* c : findChildren<Command*>(QString(), Qt::FindDirectChildrenOnly))
            pending.append(c);
        for (const QPointer<Command>& c : pending)
            delete c.data();
    }

private:
    EventBus& bus_;
    Injector& injector_;
    std::set<std::pair<std::type_index, QString>> keys_;
    bool closed_ = false;
};
