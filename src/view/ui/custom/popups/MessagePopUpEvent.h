#pragma once

#include "framework/Event.h"

// A popup's answer to its opener (OK, CANCEL, CLOSE, raised on the popup), or a mediator's
// request on the bus for an information popup (FAILED, ERROR) with the text in data.
class MessagePopUpEvent : public Event {
public:
    static const QString OK;
    static const QString CANCEL;
    static const QString FAILED;
    static const QString ERROR;
    static const QString CLOSE;

    explicit MessagePopUpEvent(const QString& type, QVariant data = {}, QString title = QString())
        : Event(type, std::move(data)), title(std::move(title))
    {
    }

    // The message of a request or the typed password of a prompt; null in plain answers.
    QString text() const { return data.isNull() ? QString() : data.toString(); }

    QString title;  // null: the popup's default title
};

// The two kinds of information popup.
struct MessagePopUpType {
    static const QString OK;        // an OK button only
    static const QString OK_CLOSE;  // also a close image
};
