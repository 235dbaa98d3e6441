#pragma once

#include "authorisation/Authorisation.h"
#include "framework/Event.h"

// The authorised-persons module's events. All but VIEW_CONTACT travel on the bus; the load's
// endings carry the child they were loaded for, so that a screen takes only its child's.
class AuthorisationEvent : public Event {
public:
    static const QString GET_AUTHORISATION_LIST;
    static const QString GET_AUTHORISATION_LIST_DONE;
    static const QString GET_AUTHORISATION_LIST_FAILED;
    static const QString GET_LIST_COMPLETE;
    static const QString VIEW_CONTACT;

    explicit AuthorisationEvent(const QString& type, AuthorisationPtr contact = {}, int childId = 0, QString message = QString())
        : Event(type), contact(std::move(contact)), childId(childId), message(std::move(message))
    {
    }

    AuthorisationPtr contact;
    int childId = 0;
    QString message;
};
