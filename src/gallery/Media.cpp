#include "gallery/Media.h"

#include "attachments/Attachment.h"
#include "core/net/ReplyFields.h"
#include "core/util/Manager.h"
#include "core/util/StringManager.h"

#include <QJsonDocument>

#include <algorithm>

namespace {
int number(const QJsonObject& o, const QString& key) { return ReplyFields::integer(o.value(key)).value_or(0); }
QString text(const QJsonObject& o, const QString& key) { return ReplyFields::text(o.value(key)); }
// An address the app may load: http(s) with a host; anything else is left out.
QString address(const QJsonObject& o, const QString& key) { return Attachment::serverUrl(text(o, key)).value_or(QString()); }
// false, 0, an empty text, null or a missing key are false; every other value true.
bool truth(const QJsonValue& v)
{
    switch (v.type()) {
    case QJsonValue::Bool:
        return v.toBool();
    case QJsonValue::Double:
        return v.toDouble() != 0;
    case QJsonValue::String:
        return !v.toString().isEmpty();
    case QJsonValue::Array:
    case QJsonValue::Object:
        return true;
    default:
        return false;
    }
}
bool nullName(const QJsonValue& v) { return v.isNull() || v.isUndefined() || v.toString() == QLatin1String("null"); }

// The reply's tag array as text (none when absent, null or empty), and the tags built from it.
void takeTags(Media& m, const QJsonValue& tags)
{
    m.tagList.clear();
    if (!tags.isArray() || tags.toArray().isEmpty())
        return;
    m.tagList = QString::fromUtf8(QJsonDocument(tags.toArray()).toJson(QJsonDocument::Compact));
    m.setTagListFromJSON(tags.toArray());
}
// A reply without `approve` says nothing about it: the value held (or stored) stays.
void takeApproval(Media& m, const QJsonValue& a)
{
    m.hasApprove = !a.isUndefined() && !a.isNull();
    if (m.hasApprove)
        m.approve = ReplyFields::integer(a).value_or(0);
}
}  // namespace

void Media::setShared(bool shared)
{
    shared_ = shared;
    for (MediaTag& t : tags)
        t.shared = shared;
}

bool Media::isLocal() const
{
    if (url.isEmpty())
        return false;
    return !url.contains(QLatin1String("http://")) && !url.contains(QLatin1String("https://"));
}

void Media::parseJSON(const QJsonObject& item, int cls)
{
    id = number(item, QStringLiteral("GalleryId"));
    teacherId = number(item, QStringLiteral("teacherId"));
    teacherName = text(item, QStringLiteral("TeacherName"));
    classId = cls;
    title = text(item, QStringLiteral("Title"));
    fileType = text(item, QStringLiteral("FileType"));
    createdDate = text(item, QStringLiteral("CreatedDate"));
    lastUpdated = text(item, QStringLiteral("LastUpdated"));
    description = text(item, QStringLiteral("Description"));
    thumbnailUrl = address(item, QStringLiteral("thumbnailUrl"));
    url = address(item, QStringLiteral("url"));
    rotation = number(item, QStringLiteral("rotation"));
    takeApproval(*this, item.value(QStringLiteral("approve")));
    liked = number(item, QStringLiteral("Liked"));
    likes = number(item, QStringLiteral("Likes"));
    shares = number(item, QStringLiteral("shares"));
    canRotate = truth(item.value(QStringLiteral("canRotate")));
    categoryId = number(item, QStringLiteral("categoryId"));
    if (item.contains(QStringLiteral("studentTags")))
        takeTags(*this, item.value(QStringLiteral("studentTags")));
}

void Media::parseGalleryInfo(const QJsonObject& info, int cls)
{
    const QJsonValue inner = info.value(QStringLiteral("mediaInfo"));
    if (!inner.isObject()) {
        parseJSON(info, cls);
        return;
    }
    const QJsonObject m = inner.toObject();
    const QJsonObject teacher = m.value(QStringLiteral("teacherInfo")).toObject();
    id = number(m, QStringLiteral("id"));
    teacherId = number(teacher, QStringLiteral("id"));
    teacherName = text(teacher, QStringLiteral("name"));
    classId = cls;
    title = text(m, QStringLiteral("title"));
    fileType = text(m, QStringLiteral("fileType"));
    createdDate = text(m, QStringLiteral("createdDate"));
    lastUpdated = text(m, QStringLiteral("lastUpdated"));
    description = text(info, QStringLiteral("desc"));
    thumbnailUrl = address(m, QStringLiteral("thumbnailUrl"));
    url = address(m, QStringLiteral("url"));
    rotation = number(m, QStringLiteral("rotation"));
    takeApproval(*this, info.value(QStringLiteral("approve")));
    canRotate = truth(m.value(QStringLiteral("canRotate")));
    categoryId = number(m, QStringLiteral("categoryId"));
    if (info.contains(QStringLiteral("tagsList")))
        takeTags(*this, info.value(QStringLiteral("tagsList")));
}

void Media::parseInboxJSON(const QJsonObject& item)
{
    id = number(item, QStringLiteral("GalleryId"));
    lastUpdated = text(item, QStringLiteral("LastUpdated"));
}

