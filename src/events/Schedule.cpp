/*
 * Makes event records from reply objects and from cache rows, and translates between category ids
 * and their names. Both factories ask for at() last, so a record leaves them with its date already
 * parsed. readTime is the one place that parses the date text, and at() and month() both answer
 * from what it keeps.
 */
#include "events/Schedule.h"

#include "core/config/AppConfig.h"
#include "core/net/ReplyFields.h"
#include "core/util/DateTimeManager.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {
// The position is the category id minus 1, so the order of the keys is part of the mapping.
const UiKey CATEGORY_KEYS[] = {msgkey::ui::Label42, msgkey::ui::Label43, msgkey::ui::Label44, msgkey::ui::Label45};
QString textOf(const QJsonObject& o, const char* key) { return ReplyFields::text(o.value(QLatin1String(key))); }
}  // namespace

QString Schedule::allLabel() { return AppConfig::ui(msgkey::ui::Label149).toUpper(); }

QString Schedule::categoryName(int categoryId)
{
    // The range test guards the array index. Id 0, which fromJSON sets when the category is
    // missing, gets the label for all events.
    if (categoryId >= 1 && categoryId <= 4)
        return AppConfig::ui(CATEGORY_KEYS[categoryId - 1]);
    return allLabel();
}

int Schedule::categoryIdByName(const QString& name)
{
    // Compares with the interface texts as they read now. A name that matches none of the four
    // gives 0, the value the category filter takes for all.
    for (int id = 1; id <= 4; ++id)
        if (name == AppConfig::ui(CATEGORY_KEYS[id - 1]))
            return id;
    return 0;
}

const Schedule::ReadTime& Schedule::readTime() const
{
    // dateTime is a public field that can be assigned at any time, so the text parsed last is
    // compared to notice a change.
    if (!read_ || read_->text != dateTime) {
        ReadTime r{dateTime, DateTimeManager::setDate(dateTime), 0};
        const QStringList parts = dateTime.split(QLatin1Char('-'));
        // "2024-03-15 10:00:00" splits into "2024", "03" and "15 10:00:00", which gives month 3.
        // The month comes from the text and not from the parsed time, so no time zone can shift
        // it.
        if (parts.size() >= 2) {
            bool ok = false;
            const int m = parts.at(1).trimmed().toInt(&ok);
            // Anything outside 1 to 12 becomes 0. availableMonths uses the month as an array index
            // and relies on this range.
            r.month = ok && m >= 1 && m <= 12 ? m : 0;
        }
        read_ = std::move(r);
    }
    return *read_;
}

const QDateTime& Schedule::at() const { return readTime().at; }

int Schedule::month() const { return readTime().month; }

std::optional<Schedule> Schedule::fromJSON(const QJsonObject& o, bool withAttachments)
{
    const auto id = ReplyFields::id(o.value(QStringLiteral("EventId")));
    if (!id)
        return std::nullopt;
    Schedule s;
    s.id = *id;
    s.lastUpdated = textOf(o, "LastUpdated");
    s.categoryId = ReplyFields::integer(o.value(QStringLiteral("EventCategoryId"))).value_or(0);
    s.dCodeId = textOf(o, "DcodeId");
    s.classId = ReplyFields::integer(o.value(QStringLiteral("ClassId"))).value_or(0);
    s.title = textOf(o, "Title");
    s.content = textOf(o, "EventContent");
    s.dateTime = textOf(o, "EventDateTime");
    s.createdDate = textOf(o, "CreatedDate");
    s.attachmentDisplayType = textOf(o, "AttachmentDisplayType");
    s.img = textOf(o, "img");
    const QJsonValue media = o.value(QStringLiteral("mdaArr"));
    // An empty array leaves media empty rather than "[]", so fromRow has nothing to parse for such
    // an event.
    if (media.isArray() && !media.toArray().isEmpty()) {
        s.media = QString::fromUtf8(QJsonDocument(media.toArray()).toJson(QJsonDocument::Compact));
        // media is kept either way, so fromRow can still make the attachments from the cached text
        // later.
        if (withAttachments)
            s.attachments = Attachment::parseListText(s.media);
    }
    (void)s.at();  // read here, off the UI thread when a reply reader makes the record
    return s;
}

Schedule Schedule::fromRow(const QVariantMap& row)
{
    const auto text = [&row](const char* column) { return row.value(QLatin1String(column)).toString(); };
    Schedule s;
    s.id = row.value(QStringLiteral("id")).toInt();
    s.categoryId = row.value(QStringLiteral("category_id")).toInt();
    s.title = text("title");
    s.content = text("content");
    s.media = text("media");
    if (!s.media.isEmpty())
        s.attachments = Attachment::parseListText(s.media);
    s.dateTime = text("date_time");
    s.lastUpdated = text("last_updated");
    s.createdDate = text("created_date");
    s.attachmentDisplayType = text("attachment_display_type");
    s.img = text("img");
    // A row without an is_new column reads as 0 here, so the event counts as read.
    s.isNew = row.value(QStringLiteral("is_new")).toInt() == 1;
    (void)s.at();
    return s;
}
