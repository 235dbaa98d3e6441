#pragma once

#include "framework/EventDispatcher.h"

// The one bus shared by the context, every command, mediator and model.
class EventBus : public EventDispatcher {
    Q_OBJECT
public:
    using EventDispatcher::EventDispatcher;
};
