/*
 * Keeps a photo gallery for each class in memory and answers requests to list or change it.
 * Loading prepares a fixed set of items per class; uploaded photos are read from the upload
 * registry at each listing and merged with them. Changes to an upload are made on a copy in
 * edited_, while deletions only add an id to deleted_, which the listing filters by. A rotation is
 * stored twice, on the item for the replies and by file name for the picture that is served.
 * Loading has to come first, as only prepared items get a label to draw from.
 */
#include "DemoGallery.h"

#include "DemoPictures.h"

#include <QBuffer>
#include <QDateTime>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QStringList>
#include <QTransform>

#include <algorithm>

namespace {
// A category's id is its position plus one, and loading spreads items over ids 1 to 3, so changing
// the order here renames the category of existing items.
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
// Local time in a fixed-width form, so that text comparison of two stamps gives their order in
// time.
QString now() { return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }
// Despite its key, studentId holds an object with the child's id and name, not a bare number.
QJsonObject tagOf(int id, const QString& name, bool shared, bool liked = false)
{
    return {{"studentId", QJsonObject{{"id", id}, {"name", name}}},
            {"share", shared ? 1 : 0},
            {"mediaShared", 0},
            {"mediaLiked", liked ? 1 : 0}};
}
// A refusal is still an answer: nullopt is kept for actions that are not the gallery's.
QJsonObject refused(const QString& reason) { return {{"result", 0}, {"reason", reason}}; }
}  // namespace

void DemoGallery::load(const QList<int>& classIds, const Roster& roster)
{
    static const QStringList subjects{QStringLiteral("Sand pit"),    QStringLiteral("Painting"), QStringLiteral("Story time"),
                                      QStringLiteral("Garden walk"), QStringLiteral("Blocks"),   QStringLiteral("Snack")};
    const QDateTime newest(QDate(2026, 3, 20), QTime(15, 30));
    for (int classId : classIds) {
        // An empty roster function is allowed; the items then simply carry no tags.
        const QList<QPair<int, QString>> children = roster ? roster(classId) : QList<QPair<int, QString>>{};
        QList<Item> list;
        for (int n = 0; n < PER_CLASS; ++n) {
            Item item;
            // Class 12 gets 12001, 12002 and so on. The ids stay distinct between classes as long
            // as PER_CLASS does not exceed 1000.
            item.id = classId * 1000 + n + 1;
            item.classId = classId;
            item.categoryId = 1 + n % 3;
            item.title = subjects.at(n % subjects.size()) + QStringLiteral(" %1").arg(n + 1);
            item.file = QStringLiteral("gallery_%1_%2.png").arg(classId).arg(n + 1);
            // Each item is seven hours older than the one before: 20 March 15:30, then 08:30,
            // 01:30, and 18:30 on 19 March.
            item.created = newest.addSecs(-3600 * 7 * n).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            item.updated = item.created;
            item.description = item.title + QStringLiteral(" with the class");
            if (n % 7 == 3)
                item.teacherId = 502;  // a colleague's: read-only here
            // Items 5, 16, 27 and so on, counted from 0, start out unapproved.
            if (n % 11 == 5)
                item.approve = 0;
            if (!children.isEmpty() && n % 4 == 1) {
                // Two or three children, the first shared with the parents and liked by them.
                for (int k = 0; k < 2 + n % 2 && k < children.size(); ++k) {
                    // In this branch n is odd, so the count 2 + n % 2 comes to 3, or fewer in a
                    // smaller class. The remainder wraps round the roster: with 8 children, item 5
                    // takes indexes 5, 6 and 7, and item 9 takes 1, 2 and 3.
                    const auto& c = children.at((n + k) % children.size());
                    item.tags.append(tagOf(c.first, c.second, k == 0, k == 0));
                }
            }
            // The label is the text drawn for this file name, and a name without one is not served
            // by file().
            labels_.insert(item.file, item.title);
            list.append(item);
        }
        byClass_.insert(classId, list);
    }
}

// Returns a pointer into the stored lists, so it must not be kept across a change to byClass_.
// Deleted items are found too, because deletion leaves them in place.
DemoGallery::Item* DemoGallery::find(int id)
{
    for (QList<Item>& list : byClass_)
        for (Item& item : list)
            if (item.id == id)
                return &item;
    return nullptr;
}

