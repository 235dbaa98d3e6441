#pragma once

#include "attachments/Attachment.h"
#include "framework/EventDispatcher.h"
#include "framework/Event.h"

#include <QPointer>
#include <QSize>

class FileLoader;

// The outcome of an attachment's load, raised on its loader: exactly one per call, with the
// attachment as the load left it (a failure leaves it as it was).
class AttachmentLoadEvent : public Event {
public:
    static const QString COMPLETE;
    static const QString IO_ERROR;
    AttachmentLoadEvent(const QString& type, Attachment attachment) : Event(type), attachment(std::move(attachment)) {}
    Attachment attachment;
};

// Loads an attachment's thumbnail or full content local-first (FileLoader): a device file is
// decoded directly, a server file taken from its device copy or downloaded there. A load with
// nothing to do reports before the call returns: listen first. One load at a time; a new one
// or unload() stops the one in progress without its report.
class AttachmentLoader : public EventDispatcher {
    Q_OBJECT
public:
    explicit AttachmentLoader(QObject* parent = nullptr);
    ~AttachmentLoader() override;

    // thumbnailUrl when set, else url. A thumbnail already there completes at once; a file
    // that is no picture completes without one.
    void loadAttachmentThumbnail(const Attachment& attachment);
    // A picture's photo, or the device file of any other kind; nothing to do when the photo
    // is there, or the file still exists.
    void loadAttachment(const Attachment& attachment);
    void unLoadAttachment();
    // Pictures larger than the box are decoded to fit in it (a row's thumbnail at the size
    // it is shown); an invalid size (the default) decodes them whole.
    void setDecodeSize(const QSize& box) { decodeBox_ = box; }

private:
    void start(const QString& source, bool thumbnail);
    void finish(const QString& type);

    Attachment attachment_;
    FileLoader* loader_ = nullptr;
    QSize decodeBox_;
};
