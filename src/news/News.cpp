/*
 * Builds News values from two sources: fromJSON reads a reply object and fromRow a database row.
 * Attachments and classes exist in two forms, as JSON text and as parsed objects. fromJSON fills
 * the objects only on request, while fromRow parses them whenever the text is present.
 */
#include "news/News.h"

#include "core/database/DbManagerBase.h"
#include "core/net/ReplyFields.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {
QString textOf(const QJsonObject& o, const char* key) { return ReplyFields::text(o.value(QLatin1String(key))); }
// A value that yields no integer becomes 0, so callers cannot tell it from a real 0.
int intOf(const QJsonObject& o, const char* key) { return ReplyFields::integer(o.value(QLatin1String(key))).value_or(0); }

QList<TeacherClassPtr> classesOf(const QString& text)
{
    QList<TeacherClassPtr> out;
    // Text that is not a JSON array gives an empty list, because array() is then empty. Elements
    // that are not objects, or that parse() refuses, are skipped, so the result can be shorter
    // than the stored list.
    for (const QJsonValue& v : QJsonDocument::fromJson(text.toUtf8()).array()) {
        auto cls = std::make_shared<TeacherClass>();
        if (v.isObject() && cls->parse(v.toObject()))
            out.append(cls);
    }
    return out;
}
}  // namespace

QString News::listText(const QJsonArray& list)
{
    // An empty list becomes an empty string instead of "[]", which lets isEmpty() on the text
    // stand for "no entries".
    return list.isEmpty() ? QString() : QString::fromUtf8(QJsonDocument(list).toJson(QJsonDocument::Compact));
}

std::optional<News> News::fromJSON(const QJsonObject& o, bool withClasses)
{
    const auto id = ReplyFields::id(o.value(QStringLiteral("newsId")));
    // The id is the only field whose absence rejects the whole object.
    if (!id)
        return std::nullopt;
    News n;
    n.id = *id;
    n.title = textOf(o, "title");
    n.content = textOf(o, "content");
    n.creatorName = textOf(o, "creatorName");
    n.newsDate = textOf(o, "newsDate");
    n.lastUpdated = textOf(o, "lastUpdate");
    n.ackStatus = intOf(o, "ackStatus");
    n.approve = intOf(o, "approve");
    n.userId = intOf(o, "userId");
    n.viewedDate = textOf(o, "viewedDate");
    n.cutOffDate = textOf(o, "cutOffDate");
    if (o.value(QStringLiteral("attachmentList")).isArray()) {
        n.media = listText(o.value(QStringLiteral("attachmentList")).toArray());
        // withClasses governs the attachment objects as well as the classes; the text in media is
        // kept either way.
        if (withClasses && !n.media.isEmpty())
            n.attachments = Attachment::parseListText(n.media);
    }
    if (o.value(QStringLiteral("classList")).isArray()) {
        n.classes = listText(o.value(QStringLiteral("classList")).toArray());
        if (withClasses)
            n.classList = classesOf(n.classes);
    }
    if (const auto sent = AcknowledgementOption::sentIn(o)) {
        n.ackOption = sent->text;
        n.acknowledgementType = sent->option;
        n.ackRequired = sent->option.id;
    }
    return n;
}

News News::fromRow(const QVariantMap& row)
{
    News n;
    // A column the row lacks reads as empty text here, and as 0 through toInt().
    const auto text = [&row](const char* column) { return row.value(QLatin1String(column)).toString(); };
    n.id = row.value(QStringLiteral("id")).toInt();
    n.title = text("title");
    n.content = text("content");
    n.media = text("media");
    if (!n.media.isEmpty())
        n.attachments = Attachment::parseListText(n.media);
    n.newsDate = text("newsDate");
    n.lastUpdated = text("last_updated");
    n.approve = row.value(QStringLiteral("approve")).toInt();
    n.ackStatus = row.value(QStringLiteral("ack_status")).toInt();
    n.lastOpenned = text("last_openned");
    n.creatorName = text("creator_name");
    // Only 1 counts as new; 0, 2 or a missing column gives false.
    n.isNew = row.value(QStringLiteral("is_new")).toInt() == 1;
    n.viewedDate = text("viewedDate");
    n.cutOffDate = text("cutOffDate");
    n.userId = row.value(QStringLiteral("user_id")).toInt();
    if (!text("classList").isEmpty()) {
        n.classes = text("classList");
        n.classList = classesOf(n.classes);
    }
    // The text, the option and its id are set together or not at all, so stored text that yields
    // no option is not carried over.
    if (const auto option = AcknowledgementOption::fromStored(text("acknowledgementType"))) {
        n.ackOption = text("acknowledgementType");
        n.acknowledgementType = *option;
        n.ackRequired = option->id;
    }
    return n;
}
