#pragma once

#include "framework/Event.h"

// A visual-check row was tapped (raised on the row; the screen reads the rows when it saves).
class AttendanceWidgetEvent : public Event {
public:
    static const QString SELECT_VISUAL_CHECK_ITEM;
    using Event::Event;
};

// A text to copy (raised on the label that was held; it does not bubble).
class ShareTextEvent : public Event {
public:
    static const QString COPY;
    ShareTextEvent(const QString& type, QString content) : Event(type), content(std::move(content)) {}
    QString content;
};
