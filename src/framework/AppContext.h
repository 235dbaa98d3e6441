#pragma once

#include "framework/CommandMap.h"
#include "framework/EventBus.h"
#include "framework/Injector.h"
#include "framework/MediatorMap.h"

#include <QObject>

// The holder of the framework's parts for one app (a test makes its own). The few static
// services that outlive it (settings, the database files, the log, the device services, the
// clock: CONTRIBUTING.md lists them) are not in it. The bus and the context itself are
// injectable so commands and mediators receive them like any model.
class AppContext : public QObject {
    Q_OBJECT
public:
    explicit AppContext(QObject* parent = nullptr);
    ~AppContext() override;

    EventBus& bus() { return bus_; }
    Injector& injector() { return injector_; }
    CommandMap& commands() { return commands_; }
    MediatorMap& mediators() { return mediators_; }

    // The teardown, in the order in which each part stops using the next: pending commands end
    // first (they may still take down their busy indicators or read the models), then the
    // screens' mediators. A context whose services live in its own members calls this at the
    // start of its destructor, then clears the injector, then lets the members go. Safe to call
    // more than once.
    void shutdown();

private:
    EventBus bus_;
    Injector injector_;
    CommandMap commands_;
    MediatorMap mediators_;
};