QList<DemoGallery::Item> DemoGallery::items(int classId, const UploadRegistry* uploads) const
{
    QList<Item> list;
    if (uploads) {
        for (const UploadRegistry::Registration& r : uploads->registrations()) {
            // Registrations of other categories or classes are passed over, and so are deleted
            // uploads, which remain in the registry.
            if (r.category != UPLOAD_CATEGORY || r.classId != classId || deleted_.contains(r.mediaId))
                continue;
            // Once a copy exists it replaces the registration, otherwise an edited caption or
            // rotation would vanish at the next listing.
            if (const auto it = edited_.constFind(r.mediaId); it != edited_.constEnd()) {
                list.append(*it);
                continue;
            }
            Item item;
            item.id = r.mediaId;
            item.classId = classId;
            item.categoryId = r.fields.value(QStringLiteral("categoryId")).toInt();
            item.title = r.fileTitle;
            item.file = r.fileName;
            // An upload without a kept copy is stamped with the time of the listing itself; its
            // time stands still only once a copy is in edited_.
            item.created = now();
            item.updated = item.created;
            // The word "null" stands for no caption, the same word that an update sends to leave a
            // caption alone.
            item.description = QStringLiteral("null");
            item.uploaded = true;
            list.append(item);
        }
    }
    for (const Item& item : byClass_.value(classId))
        if (!deleted_.contains(item.id))
            list.append(item);
    // Newest first. The sort is stable, so items with the same second keep their order, uploads
    // ahead of prepared ones.
    std::stable_sort(list.begin(), list.end(), [](const Item& a, const Item& b) { return a.created > b.created; });
    return list;
}

QJsonObject DemoGallery::entry(const Item& item, const MediaUrl& mediaUrl) const
{
    const QString url = mediaUrl(item.file);
    // The kind is told by the file's extension alone, in either case, so "CLIP.MP4" is a video
    // too.
    const bool video = item.file.endsWith(QLatin1String(".mp4"), Qt::CaseInsensitive);
    return {{"GalleryId", item.id},
            {"teacherId", item.teacherId},
            {"TeacherName", item.teacherId == 501 ? "Grace Tan" : "Mei Lin"},
            {"Title", item.title},
            {"FileType", video ? "Video" : "Picture"},
            {"CreatedDate", item.created},
            {"LastUpdated", item.updated},
            {"Description", item.description},
            {"studentTags", item.tags},
            {"thumbnailUrl", item.uploaded ? mediaUrl(QStringLiteral("thumb_") + item.file) : url},
            {"url", url},
            {"rotation", item.rotation},
            {"approve", item.approve},
            {"Liked", 0},
            {"Likes", item.id % 4},
            {"shares", item.id % 3},
            {"canRotate", 1},
            {"categoryId", item.categoryId}};
}

std::optional<QJsonObject> DemoGallery::answer(const HttpRequest& r, const MediaUrl& mediaUrl, const UploadRegistry* uploads)
{
    const QString action = r.action();
    if (action == QLatin1String("getGalleryList") || action == QLatin1String("getGalleryListUpdate"))
        return list(r, action == QLatin1String("getGalleryList"), mediaUrl, uploads);
    if (action == QLatin1String("updateGallery") || action == QLatin1String("deleteGallery") ||
        action == QLatin1String("approveMedia") || action == QLatin1String("updateRotation")) {
        // An uploaded item is changed through a copy kept beside the registrations.
        if (uploads)
            for (const UploadRegistry::Registration& reg : uploads->registrations())
                if (reg.category == UPLOAD_CATEGORY && !edited_.contains(reg.mediaId))
                    for (const Item& item : items(reg.classId, uploads))
                        if (item.id == reg.mediaId)
                            edited_.insert(item.id, item);
        // The copies must be made before this call, because change() looks only among the prepared
        // items and in edited_. A deleted upload is not listed by items(), so it gets no new copy.
        return change(r);
    }
    return std::nullopt;
}

