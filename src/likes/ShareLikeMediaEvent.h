#pragma once

#include "attachments/Attachment.h"
#include "framework/Event.h"

#include <optional>

// The networks a picture can be shared to, as the server knows them.
struct ShareType {
    static inline const QString FACEBOOK = QStringLiteral("facebook");
    static inline const QString INSTAGRAM = QStringLiteral("instagram");  // never chosen: its button is off
    static inline const QString WHATSAPP = QStringLiteral("whatsapp");
};

// Likes and shares of an event's media between its rows, the share chooser, the event
// screen's mediator and the two commands. message holds a failure's text for the teacher.
class ShareLikeMediaEvent : public Event {
public:
    static inline const QString OPEN_SHARE_POPUP = QStringLiteral("openSharePopup");
    static inline const QString SHARE = QStringLiteral("shareMedia");
    static inline const QString SUBMIT_SHARE_INFO = QStringLiteral("submitShareMediaInfo");
    static inline const QString SUBMIT_SHARE_INFO_COMPLETE = QStringLiteral("submitShareMediaInfoComplete");
    static inline const QString SUBMIT_SHARE_INFO_FAILED = QStringLiteral("submitShareMediaInfoFailed");
    static inline const QString SET_EVENT_LIKE_STATUS = QStringLiteral("setMediaEventLikeStatus");
    static inline const QString SET_EVENT_LIKE_STATUS_COMPLETE = QStringLiteral("setMediaEventLikeStatusComplete");
    static inline const QString SET_EVENT_LIKE_STATUS_FAILED = QStringLiteral("setMediaEventLikeStatusFailed");
    // The parent app's gallery rows; nothing here raises or hears them.
    static inline const QString SET_GALLERY_LIKE_STATUS = QStringLiteral("setMediaGalleryLikeStatus");
    static inline const QString SET_GALLERY_LIKE_STATUS_COMPLETE = QStringLiteral("setMediaGalleryLikeStatusComplete");
    static inline const QString SET_GALLERY_LIKE_STATUS_FAILED = QStringLiteral("setMediaGalleryLikeStatusFailed");

    explicit ShareLikeMediaEvent(const QString& type, std::optional<Attachment> sharedObject = std::nullopt,
                                 QString sharedType = {}, QString message = {}, bool bubbles = false,
                                 bool cancelable = false)
        : Event(type), sharedObject(std::move(sharedObject)), sharedType(std::move(sharedType)),
          message(std::move(message)), bubbles(bubbles), cancelable(cancelable)
    {
    }

    std::optional<Attachment> sharedObject;
    QString sharedType;
    QString message;
    bool bubbles = false;
    bool cancelable = false;
};

// The share last chosen; one for the whole run (injected). It keeps describing that share
// after it was reported, until the next one replaces it.
class ShareModel {
public:
    std::optional<Attachment> mediaObj;
    QString shareType;
    QString mediaType;
    void cleanUp()
    {
        mediaObj.reset();
        shareType.clear();
        mediaType.clear();
    }
};
