#pragma once

#include "attachments/Attachment.h"
#include "framework/Event.h"

#include <QStringList>

// An attachment between rows, composer lists, composers, their mediators, the viewer and the
// attachment commands. The failure events of the deletions carry no attachment, only the id
// of the one whose deletion failed (mediaId): with several deletions on their way, the host
// puts back the row that was refused. message holds the text a failure has for the teacher
// (the listener decides whether to show it).
class AttachmentEvent : public Event {
public:
    static inline const QString OPEN_ATTACHMENT = QStringLiteral("openAttachment");
    static inline const QString DELETE_ATTACHMENT = QStringLiteral("deleteAttachment");
    static inline const QString OPEN_RECORD_AUDIO = QStringLiteral("openRecordAudio");
    static inline const QString OPEN_PHOTO_CAPTURE = QStringLiteral("openPhotoCapture");
    static inline const QString ATTACH_RECORDED_AUDIO = QStringLiteral("attachedRecordedAudio");
    static inline const QString CLOSE_ATTACHMENT_ON_BACK = QStringLiteral("closeAttachmentOnBack");
    static inline const QString AFTER_CLOSING_ATTACHMENT = QStringLiteral("afterClosingAttachment");
    static inline const QString SELECT_ATTACHMENT = QStringLiteral("selectAttachment");
    static inline const QString ATTACH_SELECTED_FILE = QStringLiteral("attachSelectedFile");
    static inline const QString SELECT_FILE = QStringLiteral("selectFile");
    static inline const QString DELETE_ATTACHMENT_ON_SERVER = QStringLiteral("deleteAttachmentOnServer");
    static inline const QString DELETE_ATTACHMENT_ON_SERVER_DONE = QStringLiteral("deleteAttachmentOnServerDone");
    static inline const QString DELETE_ATTACHMENT_ON_SERVER_FAILED = QStringLiteral("deleteAttachmentOnServerFailed");
    static inline const QString DELETE_COMMUNICATION_ATTACHMENT = QStringLiteral("deleteCommunicationAttachment");
    static inline const QString DELETE_COMMUNICATION_ATTACHMENT_DONE =
        QStringLiteral("deleteCommunicationAttachmentDone");
    // The server-side texts of these two lack a "t"; listeners elsewhere know them so.
    static inline const QString DELETE_COMMUNICATION_ATTACHMENT_FAILED =
        QStringLiteral("deleteCommunicationAttachmenFailed");
    static inline const QString ATTACHMENT_ITEM_ADDED = QStringLiteral("attachmentItemAdded");
    static inline const QString ATTACHMENT_ITEM_DELETED = QStringLiteral("attachmentItemDeleted");
    static inline const QString ROTATE_ATTACHMENT = QStringLiteral("rotateAttachment");
    static inline const QString ROTATE_ATTACHMENT_SUCCESS = QStringLiteral("rotateAttachmentSuccess");
    static inline const QString ROTATE_ATTACHMENT_FAILED = QStringLiteral("rotateAttachmentFailed");
    static inline const QString UPDATE_ATTACHMENT_CHECKING_PROCESS = QStringLiteral("updateAttachmentCheckingProcess");
    static inline const QString UPDATE_ATTACHMENT_ITEM_FROM_DELETION =
        QStringLiteral("updateAttachmentItemFromDeletion");
    static inline const QString SHOW_PREVIOUS_ATTACHMENT = QStringLiteral("showPreviousAttachment");
    static inline const QString SHOW_NEXT_ATTACHMENT = QStringLiteral("showNextAttachment");
    static inline const QString DELETE_LOG_ATTACHMENT = QStringLiteral("deleteDailyLogAttachment");
    static inline const QString DELETE_LOG_ATTACHMENT_DONE = QStringLiteral("deleteDailyLogAttachmentDone");
    static inline const QString DELETE_LOG_ATTACHMENT_FAILED = QStringLiteral("deleteDailyLogAttachmenFailed");

    explicit AttachmentEvent(const QString& type, std::optional<Attachment> attachment = std::nullopt,
                             bool bubbles = false, QStringList fileTypes = {})
        : Event(type), attachment(std::move(attachment)), bubbles(bubbles), fileTypes(std::move(fileTypes))
    {
    }

    std::optional<Attachment> attachment;
    bool bubbles = false;
    QStringList fileTypes;
    QString message;
    int mediaId = 0;  // a deletion's failure: the attachment it was about
};
