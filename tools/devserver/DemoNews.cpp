/*
 * Keeps the class news in memory and answers the requests that read it. load() fills the lists per
 * class and an index of attachment names; answer() then pages, filters or searches the lists and
 * adds addresses to copies of the items. Attachment bytes are made on the first request for a name
 * and kept from then on. add() and remove() change the same lists, so later answers show the
 * change at once.
 */
#include "DemoNews.h"

#include "DemoMedia.h"
#include "DemoPictures.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>

namespace {
QJsonObject ok(QJsonObject extra)
{
    extra.insert(QStringLiteral("result"), 1);
    return extra;
}

QJsonArray toArray(const QList<QJsonObject>& list)
{
    QJsonArray out;
    for (const QJsonObject& o : list)
        out.append(o);
    return out;
}

// Joins the ids in list order, for example "12,9"; an empty list gives an empty text.
QString idsText(const QList<QJsonObject>& list)
{
    QStringList ids;
    for (const QJsonObject& o : list)
        ids << QString::number(o.value(QStringLiteral("newsId")).toInt());
    return ids.join(QLatin1Char(','));
}

// A file of a kind the app cannot show (a document, a map): text, for the app to list it.
QByteArray placeholder(const QString& type, const QString& title)
{
    return QStringLiteral("Demo %1 file: %2\n").arg(type, title).toUtf8();
}
}  // namespace

// Returns at the first problem, and classes read before it stay loaded, so a returned reason means
// the data may be partial.
std::optional<QString> DemoNews::load(const QString& folder)
{
    mediaFolder_ = DemoMedia::folderBeside(folder);
    QFile f(QDir(folder).filePath(QStringLiteral("news.json")));
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("news.json: cannot be read");
    const QJsonDocument doc = QJsonDocument::fromJson(f.readAll());
    const QJsonObject byClass = doc.object().value(QStringLiteral("byClass")).toObject();
    if (!doc.isObject() || byClass.isEmpty())
        return QStringLiteral("news.json: needs an object byClass");
    for (auto it = byClass.begin(); it != byClass.end(); ++it) {
        QList<QJsonObject> items;
        for (const QJsonValue& v : it.value().toArray()) {
            const QJsonObject item = v.toObject();
            items.append(item);
            // Indexes each attachment by file name, since file() is asked by name alone. Two
            // attachments with the same name share one entry, and the one read last wins.
            for (const QJsonValue& a : item.value(QStringLiteral("attachmentList")).toArray()) {
                const QString name = a[QStringLiteral("filename")].toString();
                const QString type = a[QStringLiteral("fileType")].toString();
                const QString title = a[QStringLiteral("fileTitle")].toString();
                if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.startsWith(QLatin1Char('.')))
                    return QStringLiteral("news.json: an attachment needs a plain file name");
                files_.insert(name, {type, title});
            }
        }
        // The times are compared as text, which gives time order only while all lastUpdate values
        // use one format that runs from year down to second.
        std::stable_sort(items.begin(), items.end(), [](const QJsonObject& a, const QJsonObject& b) {
            return a.value(QStringLiteral("lastUpdate")).toString() > b.value(QStringLiteral("lastUpdate")).toString();
        });
        byClass_.insert(it.key().toInt(), items);
    }
    return std::nullopt;
}

QList<QJsonObject> DemoNews::classItems(int classId) const { return byClass_.value(classId); }

// Works on a copy, so the stored items are not changed. The thumbnail address is the picture's own
// address, and is empty for other kinds.
QJsonObject DemoNews::withAddresses(QJsonObject item, const MediaUrl& mediaUrl) const
{
    QJsonArray attachments;
    for (const QJsonValue& v : item.value(QStringLiteral("attachmentList")).toArray()) {
        QJsonObject a = v.toObject();
        const QString url = mediaUrl(a.value(QStringLiteral("filename")).toString());
        a.insert(QStringLiteral("url"), url);
        const bool picture = a.value(QStringLiteral("fileType")).toString() == QLatin1String("Picture");
        a.insert(QStringLiteral("thumbnailUrl"), picture ? url : QString());
        attachments.append(a);
    }
    item.insert(QStringLiteral("attachmentList"), attachments);
    return item;
}

