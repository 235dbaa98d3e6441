#pragma once

#include "attachments/Attachment.h"
#include "framework/Event.h"

#include <QJsonObject>

// One uploaded file between the upload driver and its registration (UploadAttachment).
// jobId names the upload job it belongs to, so that an answer for a job that is no longer
// the current one of its queue is recognised and left alone.
class CommMediaEvent : public Event {
public:
    static const QString PROCESS_UPLOAD;
    static const QString PROCESS_UPLOAD_DONE;
    static const QString PROCESS_UPLOAD_FAILED;
    // A gallery file whose registration may have reached the server (its request went out,
    // no answer came) is looked up under uploadVars "fileName" in its class's gallery
    // (FindUpload): DONE says whether it is there (`found`; `media` the server's record when
    // the reply gave it, else media.id stays the device's), FAILED that nobody knows.
    static const QString FIND_UPLOAD;
    static const QString FIND_UPLOAD_DONE;
    static const QString FIND_UPLOAD_FAILED;

    explicit CommMediaEvent(const QString& type, Attachment media = {}, QJsonObject uploadVars = {}, QString message = {},
                            int mediaIndex = 0, int selectedClassId = 0, QString mode = {}, QString newFileName = {})
        : Event(type), media(std::move(media)), uploadVars(std::move(uploadVars)), message(std::move(message)),
          mediaIndex(mediaIndex), selectedClassId(selectedClassId), mode(std::move(mode)), newFileName(std::move(newFileName))
    {
    }

    // The request: the uploaded device file, its rotation, for the gallery the item's id.
    // The answer: the registered media (id, type, title, url, thumbnailUrl), stored.
    Attachment media;
    // fileName, fileTitle, category, isLocalConversion; gallery currentMonthYear.
    QJsonObject uploadVars;
    QString message;
    int mediaIndex = 0;
    int selectedClassId = 0;
    QString mode;
    QString newFileName;
    int categoryId = 0;  // gallery: the category chosen for the item
    int approve = 0;     // the answer: vetting state of the registered media
    quint64 jobId = 0;
    bool answered = false;  // PROCESS_UPLOAD_FAILED: the server answered (a refusal), nothing was registered
    bool found = false;     // FIND_UPLOAD_DONE: the server holds a file of that name
};
