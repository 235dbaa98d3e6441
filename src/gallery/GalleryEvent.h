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
    static inline const QString GET_LIST = QStringLiteral("getGalleryList");
    static inline const QString GET_LIST_COMPLETE = QStringLiteral("getGalleryListComplete");
    static inline const QString GET_LIST_FAILED = QStringLiteral("getGalleryListFailed");
    static inline const QString SHOW_MEDIA_NEXT_MONTH = QStringLiteral("showMediaNextMonth");
    static inline const QString SHOW_MEDIA_PREV_MONTH = QStringLiteral("showMediaPrevMonth");
    static inline const QString GALLERY_NO_RESULT_FOUND = QStringLiteral("galleryNoResultFound");
    static inline const QString CLOSE_MEDIA = QStringLiteral("closeMedia");
    static inline const QString SELECT_MEDIA_GALLERY = QStringLiteral("selectMediaGallery");
    static inline const QString SHOW_MEDIA_GALLERY = QStringLiteral("showMediaGallery");
    static inline const QString SHOW_PREVIOUS = QStringLiteral("showPrevious");
    static inline const QString SHOW_NEXT = QStringLiteral("showNext");
    static inline const QString EDIT = QStringLiteral("editMedia");
    static inline const QString EDIT_DONE = QStringLiteral("editMediaDone");
    static inline const QString EDIT_FAILED = QStringLiteral("editMediaFailed");
    static inline const QString DELETE = QStringLiteral("deleteMedia");
    static inline const QString DELETE_DONE = QStringLiteral("deleteDone");
    static inline const QString DELETE_FAILED = QStringLiteral("deleteFailed");
    static inline const QString DELETE_CONFIRM = QStringLiteral("deleteConfirm");
    static inline const QString UPLOAD = QStringLiteral("uploadMedia");
    static inline const QString UPLOAD_DONE = QStringLiteral("uploadMediaDone");
    static inline const QString UPLOAD_FAILED = QStringLiteral("uploadMediaFailed");
    static inline const QString ADD_TO_DELETE_LIST = QStringLiteral("addToDeleteList");
    static inline const QString REMOVE_FROM_DELETE_LIST = QStringLiteral("removeFromDeleteList");
    static inline const QString UPLOAD_RETRY = QStringLiteral("uploadRetry");
    static inline const QString REMOVE_MEDIA_FROM_UPLOAD = QStringLiteral("removeMediaFromUpload");
    static inline const QString SHARE_TO_PARENTS = QStringLiteral("shareMediaToParents");
    static inline const QString UNSHARE_TO_PARENTS = QStringLiteral("unShareMediaToParents");
    static inline const QString TAG = QStringLiteral("tag");
    static inline const QString UNTAG = QStringLiteral("unTag");
    static inline const QString TAG_ALL = QStringLiteral("tagAllMedia");
    static inline const QString UNTAG_ALL = QStringLiteral("unTagAllMedia");
    static inline const QString CHECK_ALL = QStringLiteral("checkAllMedia");
    static inline const QString UNCHECK_ALL = QStringLiteral("uncheckAllMedia");
    static inline const QString SHOW_TAG_LIST = QStringLiteral("showTagList");
    static inline const QString SHOW_MEDIA_DETAIL = QStringLiteral("showMediaDetail");
    static inline const QString GET_MEDIA_INFO = QStringLiteral("getAnnouncementInfo");
    static inline const QString GET_MEDIA_INFO_DONE = QStringLiteral("getAnnouncementInfoDone");
    static inline const QString GET_MEDIA_INFO_FAILED = QStringLiteral("getAnnouncementInfoFailed");
    static inline const QString ERROR_FILETYPE = QStringLiteral("errorFileType");
    static inline const QString ERROR_FILESIZE = QStringLiteral("errorFileSize");
    static inline const QString ROTATE = QStringLiteral("rotateMedia");
    static inline const QString ROTATE_DONE = QStringLiteral("rotateMediaDone");
    static inline const QString ROTATE_FAILED = QStringLiteral("rotateMediaFailed");
    static inline const QString GET_LIST_UPDATE = QStringLiteral("getListUpdate");
    static inline const QString GET_LIST_UPDATE_COMPLETE = QStringLiteral("getListUpdateComplete");
    static inline const QString GET_LIST_UPDATE_FAILED = QStringLiteral("getListUpdateFailed");
    static inline const QString GET_TOTAL_UNREAD_COMPLETE = QStringLiteral("getGalleryTotalUnreadComplete");
    static inline const QString UPDATE_INBOX_COMPLETE = QStringLiteral("updateGalleryInboxComplete");
    static inline const QString APPROVE_MEDIA = QStringLiteral("approveMedia");
    static inline const QString APPROVE_MEDIA_SUCCESS = QStringLiteral("approveMediaSuccess");
    static inline const QString APPROVE_MEDIA_FAILED = QStringLiteral("approveMediaFailed");
    static inline const QString DELETE_UPLOAD_CACHE_RECORD = QStringLiteral("deleteGalleryUploadCashRecord");

    explicit GalleryEvent(const QString& type, std::optional<Media> selectedMedia = std::nullopt, QVariantMap searchVars = {},
                          bool bubbles = false)
        : Event(type), selectedMedia(std::move(selectedMedia)), searchVars(std::move(searchVars)), bubbles(bubbles)
    {
    }
    std::optional<Media> selectedMedia;
    QVariantMap searchVars;  // from, to, offset, limit, classSelected, selectedDate, lastUpdate
    QString message;
    bool bubbles = false;
};
