#pragma once

#include "http/HttpRequestParser.h"

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

// The demo centre's announcements: more than a page of them in the first class, a few in the
// second (announcement 9001 is posted to both), titles and bodies in English and Chinese,
// attachments of every kind the viewer opens, and the files of those attachments.
class DemoAnnouncements {
public:
    using MediaUrl = std::function<QString(const QString& file)>;

    DemoAnnouncements();
    // The built video and song are looked for beside this fixtures folder.
    void setFixtures(const QString& folder);
    // The answer to an announcement request, or nothing for any other action.
    std::optional<QJsonObject> answer(const HttpRequest& request, const MediaUrl& mediaUrl) const;
    // An attachment's bytes by its file name.
    std::optional<QByteArray> file(const QString& name) const;

private:
    QJsonObject withAddresses(QJsonObject item, const MediaUrl& mediaUrl, bool details) const;

    QHash<int, QList<QJsonObject>> byClass_;  // newest first
    QHash<QString, QString> fileTypes_;       // file name -> fileType
    QString mediaFolder_;
    mutable QHash<QString, QByteArray> made_;
};
