#pragma once

#include "framework/Event.h"

// The one result of an animation load; it carries only its type.
class AS2SwfLoaderEvent : public Event {
public:
    static inline const QString LOAD_COMPLETE = QStringLiteral("LoadComplete");
    static inline const QString LOAD_ERROR = QStringLiteral("LoadError");

    explicit AS2SwfLoaderEvent(const QString& type) : Event(type) {}
};
