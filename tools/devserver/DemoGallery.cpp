#include "DemoGallery.h"

#include "DemoPictures.h"

#include <QDateTime>
#include <QJsonArray>
#include <QStringList>

#include <algorithm>

namespace {
const QStringList& categoryNames()
{
    static const QStringList names{QStringLiteral("Play time 游戏时间"), QStringLiteral("Art and craft 美术手工"),
                                   QStringLiteral("Outdoor 户外")};
    return names;
}
QString joinIds(const QList<int>& ids)
{
    QStringList out;
    for (int id : ids)
        out << QString::number(id);
    return out.join(QLatin1Char(','));
}
}  // namespace

void DemoGallery::load(const QList<int>& classIds)
{
    static const QStringList subjects{QStringLiteral("Sand pit"), QStringLiteral("Painting"), QStringLiteral("Story time"),
                                      QStringLiteral("Garden walk"), QStringLiteral("Blocks"), QStringLiteral("Snack")};
    const QDateTime newest(QDate(2026, 3, 20), QTime(15, 30));
    for (int classId : classIds) {
        QList<Item> list;
        for (int n = 0; n < PER_CLASS; ++n) {
            Item item;
            item.id = classId * 1000 + n + 1;
            item.classId = classId;
            item.categoryId = 1 + n % 3;
            item.title = subjects.at(n % subjects.size()) + QStringLiteral(" %1").arg(n + 1);
            item.file = QStringLiteral("gallery_%1_%2.png").arg(classId).arg(n + 1);
            item.created = newest.addSecs(-3600 * 7 * n).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            labels_.insert(item.file, item.title);
            list.append(item);
        }
        byClass_.insert(classId, list);
    }
}

QList<DemoGallery::Item> DemoGallery::items(int classId, const UploadRegistry* uploads) const
{
    QList<Item> list;
    if (uploads) {
        for (const UploadRegistry::Registration& r : uploads->registrations()) {
            if (r.category != UPLOAD_CATEGORY || r.classId != classId)
                continue;
            Item item;
            item.id = r.mediaId;
            item.classId = classId;
            item.categoryId = r.fields.value(QStringLiteral("categoryId")).toInt();
            item.title = r.fileTitle;
            item.file = r.fileName;
            item.created = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            item.uploaded = true;
            list.append(item);
        }
    }
    list += byClass_.value(classId);
    std::stable_sort(list.begin(), list.end(), [](const Item& a, const Item& b) { return a.created > b.created; });
    return list;
}

QJsonObject DemoGallery::entry(const Item& item, const MediaUrl& mediaUrl) const
{
    const QString url = mediaUrl(item.file);
    const bool video = item.file.endsWith(QLatin1String(".mp4"), Qt::CaseInsensitive);
    return {{"GalleryId", item.id},
            {"teacherId", 501},
            {"TeacherName", "Grace Tan"},
            {"Title", item.title},
            {"FileType", video ? "Video" : "Picture"},
            {"CreatedDate", item.created},
            {"LastUpdated", item.created},
            {"Description", item.uploaded ? QStringLiteral("null") : item.title + QStringLiteral(" with the class")},
            {"studentTags", QJsonArray{}},
            {"thumbnailUrl", item.uploaded ? mediaUrl(QStringLiteral("thumb_") + item.file) : url},
            {"url", url},
            {"rotation", 0},
            {"approve", 1},
            {"Liked", 0},
            {"Likes", item.id % 4},
            {"shares", 0},
            {"canRotate", 1},
            {"categoryId", item.categoryId}};
}

std::optional<QJsonObject> DemoGallery::answer(const HttpRequest& r, const MediaUrl& mediaUrl, const UploadRegistry* uploads) const
{
    const QString action = r.action();
    const bool page = action == QLatin1String("getGalleryList");
    if (!page && action != QLatin1String("getGalleryListUpdate"))
        return std::nullopt;
    const int classId = r.field(QStringLiteral("classId")).toInt();
    const int category = r.field(QStringLiteral("categoryId")).toInt();
    const QList<Item> all = items(classId, uploads);
    QList<int> classIds;
    QList<Item> matching;
    for (const Item& item : all) {
        classIds << item.id;
        if (category == 0 || item.categoryId == category)
            matching << item;
    }
    QList<int> matchingIds;
    for (const Item& item : matching)
        matchingIds << item.id;
    QJsonArray list;
    if (page) {
        const int offset = std::max(0, r.field(QStringLiteral("offset")).toInt());
        const int limit = std::clamp(r.field(QStringLiteral("limit")).toInt(), 1, 100);
        for (int i = offset; i < matching.size() && i < offset + limit; ++i)
            list.append(entry(matching.at(i), mediaUrl));
    } else {
        const QString since = r.field(QStringLiteral("lastUpdate"));
        for (const Item& item : matching)
            if (item.created > since)
                list.append(entry(item, mediaUrl));
    }
    QJsonArray categories;
    for (int i = 0; i < categoryNames().size(); ++i)
        categories.append(QJsonObject{{"categoryId", i + 1}, {"categoryName", categoryNames().at(i)}});
    QJsonObject reply{{"result", 1},
                      {"GalleryList", list},
                      {"filteredGallIds", joinIds(matchingIds)},
                      {"categoryLists", categories}};
    if (page) {
        reply.insert(QStringLiteral("gallIds"), joinIds(classIds));
        if (r.field(QStringLiteral("isReturnAll")) == QLatin1String("1")) {
            QJsonArray names;
            for (const Item& item : all)
                names.append(item.file);
            reply.insert(QStringLiteral("galleryAllNamesList"), names);
        }
    }
    return reply;
}

std::optional<QByteArray> DemoGallery::file(const QString& name) const
{
    const auto it = labels_.constFind(name);
    if (it == labels_.constEnd())
        return std::nullopt;
    return DemoPictures::portrait(name, *it);
}
