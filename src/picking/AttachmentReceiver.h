#pragma once

#include <QString>

// A screen that takes picked files into the attachment list of the item being written (the
// class-news, message and daily-log composers). The main screen hands each picked file to
// the screen on top when it is one.
class AttachmentReceiver {
public:
    virtual ~AttachmentReceiver() = default;
    virtual void addAttachmentToList(const QString& file) = 0;
};
