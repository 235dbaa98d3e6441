#pragma once

#include "framework/Event.h"

// The outcome of a record's picture load, dispatched on the record itself (a person, a
// centre, a class): exactly one of the two per loadPhoto().
class PhotoEvent : public Event {
public:
    static const QString COMPLETE;
    static const QString IO_ERROR;
    using Event::Event;
};
