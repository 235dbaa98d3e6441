#pragma once

#include "framework/Event.h"

// A popup's answer to its opener (OK, CANCEL, CLOSE, raised on the popup), or a mediator's
// request on the bus for an information popup (FAILED, ERROR) with the text in data.
class MessagePopUpEvent : public Event {
public:
    static inline const QString OK = QStringLiteral("ok");
    static inline const QString CANCEL = QStringLiteral("Cancel");
    static inline const QString FAILED = QStringLiteral("Failed");
    static inline const QString ERROR = QStringLiteral("Error");
    static inline const QString CLOSE = QStringLiteral("Close");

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
    static inline const QString OK = QStringLiteral("ok");              // an OK button only
    static inline const QString OK_CLOSE = QStringLiteral("ok_close");  // also a close image
};
