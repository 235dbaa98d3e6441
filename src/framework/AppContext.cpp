/*
 * Ties one bus and injector to both maps, and ends their users before clearing the services.
 */
#include "framework/AppContext.h"

AppContext::AppContext(QObject* parent) : QObject(parent), commands_(bus_, injector_), mediators_(injector_)
{
    // Registered before any model is made, so clear() drops these two last.
    injector_.instance<EventBus>(&bus_);
    injector_.instance<AppContext>(this);
}

AppContext::~AppContext()
{
    shutdown();
    injector_.clear();
}

void AppContext::shutdown()
{
    commands_.endAll();
    mediators_.removeAll();
}
