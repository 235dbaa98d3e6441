#pragma once

#include "core/database/DbManagerBase.h"
#include "news/News.h"

#include <QJsonArray>

// The news cache: table news (one row per item; title and content stored with each
// apostrophe doubled), table news_class (one row per item and class it was loaded for) and,
// through ModuleInbox, the items' rows of table inbox. Writes report nothing and are issued
// inside the caller's transaction; reads raise SQLDataEvent on the manager. No operation
// deletes news rows: an item the server no longer lists keeps them until its id comes back.
class NewsDBManager : public DbManagerBase {
    Q_OBJECT
public:
    explicit NewsDBManager(QObject* parent = nullptr) : DbManagerBase(parent) {}

    // The summary rows of a reply's page (whole-row replace, so a cached body is dropped and
    // fetched again at the next opening), then its class link rows: one job each on the
    // database worker, where the page is parsed. Entries without a usable newsId are skipped.
    void saveSummary(const QJsonArray& page, int classId);
    // Every column of the item, then its class link row.
    void saveDetails(const News& news, int classId);

    // The listed items of the class (inner join with their link row), each with its unread
    // flag of the class, newest lastUpdated first: GET_SUMMARY_COMPLETE with QList<News>, an
    // empty list when none matched, null when the read failed.
    void getSummary(int classId, const QList<qint64>& ids);
    // The item's whole row with its link row of the class: GET_DETAILS_COMPLETE with News,
    // null when no row matched or the read failed.
    void getDetails(int itemId, int classId);

    // The columns of a summary row, in the order summaryRow gives them.
    static const QStringList& summaryColumns();
    static QVariantList summaryRow(const News& news);
};
