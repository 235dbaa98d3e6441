#include "upload/UploadStore.h"

#include "core/database/DBConnection.h"
#include "core/database/SqlConnection.h"
#include "core/files/FileManager.h"
#include "core/util/LogManager.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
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

QStringList StoredJob::files() const
{
    QStringList out;
    for (const QJsonValue& v : body.value(QStringLiteral("uploadLists")).toArray()) {
        const QJsonObject a = v.toObject();
        const QString file = a.value(QStringLiteral("file")).toString();
        if (a.value(QStringLiteral("local")).toBool() && !file.isEmpty())
            out << file;
    }
    return out;
}

namespace {
void writeJob(SqlConnection& conn, const StoredJob& job)
{
    conn.execute(SqlStatement(QStringLiteral("INSERT OR REPLACE INTO upload_job (job_key, teacher_id, mode, state, body) "
                                             "VALUES (@k, @t, @m, @s, @b)"),
                              {{QStringLiteral("k"), job.key},
                               {QStringLiteral("t"), job.teacherId},
                               {QStringLiteral("m"), job.mode},
                               {QStringLiteral("s"), job.state},
                               {QStringLiteral("b"), QString::fromUtf8(QJsonDocument(job.body).toJson(QJsonDocument::Compact))}}));
}
}  // namespace

void UploadStore::saveJob(const StoredJob& job, Done done)
{
    SqlConnection& conn = DBConnection::conn();
    conn.transaction(
        this, [job, &conn] { writeJob(conn, job); }, [done] { done(true, QString()); },
        [done](const SqlError& e) { done(false, e.text); });
}

void UploadStore::getJobs(int teacherId, Jobs done)
{
    DBConnection::conn().execute(
        SqlStatement(QStringLiteral("SELECT job_key, teacher_id, mode, state, body FROM upload_job "
                                    "WHERE @a = 0 OR teacher_id = @t ORDER BY job_key ASC"),
                     {{QStringLiteral("a"), teacherId}, {QStringLiteral("t"), teacherId}}),
        this,
        [done](const SqlResult& result) {
            QList<StoredJob> jobs;
            for (const QVariantMap& row : result.rows) {
                StoredJob job;
                job.key = row.value(QStringLiteral("job_key")).toLongLong();
                job.teacherId = row.value(QStringLiteral("teacher_id")).toInt();
                job.mode = row.value(QStringLiteral("mode")).toString();
                job.state = row.value(QStringLiteral("state")).toInt();
                const QJsonDocument body = QJsonDocument::fromJson(row.value(QStringLiteral("body")).toString().toUtf8());
                if (!body.isObject()) {
                    LogManager::log(QStringLiteral("UploadStore: a stored job cannot be read and is left out"));
                    continue;
                }
                job.body = body.object();
                jobs.append(job);
            }
            done(jobs);
        },
        [done](const SqlError& e) {
            LogManager::log(QStringLiteral("UploadStore: the stored jobs could not be read: ") + LogManager::shorten(e.text));
            done(std::nullopt);
        });
}

void UploadStore::dropJob(qint64 key, const QList<StoredJob>& rewrite, Done done)
{
    SqlConnection& conn = DBConnection::conn();
    conn.transaction(
        this,
        [key, rewrite, &conn] {
            conn.execute(SqlStatement(QStringLiteral("DELETE FROM upload_job WHERE job_key = @k"), {{QStringLiteral("k"), key}}));
            for (const StoredJob& job : rewrite)
                writeJob(conn, job);
        },
        [done] { done(true, QString()); }, [done](const SqlError& e) { done(false, e.text); });
}

void UploadStore::dropJobsOf(int teacherId, Done done)
{
    SqlConnection& conn = DBConnection::conn();
    conn.transaction(
        this,
        [teacherId, &conn] {
            conn.execute(SqlStatement(QStringLiteral("DELETE FROM upload_job WHERE teacher_id = @t"),
                                      {{QStringLiteral("t"), teacherId}}));
        },
        [done] { done(true, QString()); }, [done](const SqlError& e) { done(false, e.text); });
}