std::optional<QJsonObject> DemoGallery::change(const HttpRequest& r)
{
    const QString action = r.action();
    // Gives null for an unknown id. The pointers stay valid through the request since nothing
    // below inserts into either container.
    auto itemOf = [this](int id) -> Item* {
        if (Item* found = find(id))
            return found;
        const auto it = edited_.find(id);
        return it == edited_.end() ? nullptr : &*it;
    };
    if (action == QLatin1String("deleteGallery")) {
        // Expects a JSON array of objects such as [{"id":12001}]; malformed text parses to an
        // empty array and is refused.
        const QJsonArray ids = QJsonDocument::fromJson(r.field(QStringLiteral("galleryIds")).toUtf8()).array();
        if (ids.isEmpty())
            return refused(QStringLiteral("Nothing to delete."));
        // All items are checked before the first is deleted, so one item of a colleague leaves the
        // whole selection untouched. An id that matches nothing does not stop the request.
        for (const QJsonValue& v : ids)
            if (Item* item = itemOf(v.toObject().value(QStringLiteral("id")).toInt()); item && item->teacherId != 501)
                return refused(QStringLiteral("Only your own photos can be deleted."));
        for (const QJsonValue& v : ids)
            deleted_.insert(v.toObject().value(QStringLiteral("id")).toInt());
        return QJsonObject{{"result", 1}};
    }
    if (action == QLatin1String("approveMedia")) {
        Item* item = itemOf(r.field(QStringLiteral("galleryId")).toInt());
        if (!item)
            return refused(QStringLiteral("The photo is no longer there."));
        item->approve = 1;
        // The new stamp is what brings the item into the next update list.
        item->updated = now();
        return QJsonObject{{"result", 1}};
    }
    if (action == QLatin1String("updateRotation")) {
        Item* item = itemOf(r.field(QStringLiteral("mediaId")).toInt());
        const int rotation = r.field(QStringLiteral("rotation")).toInt();
        // Leaves 0, 90, 180 and 270. A missing or unreadable value reads as 0, which sets the
        // picture upright.
        if (!item || rotation % 90 != 0 || rotation < 0 || rotation >= 360)
            return refused(QStringLiteral("The photo could not be turned."));
        item->rotation = rotation;
        item->updated = now();
        // Kept by file name because file() is given nothing else to find the rotation by.
        rotations_.insert(item->file, rotation);
        return QJsonObject{{"result", 1}};
    }
    // updateGallery: one id or a comma list; caption "null" leaves each caption as it is.
    const QStringList ids = r.field(QStringLiteral("galleryId")).split(QLatin1Char(','), Qt::SkipEmptyParts);
    const QString caption = r.field(QStringLiteral("caption"));
    const QJsonArray sharedTo = QJsonDocument::fromJson(r.field(QStringLiteral("sharedTo")).toUtf8()).array();
    const bool shared = r.field(QStringLiteral("sharedAfterTag")) == QLatin1String("1");
    if (ids.isEmpty())
        return refused(QStringLiteral("Nothing to save."));
    // Targets are gathered and checked first and changed in a second loop, so a refusal midway
    // leaves none of them altered.
    QList<Item*> targets;
    for (const QString& id : ids) {
        Item* item = itemOf(id.toInt());
        if (!item)
            return refused(QStringLiteral("The photo is no longer there."));
        if (item->teacherId != 501)
            return refused(QStringLiteral("Only your own photos can be changed."));
        targets << item;
    }
    for (Item* item : targets) {
        if (caption != QLatin1String("null"))
            item->description = caption;
        // The tags are replaced, not added to: an empty or unreadable sharedTo removes them all,
        // and a child tagged again loses the earlier liked mark.
        QJsonArray tags;
        for (const QJsonValue& v : sharedTo)
            tags.append(tagOf(v.toObject().value(QStringLiteral("id")).toInt(),
                              v.toObject().value(QStringLiteral("name")).toString(), shared));
        item->tags = tags;
        item->updated = now();
    }
    QJsonObject reply{{"result", 1}};
    // The approval state is a single value, so it is sent only when one item was changed.
    if (targets.size() == 1)
        reply.insert(QStringLiteral("approve"), targets.first()->approve);
    return reply;
}

std::optional<QJsonObject> DemoGallery::list(const HttpRequest& r, bool page, const MediaUrl& mediaUrl,
                                             const UploadRegistry* uploads) const
{
    const int classId = r.field(QStringLiteral("classId")).toInt();
    const int category = r.field(QStringLiteral("categoryId")).toInt();
    const QList<Item> all = items(classId, uploads);
    // Holds the ids of all items in the class, whatever their category; matching holds those of
    // the requested one, where 0 or a missing value means every category.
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
        // A missing limit reads as 0 and becomes 1, and 500 becomes 100. With offset 20 and limit
        // 10 the page holds positions 20 to 29; an offset past the end gives an empty page.
        const int limit = std::clamp(r.field(QStringLiteral("limit")).toInt(), 1, 100);
        for (int i = offset; i < matching.size() && i < offset + limit; ++i)
            list.append(entry(matching.at(i), mediaUrl));
    } else {
        const QString since = r.field(QStringLiteral("lastUpdate"));
        for (const Item& item : matching)
            if (item.updated > since)
                list.append(entry(item, mediaUrl));
    }
    QJsonArray categories;
    for (int i = 0; i < categoryNames().size(); ++i)
        categories.append(QJsonObject{{"categoryId", i + 1}, {"categoryName", categoryNames().at(i)}});
    // filteredGallIds lists every matching item, not just those on the page or changed since, so
    // the reply shows the complete current set.
    QJsonObject reply{
        {"result", 1}, {"GalleryList", list}, {"filteredGallIds", joinIds(matchingIds)}, {"categoryLists", categories}};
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
    // Labels exist for prepared pictures only, so the name of an upload or its thumbnail gives
    // nullopt here.
    const auto it = labels_.constFind(name);
    if (it == labels_.constEnd())
        return std::nullopt;
    // A turned picture is served turned, under the same name.
    const int rotation = rotations_.value(name);
    if (rotation == 0)
        return DemoPictures::portrait(name, *it);
    // The drawn PNG is decoded, turned clockwise and encoded again at each request; a quarter turn
    // swaps width and height.
    QImage picture = QImage::fromData(DemoPictures::portrait(name, *it));
    picture = picture.transformed(QTransform().rotate(rotation));
    QByteArray bytes;
    // The buffer writes straight into the byte array, and has to be open for writing before the
    // image is saved to it.
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    picture.save(&out, "PNG");
    return bytes;
}
