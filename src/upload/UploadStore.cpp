#include "upload/UploadStore.h"

#include "core/database/DBConnection.h"
#include "core/database/SqlConnection.h"
#include "core/files/FileManager.h"
#include "core/util/LogManager.h"

#include <QFileInfo>
#include <QMap>
#include <QUrl>

QDateTime UploadGroup::month() const
{
    return QDateTime::fromString(monthYear, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

void UploadStore::saveUploadGroup(const UploadGroup& group, Done done)
{
    for (const Attachment& item : group.items) {
        if (item.id <= 0) {
            done(false, QStringLiteral("a stored upload needs a positive id"));
            return;
        }
    }
    SqlConnection& conn = DBConnection::conn();
    conn.transaction(
        this,
        [group, &conn] {
            conn.execute(SqlStatement(QStringLiteral("INSERT OR REPLACE INTO upload_group (group_id, class_id, dcode_id, "
                                                     "month_year, category_id) VALUES (@g, @c, @d, @m, @k)"),
                                      {{QStringLiteral("g"), group.groupId},
                                       {QStringLiteral("c"), group.classId},
                                       {QStringLiteral("d"), group.dcodeId},
                                       {QStringLiteral("m"), group.monthYear},
                                       {QStringLiteral("k"), group.categoryId}}));
            for (const Attachment& item : group.items) {
                if (!item.isLocal())
                    continue;
                conn.execute(SqlStatement(QStringLiteral("INSERT OR REPLACE INTO uploads (id, group_id, url, file_type) "
                                                         "VALUES (@i, @g, @u, @t)"),
                                          {{QStringLiteral("i"), item.id},
                                           {QStringLiteral("g"), group.groupId},
                                           {QStringLiteral("u"), item.url},
                                           {QStringLiteral("t"), item.type}}));
            }
        },
        [done] { done(true, QString()); }, [done](const SqlError& e) { done(false, e.text); });
}

void UploadStore::getUploadGroups(Groups done)
{
    DBConnection::conn().execute(
        SqlStatement(QStringLiteral("SELECT g.group_id AS group_id, g.class_id AS class_id, g.dcode_id AS dcode_id, "
                                    "g.month_year AS month_year, g.category_id AS category_id, u.id AS id, u.url AS url, "
                                    "u.file_type AS file_type FROM upload_group g JOIN uploads u ON u.group_id = g.group_id "
                                    "ORDER BY g.group_id ASC, u.id ASC")),
        this,
        [done](const SqlResult& result) {
            QMap<qint64, UploadGroup> groups;
            for (const QVariantMap& row : result.rows) {
                const qint64 gid = row.value(QStringLiteral("group_id")).toLongLong();
                UploadGroup& g = groups[gid];
                g.groupId = gid;
                g.classId = row.value(QStringLiteral("class_id")).toInt();
                g.dcodeId = row.value(QStringLiteral("dcode_id")).toString();
                g.monthYear = row.value(QStringLiteral("month_year")).toString();
                g.categoryId = row.value(QStringLiteral("category_id")).toInt();
                // Only our own files are uploaded again: a row naming anything else is left out.
                const QUrl url(row.value(QStringLiteral("url")).toString());
                const QString path = url.isLocalFile() ? url.toLocalFile() : QString();
                if (path.isEmpty()) {
                    LogManager::log(QStringLiteral("UploadStore: a stored upload names no device file"));
                    continue;
                }
                Attachment item = Attachment::fromDeviceFile(row.value(QStringLiteral("id")).toInt(), QFileInfo(path));
                const QString type = Attachment::knownType(row.value(QStringLiteral("file_type")).toString());
                if (!type.isEmpty())
                    item.type = type;
                g.items.append(item);
            }
            QList<UploadGroup> list;
            for (const UploadGroup& g : groups)
                if (!g.items.isEmpty())
                    list.append(g);
            done(list);
        },
        [done](const SqlError& e) {
            LogManager::log(QStringLiteral("UploadStore: the stored uploads could not be read: ") + LogManager::shorten(e.text));
            done(std::nullopt);
        });
}

void UploadStore::deleteUploadInfo(int mediaId, Done done)
{
    SqlConnection& conn = DBConnection::conn();
    conn.transaction(
        this,
        [mediaId, &conn] {
            conn.execute(SqlStatement(QStringLiteral("DELETE FROM uploads WHERE id = @i"), {{QStringLiteral("i"), mediaId}}));
            conn.execute(SqlStatement(QStringLiteral(
                "DELETE FROM upload_group WHERE group_id NOT IN (SELECT group_id FROM uploads WHERE group_id IS NOT NULL)")));
        },
        [done] { done(true, QString()); }, [done](const SqlError& e) { done(false, e.text); });
}
