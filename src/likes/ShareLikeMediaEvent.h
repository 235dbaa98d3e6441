#pragma once

#include "attachments/Attachment.h"
#include "framework/Event.h"

#include <optional>

// The networks a picture can be shared to, as the server knows them.
struct ShareType {
    static const QString FACEBOOK;
    static const QString INSTAGRAM;  // never chosen: its button is off
    static const QString WHATSAPP;
};

// Likes and shares of an event's media between its rows, the share chooser, the event
// screen's mediator and the two commands. message holds a failure's text for the teacher.
class ShareLikeMediaEvent : public Event {
public:
    static const QString OPEN_SHARE_POPUP;
    static const QString SHARE;
    static const QString SUBMIT_SHARE_INFO;
    static const QString SUBMIT_SHARE_INFO_COMPLETE;
    static const QString SUBMIT_SHARE_INFO_FAILED;
    static const QString SET_EVENT_LIKE_STATUS;
    static const QString SET_EVENT_LIKE_STATUS_COMPLETE;
    static const QString SET_EVENT_LIKE_STATUS_FAILED;
    // The parent app's gallery rows; nothing here raises or hears them.
    static const QString SET_GALLERY_LIKE_STATUS;
    static const QString SET_GALLERY_LIKE_STATUS_COMPLETE;
    static const QString SET_GALLERY_LIKE_STATUS_FAILED;

    explicit ShareLikeMediaEvent(const QString& type, std::optional<Attachment> sharedObject = std::nullopt,
                                 QString sharedType = {}, QString message = {}, bool bubbles = false, bool cancelable = false)
        : Event(type), sharedObject(std::move(sharedObject)), sharedType(std::move(sharedType)), message(std::move(message)),
          bubbles(bubbles), cancelable(cancelable)
    {
    }

    std::optional<Attachment> sharedObject;
    QString sharedType;
    QString message;
    bool bubbles = false;
    bool cancelable = false;
};
