#pragma once

#include "attachments/Attachment.h"

#include <optional>

// The attachment the viewer shows while paging an event's pictures and videos, and the
// video being turned on the server. One for the whole run (injected).
class AttachmentModel {
public:
    std::optional<Attachment> selectedAttachment;
    std::optional<QList<Attachment>> attachments;
    int selectedAttachmentSequence = 0;

    // A class switch or logout: the selection and the list go; the index stays (the next
    // opening of the viewer sets it again).
    void clean()
    {
        selectedAttachment.reset();
        attachments.reset();
    }
};
