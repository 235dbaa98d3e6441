/*
 * Carries gallery messages as an event type text with an optional item, a map of search values and
 * a message text. Senders pick one of the type constants and attach only what that type needs, as
 * GalleryEdit::submit() does when it sends EDIT with the edited copy. Receivers tell the events
 * apart by type and must check that an item is there before reading it.
 */
#pragma once

#include "framework/Event.h"
#include "gallery/Media.h"

#include <QVariantMap>

#include <optional>

// The gallery's one event class: requests from screens to commands, their results, and what
// cells, lists and editors tell their mediators. Some texts are also other classes' texts
// (the events module's update, the announcements' details): the bus tells them apart by class.
class GalleryEvent : public Event {
public:
    // These are only declared here, so a new type also needs its definition in one source file.
    // They are QString objects and not compile-time constants: the initialiser of a static object
    // in another source file must not rely on them being ready.
    static const QString GET_LIST;
    static const QString GET_LIST_COMPLETE;
    static const QString GET_LIST_FAILED;
    static const QString SHOW_MEDIA_NEXT_MONTH;
    static const QString SHOW_MEDIA_PREV_MONTH;
    static const QString GALLERY_NO_RESULT_FOUND;
    static const QString CLOSE_MEDIA;
    static const QString SELECT_MEDIA_GALLERY;
    static const QString SHOW_MEDIA_GALLERY;
    static const QString SHOW_PREVIOUS;
    static const QString SHOW_NEXT;
    static const QString EDIT;
    static const QString EDIT_DONE;
    static const QString EDIT_FAILED;
    static const QString DELETE;
    static const QString DELETE_DONE;
    static const QString DELETE_FAILED;
    static const QString DELETE_CONFIRM;
    static const QString UPLOAD;
    static const QString UPLOAD_DONE;
    static const QString UPLOAD_FAILED;
    static const QString ADD_TO_DELETE_LIST;
    static const QString REMOVE_FROM_DELETE_LIST;
    static const QString UPLOAD_RETRY;
    static const QString REMOVE_MEDIA_FROM_UPLOAD;
    static const QString SHARE_TO_PARENTS;
    static const QString UNSHARE_TO_PARENTS;
    static const QString TAG;
    static const QString UNTAG;
    static const QString TAG_ALL;
    static const QString UNTAG_ALL;
    static const QString CHECK_ALL;
    static const QString UNCHECK_ALL;
    static const QString SHOW_TAG_LIST;
    static const QString SHOW_MEDIA_DETAIL;
    static const QString GET_MEDIA_INFO;
    static const QString GET_MEDIA_INFO_DONE;
    static const QString GET_MEDIA_INFO_FAILED;
    static const QString ERROR_FILETYPE;
    static const QString ERROR_FILESIZE;
    static const QString ROTATE;
    static const QString ROTATE_DONE;
    static const QString ROTATE_FAILED;
    static const QString GET_LIST_UPDATE;
    static const QString GET_LIST_UPDATE_COMPLETE;
    static const QString GET_LIST_UPDATE_FAILED;
    static const QString GET_TOTAL_UNREAD_COMPLETE;
    static const QString UPDATE_INBOX_COMPLETE;
    static const QString APPROVE_MEDIA;
    static const QString APPROVE_MEDIA_SUCCESS;
    static const QString APPROVE_MEDIA_FAILED;
    static const QString DELETE_UPLOAD_CACHE_RECORD;

    // Being explicit, the constructor never turns a plain string into an event unasked. Item and
    // map are taken by value and moved in, so the event owns its copies and later changes to the
    // sender's objects do not reach it.
    explicit GalleryEvent(const QString& type, std::optional<Media> selectedMedia = std::nullopt, QVariantMap searchVars = {},
                          bool bubbles = false)
        : Event(type), selectedMedia(std::move(selectedMedia)), searchVars(std::move(searchVars)), bubbles(bubbles)
    {
    }
    // Empty means that no item was sent, which differs from a default Media. The details screen,
    // for example, raises EDIT with or without one.
    std::optional<Media> selectedMedia;
    QVariantMap searchVars;  // from, to, offset, limit, classSelected, selectedDate, lastUpdate
    // Not a constructor argument: it starts empty, and a sender sets it before dispatching the
    // event.
    QString message;
    bool bubbles = false;
};
