#pragma once

#include "http/HttpRequestParser.h"

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

// The demo centre's class news, from fixtures/news.json: the pages of each class's list, the
// changes since a time, an item's details with attachments of every kind, and their files.
class DemoNews {
public:
    using MediaUrl = std::function<QString(const QString& file)>;

    // The reason when the file is missing or malformed; nothing when read.
    std::optional<QString> load(const QString& folder);
    // The answer to a news request, or nothing for any other action.
    std::optional<QJsonObject> answer(const HttpRequest& request, const MediaUrl& mediaUrl) const;
    // An attachment's bytes by its file name.
    std::optional<QByteArray> file(const QString& name) const;
    // A saved item at the top of a class's list (in place of its earlier version).
    void add(int classId, const QJsonObject& item);
    // Takes the item out of every class; false when no class held it.
    bool remove(int newsId);

    // The item with the address (and a picture's thumbnail address) of each attachment.
    QJsonObject withAddresses(QJsonObject item, const MediaUrl& mediaUrl) const;

private:
    QList<QJsonObject> classItems(int classId) const;

    QHash<int, QList<QJsonObject>> byClass_;  // newest first
    struct File {
        QString type;
        QString title;
    };
    QHash<QString, File> files_;  // drawn or made when first asked for
    QString mediaFolder_;         // the built video and song
    QByteArray made(const QString& name, const File& f) const;
    mutable QHash<QString, QByteArray> made_;
};
