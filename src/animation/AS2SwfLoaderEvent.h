#pragma once

#include "framework/Event.h"

// The one result of an animation load; it carries only its type.
class AS2SwfLoaderEvent : public Event {
public:
    static const QString LOAD_COMPLETE;
    static const QString LOAD_ERROR;

    explicit AS2SwfLoaderEvent(const QString& type) : Event(type) {}
};
