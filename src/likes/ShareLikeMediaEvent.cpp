/*
 * Gives the network codes and the like and share event names their text. Events are told apart by
 * these strings, so each needs a value of its own.
 */
#include "likes/ShareLikeMediaEvent.h"

// Carried as sharedType; shareMedia compares against it to send the share page instead of the
// media's own address.
const QString ShareType::FACEBOOK = QStringLiteral("facebook");
const QString ShareType::INSTAGRAM = QStringLiteral("instagram");
const QString ShareType::WHATSAPP = QStringLiteral("whatsapp");
// These QStrings are set up during static initialisation, whose order between source files is not
// fixed, so another file's static initialiser must not read them.
const QString ShareLikeMediaEvent::OPEN_SHARE_POPUP = QStringLiteral("openSharePopup");
const QString ShareLikeMediaEvent::SHARE = QStringLiteral("shareMedia");
const QString ShareLikeMediaEvent::SUBMIT_SHARE_INFO = QStringLiteral("submitShareMediaInfo");
const QString ShareLikeMediaEvent::SUBMIT_SHARE_INFO_COMPLETE = QStringLiteral("submitShareMediaInfoComplete");
const QString ShareLikeMediaEvent::SUBMIT_SHARE_INFO_FAILED = QStringLiteral("submitShareMediaInfoFailed");
const QString ShareLikeMediaEvent::SET_EVENT_LIKE_STATUS = QStringLiteral("setMediaEventLikeStatus");
const QString ShareLikeMediaEvent::SET_EVENT_LIKE_STATUS_COMPLETE = QStringLiteral("setMediaEventLikeStatusComplete");
const QString ShareLikeMediaEvent::SET_EVENT_LIKE_STATUS_FAILED = QStringLiteral("setMediaEventLikeStatusFailed");
const QString ShareLikeMediaEvent::SET_GALLERY_LIKE_STATUS = QStringLiteral("setMediaGalleryLikeStatus");
const QString ShareLikeMediaEvent::SET_GALLERY_LIKE_STATUS_COMPLETE = QStringLiteral("setMediaGalleryLikeStatusComplete");
const QString ShareLikeMediaEvent::SET_GALLERY_LIKE_STATUS_FAILED = QStringLiteral("setMediaGalleryLikeStatusFailed");
