#include "announcements/Announcement.h"

#include "core/net/ReplyFields.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {
QString textOf(const QJsonObject& o, const char* key) { return ReplyFields::text(o.value(QLatin1String(key))); }

// A body as sent: a text, even an empty one, is a body; none (missing or null) is not.
QString bodyOf(const QVariant& value)
{
    if (value.isNull())
        return QString();
    const QString text = value.toString();
    return text.isNull() ? QStringLiteral("") : text;
}

QString compact(const QJsonArray& a) { return QString::fromUtf8(QJsonDocument(a).toJson(QJsonDocument::Compact)); }
}  // namespace

std::optional<Announcement> Announcement::fromJSON(const QJsonObject& o, bool withAttachments)
{
    const auto id = ReplyFields::id(o.value(QStringLiteral("id")));
    if (!id)
        return std::nullopt;
    Announcement a;
    a.id = *id;
    a.title = textOf(o, "title");
    const QJsonValue body = o.value(QStringLiteral("content"));
    a.content = body.isString() ? bodyOf(body.toString()) : textOf(o, "content");
    a.lastUpdated = textOf(o, "lastUpdated");
    a.ackStatus = ReplyFields::integer(o.value(QStringLiteral("ackStatus"))).value_or(0);
    a.viewedDate = textOf(o, "viewedDate");
    a.cutOffDate = textOf(o, "cutOffDate");
    a.postedDate = textOf(o, "postedDate");
    const QJsonValue list = o.value(QStringLiteral("attachmentList"));
    if (list.isArray() && !list.toArray().isEmpty()) {
        a.media = compact(list.toArray());
        if (withAttachments)
            a.attachments = Attachment::parseListText(a.media);
    }
    if (const auto sent = AcknowledgementOption::sentIn(o)) {
        a.ackOption = sent->text;
        a.acknowledgementType = sent->option;
        a.ackRequired = sent->option.id;
    }
    return a;
}

Announcement Announcement::fromRow(const QVariantMap& row)
{
    Announcement a;
    const auto text = [&row](const char* column) { return row.value(QLatin1String(column)).toString(); };
    a.id = row.value(QStringLiteral("id")).toInt();
    a.title = text("title");
    a.content = bodyOf(row.value(QStringLiteral("content")));
    a.media = text("media");
    if (!a.media.isEmpty())
        a.attachments = Attachment::parseListText(a.media);
    a.ackStatus = row.value(QStringLiteral("ack_status")).toInt();
    a.lastUpdated = text("last_updated");
    a.lastOpenned = text("last_openned");
    a.isNew = row.value(QStringLiteral("is_new")).toInt() == 1;
    a.viewedDate = text("viewedDate");
    a.cutOffDate = text("cutOffDate");
    a.postedDate = text("postedDate");
    if (const auto option = AcknowledgementOption::fromStored(text("acknowledgement_type"))) {
        a.ackOption = text("acknowledgement_type");
        a.acknowledgementType = *option;
        a.ackRequired = option->id;
    }
    return a;
}
