#include "upload/UploadStore.h"

#include "core/database/DBConnection.h"
#include "core/database/SqlConnection.h"
#include "core/files/FileManager.h"
#include "core/util/LogManager.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMap>
#include <QRegularExpression>
#include <QUrl>

QDateTime UploadGroup::month() const
{
    QDateTime at = QDateTime::fromString(monthYear, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (at.isValid())
        return at;
    // Earlier versions kept the platform's default text of a date.
    static const QRegularExpression legacy(QStringLiteral(
        R"(^\s*\w{3}\s+(\w{3})\s+(\d{1,2})\s+(\d{1,2}):(\d{2}):(\d{2})\s+(?:GMT|UTC)?([+-]\d{4})?\s+(\d{4})\s*$)"));
    static const QStringList months{"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    if (const QRegularExpressionMatch m = legacy.match(monthYear); m.hasMatch()) {
        const int month = int(months.indexOf(m.captured(1))) + 1;
        const QDate day(m.captured(7).toInt(), month, m.captured(2).toInt());
        const QTime time(m.captured(3).toInt(), m.captured(4).toInt(), m.captured(5).toInt());
        if (month > 0 && day.isValid() && time.isValid()) {
            const QString zone = m.captured(6);
            if (zone.isEmpty())
                return QDateTime(day, time);
            const int sign = zone.startsWith(QLatin1Char('-')) ? -1 : 1;
            const int offset = sign * (zone.mid(1, 2).toInt() * 3600 + zone.mid(3, 2).toInt() * 60);
            // The wall time of the zone it was made in: the month the teacher saw.
            return QDateTime(day, time, Qt::OffsetFromUTC, offset);
        }
    }
    LogManager::log(QStringLiteral("UploadStore: a stored month cannot be read, the current one is taken"));
    return QDateTime::currentDateTime();
}

QString UploadGroup::monthText(const QDateTime& month) { return month.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

namespace {
void insertItems(SqlConnection& conn, qint64 groupId, const QList<Attachment>& items)
{
    for (const Attachment& item : items) {
        if (!item.isLocal())
            continue;
        conn.execute(SqlStatement(QStringLiteral("INSERT INTO uploads (id, group_id, url, file_type) VALUES (@i, @g, @u, @t)"),
                                  {{QStringLiteral("i"), item.id},
                                   {QStringLiteral("g"), groupId},
                                   {QStringLiteral("u"), item.url},
                                   {QStringLiteral("t"), item.type}}));
    }
}

// The group's row; `again`: unless it is stored already (the same group, never another's).
void insertGroup(SqlConnection& conn, const UploadGroup& group, bool again)
{
    conn.execute(SqlStatement(QStringLiteral("INSERT %1INTO upload_group (group_id, class_id, dcode_id, month_year, "
                                             "category_id, teacher_id) VALUES (@g, @c, @d, @m, @k, @t)")
                                  .arg(again ? QStringLiteral("OR IGNORE ") : QString()),
                              {{QStringLiteral("g"), group.groupId},
                               {QStringLiteral("c"), group.classId},
                               {QStringLiteral("d"), group.dcodeId},
                               {QStringLiteral("m"), group.monthYear},
                               {QStringLiteral("k"), group.categoryId},
                               // An unknown teacher is stored as none: the first teacher who asks takes it.
                               {QStringLiteral("t"), group.teacherId > 0 ? QVariant(group.teacherId) : QVariant()}}));
}

bool usableIds(const QList<Attachment>& items)
{
    for (const Attachment& item : items)
        if (item.isLocal() && item.id == 0)
            return false;
    return true;
}

UploadGroup& groupOf(QMap<qint64, UploadGroup>& groups, const QVariantMap& row)
{
    const qint64 gid = row.value(QStringLiteral("group_id")).toLongLong();
    UploadGroup& g = groups[gid];
    g.groupId = gid;
    g.classId = row.value(QStringLiteral("class_id")).toInt();
    g.dcodeId = row.value(QStringLiteral("dcode_id")).toString();
    g.monthYear = row.value(QStringLiteral("month_year")).toString();
    g.categoryId = row.value(QStringLiteral("category_id")).toInt();
    g.teacherId = row.value(QStringLiteral("teacher_id")).toInt();
    return g;
}

void readGroups(QObject* context, const QString& where, const QVariantMap& values, UploadStore::Groups done)
{
    DBConnection::conn().execute(
        SqlStatement(QStringLiteral("SELECT g.group_id AS group_id, g.class_id AS class_id, g.dcode_id AS dcode_id, "
                                    "g.month_year AS month_year, g.category_id AS category_id, g.teacher_id AS teacher_id, "
                                    "u.id AS id, u.url AS url, u.file_type AS file_type FROM upload_group g "
                                    "JOIN uploads u ON u.group_id = g.group_id%1 ORDER BY g.group_id ASC, u.id ASC")
                         .arg(where),
                     values),
        context,
        [done](const SqlResult& result) {
            QMap<qint64, UploadGroup> groups;
            for (const QVariantMap& row : result.rows) {
                UploadGroup& g = groupOf(groups, row);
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
}  // namespace

void UploadStore::reserveIds(int count, std::function<void(std::optional<Ids>)> done)
{
    SqlConnection& conn = DBConnection::conn();
    auto ids = std::make_shared<std::optional<Ids>>();
    conn.transaction(
        this,
        [this, count, ids, &conn] {
            // Past every id stored, also those of an older version that took them from the clock.
            conn.execute(
                SqlStatement(QStringLiteral("INSERT OR IGNORE INTO upload_seq (name, value) VALUES ('group', 0), ('item', 0)")));
            conn.execute(SqlStatement(
                QStringLiteral("UPDATE upload_seq SET value = MAX(value + 1, @now, (SELECT IFNULL(MAX(group_id), 0) + 1 FROM "
                               "upload_group)) WHERE name = 'group'"),
                {{QStringLiteral("now"), QDateTime::currentMSecsSinceEpoch()}}));
            conn.execute(SqlStatement(
                QStringLiteral("UPDATE upload_seq SET value = MIN(value, (SELECT IFNULL(MIN(id), 0) FROM uploads)) - @n "
                               "WHERE name = 'item'"),
                {{QStringLiteral("n"), std::max(count, 0)}}));
            conn.execute(
                SqlStatement(QStringLiteral("SELECT name, value FROM upload_seq")), this, [ids, count](const SqlResult& r) {
                    Ids got;
                    for (const QVariantMap& row : r.rows) {
                        if (row.value(QStringLiteral("name")).toString() == QLatin1String("group"))
                            got.groupId = row.value(QStringLiteral("value")).toLongLong();
                        else
                            got.firstItemId = int(row.value(QStringLiteral("value")).toLongLong() + std::max(count, 1) - 1);
                    }
                    // The block runs from value + count - 1 down to value.
                    *ids = got;
                });
        },
        [ids, done] { done(*ids); },
        [done](const SqlError& e) {
            LogManager::log(QStringLiteral("UploadStore: no upload ids could be given: ") + LogManager::shorten(e.text));
            done(std::nullopt);
        });
}

void UploadStore::saveUploadGroup(const UploadGroup& group, Done done)
{
    if (!usableIds(group.items)) {
        done(false, QStringLiteral("a stored upload needs an id"));
        return;
    }
    SqlConnection& conn = DBConnection::conn();
    conn.transaction(
        this,
        [group, &conn] {
            insertGroup(conn, group, false);
            insertItems(conn, group.groupId, group.items);
        },
        [done] { done(true, QString()); }, [done](const SqlError& e) { done(false, e.text); });
}

void UploadStore::addToGroup(const UploadGroup& group, Done done)
{
    if (!usableIds(group.items)) {
        done(false, QStringLiteral("a stored upload needs an id"));
        return;
    }
    SqlConnection& conn = DBConnection::conn();
    conn.transaction(
        this,
        [group, &conn] {
            // Its last file may have been registered since the job started: the group is
            // written again, or its new files would belong to no group.
            insertGroup(conn, group, true);
            insertItems(conn, group.groupId, group.items);
        },
        [done] { done(true, QString()); }, [done](const SqlError& e) { done(false, e.text); });
}

void UploadStore::getUploadGroups(Groups done) { readGroups(this, QString(), {}, std::move(done)); }

void UploadStore::getTeacherGroups(int teacherId, Groups done)
{
    DBConnection::conn().execute(
        SqlStatement(QStringLiteral("UPDATE upload_group SET teacher_id = @t WHERE teacher_id IS NULL"),
                     {{QStringLiteral("t"), teacherId}}),
        this,
        [](const SqlResult& r) {
            if (r.rowsAffected > 0)
                LogManager::log(QStringLiteral("UploadStore: %1 stored upload group(s) of an earlier version taken by the "
                                               "signed-in teacher")
                                    .arg(r.rowsAffected));
        },
        [](const SqlError& e) { LogManager::log(QStringLiteral("UploadStore: ") + LogManager::shorten(e.text)); });
    readGroups(this, QStringLiteral(" WHERE g.teacher_id = @t"), {{QStringLiteral("t"), teacherId}}, std::move(done));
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

void UploadStore::setRegistering(int mediaId, const QString& name, Done done)
{
    SqlConnection& conn = DBConnection::conn();
    conn.transaction(
        this,
        [mediaId, name, &conn] {
            conn.execute(SqlStatement(
                QStringLiteral("UPDATE uploads SET registering = @n WHERE id = @i"),
                {{QStringLiteral("n"), name.isEmpty() ? QVariant() : QVariant(name)}, {QStringLiteral("i"), mediaId}}));
        },
        [done] { done(true, QString()); }, [done](const SqlError& e) { done(false, e.text); });
}

void UploadStore::registeringName(int mediaId, std::function<void(bool, const QString&)> done)
{
    DBConnection::conn().execute(
        SqlStatement(QStringLiteral("SELECT registering FROM uploads WHERE id = @i"), {{QStringLiteral("i"), mediaId}}), this,
        [done](const SqlResult& r) {
            done(true, r.rows.isEmpty() ? QString() : r.rows.first().value(QStringLiteral("registering")).toString());
        },
        [done](const SqlError& e) {
            LogManager::log(QStringLiteral("UploadStore: a stored upload could not be read: ") + LogManager::shorten(e.text));
            done(false, QString());
        });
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
    conn.execute(
        SqlStatement(QStringLiteral("INSERT OR REPLACE INTO upload_job (job_key, teacher_id, mode, state, body) "
                                    "VALUES (@k, @t, @m, @s, @b)"),
                     {{QStringLiteral("k"), job.key},
                      {QStringLiteral("t"), job.teacherId},
                      {QStringLiteral("m"), job.mode},
                      {QStringLiteral("s"), job.state},
                      {QStringLiteral("b"), QString::fromUtf8(QJsonDocument(job.body).toJson(QJsonDocument::Compact))}}));
    if (job.replaces != 0 && job.replaces != job.key)
        conn.execute(SqlStatement(QStringLiteral("DELETE FROM upload_job WHERE job_key = @r AND state = @u"),
                                  {{QStringLiteral("r"), job.replaces}, {QStringLiteral("u"), int(StoredJob::UNSENT)}}));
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
            conn.execute(
                SqlStatement(QStringLiteral("DELETE FROM upload_job WHERE teacher_id = @t"), {{QStringLiteral("t"), teacherId}}));
        },
        [done] { done(true, QString()); }, [done](const SqlError& e) { done(false, e.text); });
}
