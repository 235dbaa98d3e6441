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
    static const QString OPEN_ATTACHMENT;
    static const QString DELETE_ATTACHMENT;
    static const QString OPEN_RECORD_AUDIO;
    static const QString OPEN_PHOTO_CAPTURE;
    static const QString ATTACH_RECORDED_AUDIO;
    static const QString CLOSE_ATTACHMENT_ON_BACK;
    static const QString AFTER_CLOSING_ATTACHMENT;
    static const QString SELECT_ATTACHMENT;
    static const QString ATTACH_SELECTED_FILE;
    static const QString SELECT_FILE;
    static const QString DELETE_ATTACHMENT_ON_SERVER;
    static const QString DELETE_ATTACHMENT_ON_SERVER_DONE;
    static const QString DELETE_ATTACHMENT_ON_SERVER_FAILED;
    static const QString DELETE_COMMUNICATION_ATTACHMENT;
    static const QString DELETE_COMMUNICATION_ATTACHMENT_DONE;
    // The server-side texts of these two lack a "t"; listeners elsewhere know them so.
    static const QString DELETE_COMMUNICATION_ATTACHMENT_FAILED;
    static const QString ATTACHMENT_ITEM_ADDED;
    static const QString ATTACHMENT_ITEM_DELETED;
    static const QString ROTATE_ATTACHMENT;
    static const QString ROTATE_ATTACHMENT_SUCCESS;
    static const QString ROTATE_ATTACHMENT_FAILED;
    static const QString UPDATE_ATTACHMENT_CHECKING_PROCESS;
    static const QString UPDATE_ATTACHMENT_ITEM_FROM_DELETION;
    static const QString SHOW_PREVIOUS_ATTACHMENT;
    static const QString SHOW_NEXT_ATTACHMENT;
    static const QString DELETE_LOG_ATTACHMENT;
    static const QString DELETE_LOG_ATTACHMENT_DONE;
    static const QString DELETE_LOG_ATTACHMENT_FAILED;

    explicit AttachmentEvent(const QString& type, std::optional<Attachment> attachment = std::nullopt, bool bubbles = false,
                             QStringList fileTypes = {})
        : Event(type), attachment(std::move(attachment)), bubbles(bubbles), fileTypes(std::move(fileTypes))
    {
    }

    std::optional<Attachment> attachment;
    bool bubbles = false;
    QStringList fileTypes;
    QString message;
    int mediaId = 0;  // a deletion's failure: the attachment it was about
};