void Media::parseDB(const QVariantMap& row)
{
    const auto t = [&row](const char* key) { return row.value(QString::fromLatin1(key)).toString(); };
    const auto n = [&row](const char* key) { return row.value(QString::fromLatin1(key)).toInt(); };
    id = n("id");
    teacherId = n("teacherId");
    teacherName = t("teacherName");
    if (row.contains(QStringLiteral("class_id")))
        classId = n("class_id");
    thumbnailUrl = StringManager::stripSlashes(t("thumbnail_path"));
    url = StringManager::stripSlashes(t("file_path"));
    fileType = t("file_type");
    title = StringManager::stripSlashes(t("title"));
    description = StringManager::stripSlashes(t("description"));
    createdDate = t("created_date");
    lastUpdated = t("last_updated");
    rotation = n("rotation");
    approve = n("approve");
    hasApprove = true;
    liked = n("liked");
    likes = n("likes");
    shares = n("shares");
    canRotate = Manager::toBoolean(row.value(QStringLiteral("can_rotate")));
    categoryId = n("category_id");
    if (row.contains(QStringLiteral("shared")))
        shared_ = Manager::toBoolean(row.value(QStringLiteral("shared")));
    if (row.contains(QStringLiteral("student_tags"))) {
        const QJsonDocument stored = QJsonDocument::fromJson(t("student_tags").toUtf8());
        const bool own = shared_;
        setTagList(stored.array());
        shared_ = own;
    }
}

void Media::setTagListFromJSON(const QJsonArray& list)
{
    tags.clear();
    bool any = false;
    for (const QJsonValue& v : list) {
        const QJsonObject entry = v.toObject();
        const QJsonObject student = entry.value(QStringLiteral("studentId")).toObject();
        if (nullName(student.value(QStringLiteral("name"))))
            continue;
        MediaTag tag;
        tag.id = number(student, QStringLiteral("id"));
        tag.name = text(student, QStringLiteral("name"));
        // Each tag keeps its own flag: sharing with one child's parents is no sharing with
        // the parents of the children tagged before it.
        tag.shared = Manager::toBoolean(entry.value(QStringLiteral("share")));
        tag.mediaShared = Manager::toBoolean(entry.value(QStringLiteral("mediaShared")));
        tag.mediaLiked = Manager::toBoolean(entry.value(QStringLiteral("mediaLiked")));
        any = any || tag.shared;
        tags.append(tag);
    }
    shared_ = any;
}

void Media::setTagList(const QJsonArray& list)
{
    tags.clear();
    for (const QJsonValue& v : list) {
        const QJsonObject entry = v.toObject();
        if (nullName(entry.value(QStringLiteral("Name"))))
            continue;
        MediaTag tag;
        tag.id = number(entry, QStringLiteral("StudentId"));
        tag.name = text(entry, QStringLiteral("Name"));
        tag.img = text(entry, QStringLiteral("Image"));
        tag.mobile = text(entry, QStringLiteral("Mobile"));
        tag.email = text(entry, QStringLiteral("Email"));
        tag.shared = Manager::toBoolean(entry.value(QStringLiteral("Share")));
        tag.mediaShared = Manager::toBoolean(entry.value(QStringLiteral("mediaShared")));
        tag.mediaLiked = Manager::toBoolean(entry.value(QStringLiteral("mediaLiked")));
        tags.append(tag);
    }
    std::stable_sort(tags.begin(), tags.end(), [](const MediaTag& a, const MediaTag& b) { return a.name < b.name; });
}

QJsonArray Media::studentTags() const
{
    QJsonArray out;
    for (const MediaTag& t : tags) {
        QJsonObject o{{QStringLiteral("StudentId"), t.id},
                      {QStringLiteral("Share"), t.shared ? 1 : 0},
                      {QStringLiteral("Name"), t.name},
                      {QStringLiteral("mediaShared"), t.mediaShared},
                      {QStringLiteral("mediaLiked"), t.mediaLiked}};
        if (!t.img.isEmpty())
            o.insert(QStringLiteral("Image"), t.img);
        if (!t.mobile.isEmpty())
            o.insert(QStringLiteral("Mobile"), t.mobile);
        if (!t.email.isEmpty())
            o.insert(QStringLiteral("Email"), t.email);
        out.append(o);
    }
    return out;
}

QString Media::sharedTo() const
{
    QJsonArray out;
    for (const MediaTag& t : tags)
        out.append(QJsonObject{{QStringLiteral("id"), t.id}, {QStringLiteral("name"), t.name}});
    return QString::fromUtf8(QJsonDocument(out).toJson(QJsonDocument::Compact));
}

bool Media::newerFirst(const Media& a, const Media& b)
{
    static const QString undated = QStringLiteral("null");
    return (a.createdDate.isEmpty() ? undated : a.createdDate) > (b.createdDate.isEmpty() ? undated : b.createdDate);
}

void Category::parseJSON(const QJsonObject& item)
{
    id = ReplyFields::integer(item.value(QStringLiteral("categoryId"))).value_or(0);
    name = ReplyFields::text(item.value(QStringLiteral("categoryName")));
}
