/*
 * Answers a class's notice board requests and supplies the PDFs its notices point to. load has to
 * run first: it reads notices.json into two tables, the notices by class and the title and page
 * count by file name. answer reads the first and gives each entry an address that the caller's
 * mediaUrl makes from the file name; file looks such a name up in the second and has the PDF made
 * on request. Both are const, so requests leave the tables as loaded.
 */
#include "DemoNotices.h"

#include "DemoMedia.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QStringList>

std::optional<QString> DemoNotices::load(const QString& folder)
{
    QFile f(QDir(folder).filePath(QStringLiteral("notices.json")));
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("notices.json: cannot be read");
    // Text that does not parse gives a null document, whose object is empty, so broken JSON and an
    // absent byClass end in the same message below.
    const QJsonDocument doc = QJsonDocument::fromJson(f.readAll());
    const QJsonObject byClass = doc.object().value(QStringLiteral("byClass")).toObject();
    if (!doc.isObject() || byClass.isEmpty())
        return QStringLiteral("notices.json: needs an object byClass");
    for (auto it = byClass.begin(); it != byClass.end(); ++it) {
        QList<QJsonObject> notices;
        for (const QJsonValue& v : it.value().toArray()) {
            const QJsonObject n = v.toObject();
            const QString name = n.value(QStringLiteral("file")).toString();
            if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.startsWith(QLatin1Char('.')))
                return QStringLiteral("notices.json: a notice needs a plain file name");
            // This table is shared by all classes: when two notices name the same file, the title
            // and page count read last are kept.
            files_.insert(name, {n.value(QStringLiteral("title")).toString(), n.value(QStringLiteral("pages")).toInt()});
            notices.append(n);
        }
        byClass_.insert(it.key().toInt(), notices);
    }
    return std::nullopt;
}

QJsonObject DemoNotices::entry(const QJsonObject& n, const MediaUrl& mediaUrl) const
{
    return {{QStringLiteral("id"), n.value(QStringLiteral("id"))},
            {QStringLiteral("categoryId"), n.value(QStringLiteral("categoryId"))},
            {QStringLiteral("title"), n.value(QStringLiteral("title"))},
            {QStringLiteral("url"), mediaUrl(n.value(QStringLiteral("file")).toString())},
            {QStringLiteral("createdDate"), n.value(QStringLiteral("createdDate"))},
            {QStringLiteral("lastUpdated"), n.value(QStringLiteral("lastUpdated"))},
            {QStringLiteral("isNew"), 1}};
}

std::optional<QJsonObject> DemoNotices::answer(const HttpRequest& r, const MediaUrl& mediaUrl) const
{
    const QString action = r.action();
    const bool whole = action == QLatin1String("getNoticeboard");
    if (!whole && action != QLatin1String("getnoticeboardupdate"))
        return std::nullopt;
    // An unknown class, or a classId that is not a number (read as 0), gets an empty list with
    // result 1 unless the fixture has that key.
    const QList<QJsonObject> notices = byClass_.value(r.field(QStringLiteral("classId")).toInt());
    const QString since = r.field(QStringLiteral("lastupdate"));
    QJsonArray list;
    QStringList ids;
    for (const QJsonObject& n : notices) {
        ids << QString::number(n.value(QStringLiteral("id")).toInt());
        // The times are compared as text, which follows time order when they are written year
        // first with fixed widths. The test is strict: for a lastupdate of 2025-03-02 10:00:00, a
        // notice changed in that very second is left out and one from 10:00:01 is sent.
        if (whole || n.value(QStringLiteral("lastUpdated")).toString() > since)
            list.append(entry(n, mediaUrl));
    }
    QJsonObject reply{{QStringLiteral("result"), 1}, {QStringLiteral("noticeBoardList"), list}};
    if (whole)
        reply.insert(QStringLiteral("noticeIds"), ids.join(QLatin1Char(',')));
    return reply;
}

std::optional<QByteArray> DemoNotices::file(const QString& name) const
{
    const auto it = files_.constFind(name);
    if (it == files_.constEnd() || it->pages <= 0)
        return std::nullopt;
    return DemoMedia::pdf(it->title, it->pages);
}
