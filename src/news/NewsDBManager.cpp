#include "news/NewsDBManager.h"

#include "core/database/DBConnection.h"
#include "core/net/ReplyFields.h"
#include "inbox/InboxType.h"

namespace {
// The rows of a page: each object with a usable id, parsed without its class records.
QList<News> pageItems(const QJsonArray& page)
{
    QList<News> out;
    out.reserve(page.size());
    for (const QJsonValue& v : page)
        if (v.isObject())
            if (auto n = News::fromJSON(v.toObject(), false))
                out.append(*n);
    return out;
}

QVariant text(const QString& value) { return value.isNull() ? QVariant(QString()) : QVariant(value); }

QVariantList linkRow(const News& n, int classId) { return {n.id, classId, n.ackStatus, text(n.viewedDate)}; }

// A link row per item and class: its state updated where the row exists, inserted where not.
void saveLinks(SqlConnection& c, std::function<QList<QVariantList>()> rows)
{
    auto made = std::make_shared<QList<QVariantList>>();  // made by the first job, read by the second
    SqlListWrite update;
    update.insert = QStringLiteral("UPDATE news_class SET ack_status = ?3, viewedDate = ?4 WHERE news_id = ?1 AND "
                                   "class_id = ?2");
    update.makeRows = [rows, made] {
        *made = rows();
        return SqlRows{*made, std::nullopt};
    };
    c.writeList(std::move(update));
    SqlListWrite insert;
    insert.insert = QStringLiteral("INSERT INTO news_class (news_id, class_id, ack_status, viewedDate) SELECT ?1, ?2, ?3, "
                                   "?4 WHERE NOT EXISTS (SELECT 1 FROM news_class WHERE news_id = ?1 AND class_id = ?2)");
    insert.makeRows = [made] { return SqlRows{*made, std::nullopt}; };
    c.writeList(std::move(insert));
}

QString insertSql(const QStringList& columns)
{
    QStringList marks;
    for (qsizetype i = 1; i <= columns.size(); ++i)
        marks << QStringLiteral("?%1").arg(i);
    return QStringLiteral("INSERT OR REPLACE INTO news (%1) VALUES (%2)").arg(columns.join(QLatin1Char(',')),
                                                                            marks.join(QLatin1Char(',')));
}
}  // namespace

const QStringList& NewsDBManager::summaryColumns()
{
    static const QStringList columns{QStringLiteral("id"),         QStringLiteral("title"),
                                     QStringLiteral("newsDate"),   QStringLiteral("approve"),
                                     QStringLiteral("cutOffDate"), QStringLiteral("classList"),
                                     QStringLiteral("acknowledgementType"), QStringLiteral("ack_required"),
                                     QStringLiteral("creator_name"), QStringLiteral("user_id"),
                                     QStringLiteral("last_updated")};
    return columns;
}

QVariantList NewsDBManager::summaryRow(const News& n)
{
    return {n.id,          text(addSlashes(n.title)), text(n.newsDate), n.approve,   text(n.cutOffDate), text(n.classes),
            text(n.ackOption), n.ackRequired,          text(n.creatorName), n.userId, text(n.lastUpdated)};
}

void NewsDBManager::saveSummary(const QJsonArray& page, int classId)
{
    SqlConnection& c = DBConnection::conn();
    // The page is parsed once, by the first job; the link jobs after it on the same worker
    // read what it made.
    auto parsed = std::make_shared<QList<News>>();
    SqlListWrite write;
    write.insert = insertSql(summaryColumns());
    write.makeRows = [page, parsed] {
        *parsed = pageItems(page);
        SqlRows rows;
        rows.values.reserve(parsed->size());
        for (const News& n : std::as_const(*parsed))
            rows.values.append(summaryRow(n));
        return rows;
    };
    c.writeList(std::move(write));
    saveLinks(c, [parsed, classId] {
        QList<QVariantList> rows;
        rows.reserve(parsed->size());
        for (const News& n : std::as_const(*parsed))
            rows.append(linkRow(n, classId));
        return rows;
    });
}

void NewsDBManager::saveDetails(const News& news, int classId)
{
    SqlConnection& c = DBConnection::conn();
    QStringList columns = summaryColumns();
    columns << QStringLiteral("content") << QStringLiteral("media");
    SqlListWrite write;
    write.insert = insertSql(columns);
    QVariantList row = summaryRow(news);
    row << text(addSlashes(news.content)) << text(news.media);
    write.makeRows = [row] { return SqlRows{{row}, std::nullopt}; };
    c.writeList(std::move(write));
    const QVariantList link = linkRow(news, classId);
    saveLinks(c, [link] { return QList<QVariantList>{link}; });
}

void NewsDBManager::getSummary(int classId, const QList<qint64>& ids)
{
    SqlStatement s(QStringLiteral("SELECT n.id, n.title, n.newsDate, n.approve, n.cutOffDate, n.ack_required, "
                                  "n.acknowledgementType, c.ack_status, c.viewedDate, i.is_new, n.creator_name, n.user_id, "
                                  "n.last_updated FROM news n INNER JOIN news_class c ON c.news_id = n.id AND c.class_id = "
                                  "@class LEFT JOIN inbox i ON i.src = @src AND i.src_id = n.id AND i.class_id = @class "
                                  "WHERE n.id IN (%1) GROUP BY n.id ORDER BY n.last_updated DESC")
                       .arg(joinIds(ids)),
                   {{QStringLiteral("class"), classId}, {QStringLiteral("src"), InboxType::NEWS}});
    readRows(
        DBConnection::conn(), s, QStringLiteral("NewsDBManager.getSummary"),
        [this](const QList<QVariantMap>& rows) {
            QList<News> list;
            list.reserve(rows.size());
            for (const QVariantMap& row : rows)
                list.append(News::fromRow(row));
            raise(SQLDataEvent::GET_SUMMARY_COMPLETE, QVariant::fromValue(list));
        },
        [this] { raise(SQLDataEvent::GET_SUMMARY_COMPLETE); });
}

void NewsDBManager::getDetails(int itemId, int classId)
{
    SqlStatement s(QStringLiteral("SELECT n.*, c.ack_status, c.viewedDate, c.last_openned FROM news n LEFT JOIN "
                                  "news_class c ON c.news_id = n.id AND c.class_id = @class WHERE n.id = @id LIMIT 1"),
                   {{QStringLiteral("class"), classId}, {QStringLiteral("id"), itemId}});
    readOne<News>(DBConnection::conn(), s, SQLDataEvent::GET_DETAILS_COMPLETE, &News::fromRow,
                  QStringLiteral("NewsDBManager.getDetails"));
}
