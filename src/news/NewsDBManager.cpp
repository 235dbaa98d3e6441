/*
 * Describes to the shared record-table code how a News item maps to its cached row, its per-class
 * link row and its inbox entry, and turns the JSON of a list page into items. The description is
 * data only: each column pairs a database name with a News member and says in which uses it takes
 * part.
 */
#include "news/NewsDBManager.h"

#include "inbox/InboxType.h"

QList<News> NewsDBManager::pageItems(const QJsonArray& page)
{
    // Entries that are not objects, or that News::fromJSON rejects, are skipped, so the result can
    // be shorter than the page; the order of the rest is kept.
    QList<News> out;
    out.reserve(page.size());
    for (const QJsonValue& v : page)
        if (v.isObject())
            if (auto n = News::fromJSON(v.toObject(), false))
                out.append(*n);
    return out;
}

const RecordTable<News>& NewsDBManager::table()
{
    using C = RecordColumn<News>;
    constexpr int listed = ColumnUse::All;
    // For a column that is written with list rows and with single rows but is left out when a page
    // is read.
    constexpr int notInPage = ColumnUse::ListRow | ColumnUse::Row;
    // Built once, on the first call; C++ makes that initialisation thread-safe, and the returned
    // reference stays valid until the program's static objects are destroyed.
    static const RecordTable<News> t = [] {
        RecordTable<News> d;
        d.table = QStringLiteral("news");
        // content and media carry ColumnUse::Row alone, so list rows never hold a body. Text
        // columns marked Apostrophes::Doubled are stored in escaped form, so any other query on
        // title or content has to expect doubled apostrophes.
        d.columns = {
            C::number(QStringLiteral("id"), &News::id, listed),
            C::text(QStringLiteral("title"), &News::title, Apostrophes::Doubled, listed),
            C::text(QStringLiteral("newsDate"), &News::newsDate, Apostrophes::AsIs, listed),
            C::number(QStringLiteral("approve"), &News::approve, listed),
            C::text(QStringLiteral("cutOffDate"), &News::cutOffDate, Apostrophes::AsIs, listed),
            C::text(QStringLiteral("classList"), &News::classes, Apostrophes::AsIs, notInPage),
            C::text(QStringLiteral("acknowledgementType"), &News::ackOption, Apostrophes::AsIs, listed),
            C::number(QStringLiteral("ack_required"), &News::ackRequired, listed),
            C::text(QStringLiteral("creator_name"), &News::creatorName, Apostrophes::AsIs, listed),
            C::number(QStringLiteral("user_id"), &News::userId, listed),
            C::text(QStringLiteral("last_updated"), &News::lastUpdated, Apostrophes::AsIs, listed),
            C::text(QStringLiteral("content"), &News::content, Apostrophes::Doubled, ColumnUse::Row),
            C::text(QStringLiteral("media"), &News::media, Apostrophes::AsIs, ColumnUse::Row),
        };
        // ack_status and viewedDate belong to an item within one class, which is why they sit in
        // the link row and not among the columns above.
        d.link = LinkTable<News>{
            QStringLiteral("news_class"),
            QStringLiteral("news_id"),
            QStringLiteral("class_id"),
            {C::number(QStringLiteral("ack_status"), &News::ackStatus), C::text(QStringLiteral("viewedDate"), &News::viewedDate)},
            {QStringLiteral("last_openned")}};
        d.unread = RecordTable<News>::Unread::ClassRow;
        d.inboxType = InboxType::NEWS;
        d.orderBy = QStringLiteral("last_updated DESC");
        d.fromRow = &News::fromRow;
        d.logName = QStringLiteral("NewsDBManager");
        return d;
    }();
    return t;
}
