/*
 * Turns a reply's page array into announcements and declares, column by column, how an
 * announcement is kept in its cache tables. The declaration is one shared constant: a column pairs
 * a database name with a field of the record, the link part holds what differs from class to
 * class, and the other settings give the unread handling, the sort order and the function that
 * rebuilds a record from a row.
 */
#include "announcements/AnnouncementDBManager.h"

#include "inbox/InboxType.h"

QList<Announcement> AnnouncementDBManager::pageItems(const QJsonArray& page)
{
    QList<Announcement> out;
    out.reserve(page.size());
    // Entries that are not objects, and objects that fromJSON turns down, are skipped without
    // ending the page, so the result may be shorter than the array: two objects with a number
    // between them give at most two records, in the page's order.
    for (const QJsonValue& v : page)
        if (v.isObject())
            if (auto a = Announcement::fromJSON(v.toObject(), false))
                out.append(*a);
    return out;
}

const RecordTable<Announcement>& AnnouncementDBManager::table()
{
    using C = RecordColumn<Announcement>;
    constexpr int listed = ColumnUse::All;
    // The lambda runs at the first call only; C++ guards this initialization even when threads
    // meet here, and the reference returned stays good for later calls.
    static const RecordTable<Announcement> t = [] {
        RecordTable<Announcement> d;
        d.table = QStringLiteral("announcement");
        // content and media are the two columns marked Row instead of listed. acknowledgement has
        // no field behind it: it is given an empty string for each record.
        d.columns = {
            C::number(QStringLiteral("id"), &Announcement::id, listed),
            C::text(QStringLiteral("title"), &Announcement::title, Apostrophes::Doubled, listed),
            C::made(
                QStringLiteral("acknowledgement"), [](const Announcement&) { return QVariant(QString()); }, listed),
            C::text(QStringLiteral("last_updated"), &Announcement::lastUpdated, Apostrophes::AsIs, listed),
            C::number(QStringLiteral("ack_required"), &Announcement::ackRequired, listed),
            C::text(QStringLiteral("acknowledgement_type"), &Announcement::ackOption, Apostrophes::AsIs, listed),
            C::text(QStringLiteral("cutOffDate"), &Announcement::cutOffDate, Apostrophes::AsIs, listed),
            C::text(QStringLiteral("postedDate"), &Announcement::postedDate, Apostrophes::AsIs, listed),
            C::text(QStringLiteral("content"), &Announcement::content, Apostrophes::Doubled, ColumnUse::Row),
            C::text(QStringLiteral("media"), &Announcement::media, Apostrophes::AsIs, ColumnUse::Row),
        };
        d.link = LinkTable<Announcement>{QStringLiteral("announcement_class"),
                                         QStringLiteral("announcement_id"),
                                         QStringLiteral("class_id"),
                                         {C::number(QStringLiteral("ack_status"), &Announcement::ackStatus),
                                          C::text(QStringLiteral("viewedDate"), &Announcement::viewedDate)},
                                         {}};
        d.unread = RecordTable<Announcement>::Unread::ClassRow;
        d.inboxType = InboxType::ANNOUNCEMENT;
        d.orderBy = QStringLiteral("last_updated DESC");
        d.fromRow = &Announcement::fromRow;
        d.logName = QStringLiteral("AnnouncementDBManager");
        return d;
    }();
    return t;
}
