#pragma once

#include "attachments/Attachment.h"

#include <QString>

#include <optional>

// A screen that takes picked files into the attachment list of the item being written (the
// class-news, message and daily-log composers). The main screen hands each picked file to
// the screen on top when it is one.
class AttachmentReceiver {
public:
    virtual ~AttachmentReceiver() = default;
    virtual void addAttachmentToList(const QString& file) = 0;
    // An attachment of the open composer's list was turned in the viewer (a picture, with its
    // new rotation) or on the server (a video, with its new address, and the address it had
    // before). Screens without such a composer ignore it.
    virtual void reloadAttachmentLists(const std::optional<Attachment>&, const QString& /*previousUrl*/) {}
};
