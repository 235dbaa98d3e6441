/*
 * Carries a picked child and a text along with the event type.
 */
#pragma once

#include "classes/Child.h"
#include "framework/Event.h"

// A child picked on a checklist screen.
class ChildEvent : public Event {
public:
    static const QString SELECT_CHILD;

    // Both may be omitted, so a handler has to expect a null child.
    explicit ChildEvent(const QString& type, ChildPtr child = {}, QString text = QString())
        : Event(type), child(std::move(child)), text(std::move(text))
    {
    }

    ChildPtr child;
    QString text;
};
