#pragma once

#include "http/HttpRequestParser.h"

#include <QHash>
#include <QJsonObject>
#include <QString>

// What a server does with uploads, shared by the demo server and the test server: accepts
// "uploadProcess" (a multipart form with the file in "file" and its server name in
// "fileName"), registers "uploadAttachment" and answers "rotateAttachment" and the two
// deletions. With de-duplication on (the default), a second registration of a name already
// registered answers with the same media, so a file uploaded and registered again after an
// interrupted run stays one file; with it off (the kill harnesses, `lintra-devserver
// --no-dedup`), as a server that promises no such merging, each registration is a media item
// of its own. Every request is counted as it arrives, before any merging.
class UploadRegistry {
public:
    struct Stored {
        QString deviceName;
        qint64 size = 0;
    };
    struct Registration {
        int mediaId = 0;
        QString fileName;
        QString fileTitle;
        int category = 0;
        int classId = 0;
        int requests = 0;  // how often it was asked for (more than 1 only when de-duplicating)
        QHash<QString, QString> fields;
    };

    // mediaBase: the address the files are served under ("http://host/media/").
    explicit UploadRegistry(QString mediaBase) : mediaBase_(std::move(mediaBase)) {}

    // Whether a repeated registration of a name is merged into the one held (default: yes).
    void setDeduplicate(bool on) { deduplicate_ = on; }
    bool deduplicates() const { return deduplicate_; }

    // The answer (the object under "talvenor") for one of the actions above; nothing for any
    // other action.
    std::optional<QJsonObject> answer(const HttpRequest& request);

    const QHash<QString, Stored>& uploads() const { return uploads_; }
    // Each registration held, by file name: one per name when de-duplicating, else one per
    // registration request that was accepted.
    const QMultiHash<QString, Registration>& registrations() const { return registrations_; }
    // Requests as they arrived, refused and repeated ones included.
    int registrationRequests() const { return registrationRequests_; }
    int uploadRequests() const { return uploadRequests_; }
    // The registered name of an uploaded one: a HEIC picture becomes the JPEG made of it.
    static QString registeredName(const QString& uploadedName);
    // The file type of a registered file, by its name's extension ("Picture", "Video", ...).
    static QString kindOf(const QString& name);

private:
    QJsonObject upload(const HttpRequest& request);
    QJsonObject registration(const HttpRequest& request);

    QString mediaBase_;
    QHash<QString, Stored> uploads_;
    QMultiHash<QString, Registration> registrations_;
    int registrationRequests_ = 0;
    int uploadRequests_ = 0;
    bool deduplicate_ = true;
    int nextId_ = 1000;
};
