#pragma once

#include "http/HttpRequestParser.h"
#include "http/UploadRegistry.h"

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

// The demo centre's class galleries: for each class a few dozen drawn pictures in three
// categories, newest first, 30 a page ("getGalleryList"), the items changed since a time
// ("getGalleryListUpdate"), and every file a teacher uploaded and registered for the gallery
// since the server started, in its class and category, in front.
class DemoGallery {
public:
    using MediaUrl = std::function<QString(const QString& file)>;

    // The classes whose galleries are made.
    void load(const QList<int>& classIds);
    // The answer to a gallery list request, or nothing for any other action.
    std::optional<QJsonObject> answer(const HttpRequest& request, const MediaUrl& mediaUrl, const UploadRegistry* uploads) const;
    // A drawn gallery picture by its file name.
    std::optional<QByteArray> file(const QString& name) const;

    static constexpr int PER_CLASS = 45;
    static constexpr int UPLOAD_CATEGORY = 5;

private:
    struct Item {
        int id = 0;
        int classId = 0;
        int categoryId = 0;
        QString title;
        QString file;
        QString created;
        bool uploaded = false;
    };
    QList<Item> items(int classId, const UploadRegistry* uploads) const;
    QJsonObject entry(const Item& item, const MediaUrl& mediaUrl) const;

    QHash<int, QList<Item>> byClass_;
    QHash<QString, QString> labels_;  // drawn file -> its label
};
