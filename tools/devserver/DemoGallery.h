#pragma once

#include "http/HttpRequestParser.h"
#include "http/UploadRegistry.h"

#include <QByteArray>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QSet>
#include <QString>

#include <functional>
#include <optional>

// The demo centre's class galleries: for each class a few hundred drawn pictures in three
// categories, newest first, 30 a page ("getGalleryList"), the items changed since a time
// ("getGalleryListUpdate"), and every file a teacher uploaded and registered for the gallery
// since the server started, in its class and category, in front. Some items are another
// teacher's, some wait for the centre's approval, some tag children of the class. The item
// commands change them for the server's run: "updateGallery" (caption, tags, sharing of one
// item or a comma list), "deleteGallery", "approveMedia" and "updateRotation" (the picture
// is served turned from then on).
class DemoGallery {
public:
    using MediaUrl = std::function<QString(const QString& file)>;

    // The classes whose galleries are made.
    using Roster = std::function<QList<QPair<int, QString>>(int classId)>;
    void load(const QList<int>& classIds, const Roster& roster = {});
    // The answer to a gallery request, or nothing for any other action.
    std::optional<QJsonObject> answer(const HttpRequest& request, const MediaUrl& mediaUrl, const UploadRegistry* uploads);
    // A drawn gallery picture by its file name.
    std::optional<QByteArray> file(const QString& name) const;

    static constexpr int PER_CLASS = 360;
    static constexpr int UPLOAD_CATEGORY = 5;

private:
    struct Item {
        int id = 0;
        int classId = 0;
        int categoryId = 0;
        QString title;
        QString file;
        QString created;
        QString updated;
        QString description;
        QJsonArray tags;  // reply form: {studentId: {id, name}, share, mediaShared, mediaLiked}
        int teacherId = 501;
        int rotation = 0;
        int approve = 1;
        bool uploaded = false;
    };
    std::optional<QJsonObject> list(const HttpRequest& r, bool page, const MediaUrl& mediaUrl,
                                    const UploadRegistry* uploads) const;
    std::optional<QJsonObject> change(const HttpRequest& r);
    Item* find(int id);
    QList<Item> items(int classId, const UploadRegistry* uploads) const;
    QJsonObject entry(const Item& item, const MediaUrl& mediaUrl) const;

    QHash<int, QList<Item>> byClass_;
    QHash<int, Item> edited_;  // uploaded items the teacher changed, by id
    QSet<int> deleted_;
    QHash<QString, QString> labels_;  // drawn file -> its label
    QHash<QString, int> rotations_;   // drawn file -> how far the teacher turned it
};
