#pragma once

#include "attachments/Attachment.h"
#include "framework/Event.h"

#include <QJsonObject>

// What an upload job reports, and the trigger of a module's queue. jobId names the job that
// raised it (0 for the trigger); message is a text for the teacher or the log.
class BackgroundProcessEvent : public Event {
public:
    static const QString TRIGGER_PROCESS;
    static const QString PROCESS_DONE;
    static const QString UPLOAD_START;
    static const QString UPLOAD_PROGRESS;
    static const QString UPLOAD_DONE;
    static const QString PROCESS_FAILED;
    static const QString RETRY_UPLOAD;
    static const QString SHOW_MESSAGE;
    // The upload's transport failed (message: the error's text); a failed attempt follows.
    static const QString IO_ERROR;
    // A gallery job: the stored upload record of `media` is to be dropped.
    static const QString DELETE_UPLOAD_CACHE_RECORD;

    explicit BackgroundProcessEvent(const QString& type, QString mode = {}) : Event(type), mode(std::move(mode)) {}

    QString mode;
    int progress = 0;       // percent, 0 to 100
    Attachment media;       // UPLOAD_DONE: the uploaded file (device file, rotation, gallery id)
    QJsonObject objectVar;  // UPLOAD_DONE: the registration fields
    QString message;
    quint64 jobId = 0;
};
