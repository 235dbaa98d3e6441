#pragma once

#include "framework/Event.h"

// The outcome of a record's picture load, dispatched on the record itself (a person, a
// centre, a class): exactly one of the two per loadPhoto().
class PhotoEvent : public Event {
public:
    static inline const QString COMPLETE = QStringLiteral("complete");
    static inline const QString IO_ERROR = QStringLiteral("ioError");
    using Event::Event;
};
