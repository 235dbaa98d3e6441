#pragma once

#include "http/HttpRequestParser.h"

#include <QHash>
#include <QJsonObject>
#include <QString>

// What a server does with uploads, shared by the demo server and the test server: accepts
// "uploadProcess" (a multipart form with the file in "file" and its server name in
// "fileName"), registers "uploadAttachment" and answers "rotateAttachment" and the two
// deletions. A second registration of a name already registered answers with the same media,
// so a file uploaded and registered again after an interrupted run stays one file.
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
        int requests = 0;  // how often it was asked for
        QHash<QString, QString> fields;
    };

    // mediaBase: the address the files are served under ("http://host/media/").
    explicit UploadRegistry(QString mediaBase) : mediaBase_(std::move(mediaBase)) {}

    // The answer (the object under "talvenor") for one of the actions above; nothing for any
    // other action.
    std::optional<QJsonObject> answer(const HttpRequest& request);

    const QHash<QString, Stored>& uploads() const { return uploads_; }
    const QHash<QString, Registration>& registrations() const { return registrations_; }
    int registrationRequests() const { return registrationRequests_; }
    // The registered name of an uploaded one: a HEIC picture becomes the JPEG made of it.
    static QString registeredName(const QString& uploadedName);
    // The file type of a registered file, by its name's extension ("Picture", "Video", ...).
    static QString kindOf(const QString& name);

private:
    QJsonObject upload(const HttpRequest& request);
    QJsonObject registration(const HttpRequest& request);

    QString mediaBase_;
    QHash<QString, Stored> uploads_;
    QHash<QString, Registration> registrations_;
    int registrationRequests_ = 0;
    int nextId_ = 1000;
};
