/*
 * Turns the entries of a list reply into notices and declares how a notice maps to a cache row.
 * NoticeboardModel passes listItems to the table's saveList as a callback and gives table() to its
 * base, so the reading and writing themselves happen in the shared table code. The declaration
 * carries a file hook that ends in releasePdf.
 */
#include "noticeboard/NoticeboardDBManager.h"

#include "attachments/Attachment.h"
#include "core/files/FileManager.h"
#include "inbox/InboxType.h"

QList<Noticeboard> NoticeboardDBManager::listItems(const QJsonArray& list)
{
    QList<Noticeboard> out;
    out.reserve(list.size());
    // An entry that is no object, or that parses to nothing, is skipped without failing the list;
    // the others keep the reply's order, and repeated ids are not merged here.
    for (const QJsonValue& v : list)
        if (v.isObject())
            if (auto n = Noticeboard::parseJSON(v.toObject()))
                out.append(*n);
    return out;
}

void NoticeboardDBManager::releasePdf(const QString& storedUrl)
{
    if (const auto url = Attachment::serverUrl(storedUrl))
        FileManager::deleteLocalDocument(*url);
}

const RecordTable<Noticeboard>& NoticeboardDBManager::table()
{
    using C = RecordColumn<Noticeboard>;
    // A function's static is initialised once even when two threads arrive together, so the
    // database worker and the caller's thread share one finished declaration.
    static const RecordTable<Noticeboard> t = [] {
        RecordTable<Noticeboard> d;
        d.table = QStringLiteral("noticeboard");
        d.columns = {
            C::number(QStringLiteral("id"), &Noticeboard::id),
            C::number(QStringLiteral("category_id"), &Noticeboard::categoryId),
            C::text(QStringLiteral("title"), &Noticeboard::title, Apostrophes::Doubled),
            C::text(QStringLiteral("url"), &Noticeboard::url, Apostrophes::Doubled),
            C::text(QStringLiteral("created_date"), &Noticeboard::createdDate),
            C::text(QStringLiteral("last_updated"), &Noticeboard::lastUpdated),
        };
        d.unread = RecordTable<Noticeboard>::Unread::ClassRow;
        d.inboxType = InboxType::NOTICE_BOARD;
        d.fileColumn = QStringLiteral("url");
        // The hook gets the url as stored, apostrophes doubled, so the stored spelling is undone
        // first; otherwise the address would not match the one the copy was loaded by.
        d.releaseFile = [](const QString& stored) { releasePdf(DbManagerBase::stripSlashes(stored)); };
        d.fromRow = &Noticeboard::parseDB;
        d.logName = QStringLiteral("NoticeboardDBManager");
        d.listReadLogName = QStringLiteral("NoticeboardDBManager.getList");
        return d;
    }();
    return t;
}