std::optional<QJsonObject> DemoNews::answer(const HttpRequest& r, const MediaUrl& mediaUrl) const
{
    const QString action = r.action();
    const QList<QJsonObject> items = classItems(r.field(QStringLiteral("classId")).toInt());
    if (action == QLatin1String("searchClassNewsList")) {
        // A negative offset becomes 0, and a missing or zero limit becomes 1. With offset 20 and
        // limit 10 the page holds items 20 to 29, or fewer at the end of the list.
        const int offset = std::max(0, r.field(QStringLiteral("offset")).toInt());
        const int limit = std::clamp(r.field(QStringLiteral("limit")).toInt(), 1, 100);
        QList<QJsonObject> page;
        for (int i = offset; i < items.size() && i < offset + limit; ++i)
            page.append(withAddresses(items.at(i), mediaUrl));
        // newsIds lists the whole class, not just this page.
        return ok({{QStringLiteral("classNewsList"), toArray(page)}, {QStringLiteral("newsIds"), idsText(items)}});
    }
    if (action == QLatin1String("getclassnewslistupdate")) {
        const QString since = r.field(QStringLiteral("lastupdate"));
        QList<QJsonObject> changed;
        // Strictly later than the given time, so an item changed at exactly that time is not sent
        // again. A removed item cannot appear among the changes; it shows only by its id missing
        // from newsIds.
        for (const QJsonObject& item : items)
            if (item.value(QStringLiteral("lastUpdate")).toString() > since)
                changed.append(withAddresses(item, mediaUrl));
        return ok({{QStringLiteral("classNewsList"), toArray(changed)}, {QStringLiteral("newsIds"), idsText(items)}});
    }
    if (action == QLatin1String("getNews")) {
        const int id = r.field(QStringLiteral("newsId")).toInt();
        // Looks through all classes, whatever classId the request gives.
        for (const QList<QJsonObject>& list : byClass_)
            for (const QJsonObject& item : list)
                if (item.value(QStringLiteral("newsId")).toInt() == id)
                    return ok({{QStringLiteral("newsInfo"), withAddresses(item, mediaUrl)}});
        return QJsonObject{{QStringLiteral("result"), -1},
                           {QStringLiteral("reason"), QStringLiteral("This news item no longer exists.")}};
    }
    return std::nullopt;
}

// Tries the drawn kinds first, then a built media file for the type, and falls back to a line of
// text, so every indexed attachment gets some content.
QByteArray DemoNews::made(const QString& name, const File& f) const
{
    if (f.type == QLatin1String("Picture"))
        return DemoPictures::portrait(name, f.title, 480);
    if (f.type == QLatin1String("PDF"))
        return DemoMedia::pdf(f.title);
    if (auto file = DemoMedia::built(mediaFolder_, f.type))
        return *file;
    return placeholder(f.type, f.title);
}

// Only names indexed by load() are answered. made_ is mutable so that this const method can keep
// the bytes, and later requests get the same ones.
std::optional<QByteArray> DemoNews::file(const QString& name) const
{
    const auto it = files_.constFind(name);
    if (it == files_.constEnd())
        return std::nullopt;
    if (!made_.contains(name))
        made_.insert(name, made(name, *it));
    return made_.value(name);
}

// Removing the same id first keeps it from appearing twice in this class; other classes' lists are
// left alone. A class without news gets its list here. Putting the item in front keeps the
// newest-first order as long as its lastUpdate is the latest.
void DemoNews::add(int classId, const QJsonObject& item)
{
    QList<QJsonObject>& list = byClass_[classId];
    const int id = item.value(QStringLiteral("newsId")).toInt();
    list.removeIf([id](const QJsonObject& o) { return o.value(QStringLiteral("newsId")).toInt() == id; });
    list.prepend(item);
}

bool DemoNews::remove(int newsId)
{
    bool found = false;
    // removeIf must stay on the left of the ||. With found first, the search would stop at the
    // first class holding the item and leave its copies in the others.
    for (QList<QJsonObject>& list : byClass_)
        found =
            list.removeIf([newsId](const QJsonObject& o) { return o.value(QStringLiteral("newsId")).toInt() == newsId; }) > 0 ||
            found;
    return found;
}
