#pragma once

#include "attachments/Attachment.h"
#include "framework/Event.h"

#include <QJsonObject>

// What an upload job reports, and the trigger of a module's queue. jobId names the job that
// raised it (0 for the trigger); message is a text for the teacher or the log.
class BackgroundProcessEvent : public Event {
public:
    static inline const QString TRIGGER_PROCESS = QStringLiteral("triggerProcess");
    static inline const QString PROCESS_DONE = QStringLiteral("processDone");
    static inline const QString UPLOAD_START = QStringLiteral("uploadStart");
    static inline const QString UPLOAD_PROGRESS = QStringLiteral("uploadProgress");
    static inline const QString UPLOAD_DONE = QStringLiteral("uploadDone");
    static inline const QString PROCESS_FAILED = QStringLiteral("processFailed");
    static inline const QString RETRY_UPLOAD = QStringLiteral("retryUploadProcess");
    static inline const QString SHOW_MESSAGE = QStringLiteral("showBGProcessMessage");
    // The upload's transport failed (message: the error's text); a failed attempt follows.
    static inline const QString IO_ERROR = QStringLiteral("ioError");
    // A gallery job: the stored upload record of `media` is to be dropped.
    static inline const QString DELETE_UPLOAD_CACHE_RECORD = QStringLiteral("deleteGalleryUploadCashRecord");

    explicit BackgroundProcessEvent(const QString& type, QString mode = {}) : Event(type), mode(std::move(mode)) {}

    QString mode;
    int progress = 0;        // percent, 0 to 100
    Attachment media;        // UPLOAD_DONE: the uploaded file (device file, rotation, gallery id)
    QJsonObject objectVar;   // UPLOAD_DONE: the registration fields
    QString message;
    quint64 jobId = 0;
};
