/*
 * Describes how event records map to the cache table, and picks the records out of a list reply.
 * Each column ties a name to a field, to its apostrophe handling and to the uses it takes part in.
 * Reading back goes through Schedule::fromRow, which looks the columns up by the same names, so a
 * renamed column has to change in both places.
 */
#include "events/ScheduleDBManager.h"

#include "inbox/InboxType.h"

QList<Schedule> ScheduleDBManager::pageItems(const QJsonArray& page)
{
    QList<Schedule> out;
    out.reserve(page.size());
    // Entries that are no objects or have no usable id are skipped, so the result can be shorter
    // than the page.
    for (const QJsonValue& v : page)
        if (v.isObject())
            if (auto s = Schedule::fromJSON(v.toObject(), false))
                out.append(*s);
    return out;
}

const RecordTable<Schedule>& ScheduleDBManager::table()
{
    using C = RecordColumn<Schedule>;
    constexpr int all = ColumnUse::All;
    // For columns that a list supplies but a details write must leave alone. content and media are
    // the reverse, with ColumnUse::Row only.
    constexpr int listed = ColumnUse::ListRow | ColumnUse::PageRead;
    // Built at the first call and shared by later ones. The language makes this initialisation
    // happen once even when threads arrive together.
    static const RecordTable<Schedule> t = [] {
        RecordTable<Schedule> d;
        d.table = QStringLiteral("schedule");
        d.columns = {
            C::number(QStringLiteral("id"), &Schedule::id, all),
            C::number(QStringLiteral("category_id"), &Schedule::categoryId, all),
            C::text(QStringLiteral("title"), &Schedule::title, Apostrophes::Doubled, all),
            C::text(QStringLiteral("content"), &Schedule::content, Apostrophes::Doubled, ColumnUse::Row),
            C::text(QStringLiteral("media"), &Schedule::media, Apostrophes::AsIs, ColumnUse::Row),
            C::text(QStringLiteral("date_time"), &Schedule::dateTime, Apostrophes::AsIs, all),
            C::text(QStringLiteral("last_updated"), &Schedule::lastUpdated, Apostrophes::AsIs, all),
            C::text(QStringLiteral("created_date"), &Schedule::createdDate, Apostrophes::AsIs, listed),
            C::text(QStringLiteral("attachment_display_type"), &Schedule::attachmentDisplayType, Apostrophes::AsIs, listed),
            C::text(QStringLiteral("img"), &Schedule::img, Apostrophes::AsIs, listed),
        };
        d.rowUpserts = true;
        d.unread = RecordTable<Schedule>::Unread::ClassRow;
        d.inboxType = InboxType::EVENTS;
        d.orderBy = QStringLiteral("last_updated DESC");
        d.fromRow = &Schedule::fromRow;
        d.logName = QStringLiteral("ScheduleDBManager");
        return d;
    }();
    return t;
}
