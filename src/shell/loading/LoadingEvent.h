#pragma once

#include "framework/Event.h"

// The end of the start-up sequence: which screen follows the loading screen.
class LoadingEvent : public Event {
public:
    static const QString PROCEED_LOGIN_VIEW;
    static const QString PROCEED_MAIN_VIEW;

    explicit LoadingEvent(const QString& type, const QString& message = QString()) : Event(type), message(message) {}

    QString message;  // shown by the login screen; null when none
};
