/*
 * Keeps gallery items in the media table and builds the SQL for writing, reading and purging them.
 * The column list, the insert text and the row values depend on one another: insertText takes its
 * names and places from columns, and row must supply its values in that same order. A save first
 * issues a read of the stored rotations and then the write, and relies on the connection running
 * them in that order. Id lists travel as JSON text in a single bound value, and results come back
 * through callbacks.
 */
#include "gallery/GalleryDBManager.h"

#include "core/database/DBConnection.h"
#include "core/database/DbManagerBase.h"
#include "core/database/SqlConnection.h"
#include "core/files/FileManager.h"
#include "core/util/LogManager.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QHash>

namespace {
// Numbered places for the bound values: 3 gives "?1,?2,?3", so the first value of a row belongs to
// the first column.
QString marks(qsizetype n)
{
    QStringList m;
    for (qsizetype i = 1; i <= n; ++i)
        m << QStringLiteral("?%1").arg(i);
    return m.join(QLatin1Char(','));
}

QString insertText()
{
    const QStringList& cols = GalleryDBManager::columns();
    QStringList sets;
    for (const QString& c : cols) {
        // The id is the conflict key, so an existing row already has it.
        if (c == QLatin1String("id"))
            continue;
        // An item without an approval binds NULL here, and COALESCE then falls back to the stored
        // value: NULL over a stored 1 stays 1, while 0 over 1 becomes 0.
        if (c == QLatin1String("approve"))
            sets << QStringLiteral("approve = COALESCE(excluded.approve, media.approve)");
        else
            sets << QStringLiteral("%1 = excluded.%1").arg(c);
    }
    return QStringLiteral("INSERT INTO media (%1) VALUES (%2) ON CONFLICT(id) DO UPDATE SET %3")
        .arg(cols.join(QLatin1Char(',')), marks(cols.size()), sets.join(QStringLiteral(", ")));
}

// Reads the stored rotations of the items before their rows are written; a changed one lets
// the item's cached copies go (the next display loads them again).
void rotationCheck(const QList<Media>& items, QObject* context, GalleryDBManager::Later later)
{
    QList<qint64> ids;
    // When an id occurs twice in the list, the later item is the one compared.
    QHash<int, Media> byId;
    for (const Media& m : items) {
        ids << m.id;
        byId.insert(m.id, m);
    }
    if (ids.isEmpty())
        return;
    // The result callback holds its own copies of the items and of later, so it does not depend on
    // the caller's list still being there.
    DBConnection::conn().execute(
        SqlStatement(QStringLiteral("SELECT id, rotation FROM media WHERE id IN (SELECT value FROM json_each(@ids))"),
                     {{QStringLiteral("ids"), GalleryDBManager::idsJson(ids)}}),
        context,
        [byId, later](const SqlResult& r) {
            QList<Media> changed;
            for (const QVariantMap& row : r.rows) {
                const QVariant stored = row.value(QStringLiteral("rotation"));
                const auto it = byId.constFind(row.value(QStringLiteral("id")).toInt());
                // A stored NULL is no known rotation and does not count as a change. Stored 90
                // against 90 is passed over; stored 0 against 90 marks the item as changed.
                if (it == byId.constEnd() || stored.isNull() || stored.toInt() == it->rotation)
                    continue;
                changed << *it;
            }
            if (changed.isEmpty())
                return;
            // Captures the items by value, because later may keep this and run it after the
            // callback has ended.
            const auto release = [changed] {
                for (const Media& m : changed)
                    FileManager::deleteLocalAttachmentResource(m.thumbnailUrl, m.url, m.fileType);
            };
            if (later)
                later(release);
            else
                release();
        },
        [](const SqlError& e) { LogManager::log(QStringLiteral("GalleryDBManager: ") + LogManager::shorten(e.text)); });
}

void write(const QList<Media>& items, int classId, const QString& monthText)
{
    SqlListWrite w;
    w.insert = insertText();
    QList<QVariantList> rows;
    rows.reserve(items.size());
    // The rows are built in full now, and makeRows keeps a copy of them, so the write needs
    // nothing from the caller afterwards.
    for (const Media& m : items)
        rows << GalleryDBManager::row(m, classId, monthText);
    w.makeRows = [rows] { return SqlRows{rows, std::nullopt}; };
    DBConnection::conn().writeList(std::move(w));
}
}  // namespace

const RecordTable<Media>& GalleryDBManager::table()
{
    // Built once, on the first call; later calls share the same declaration.
    static const RecordTable<Media> t = [] {
        RecordTable<Media> d;
        d.table = QStringLiteral("media");
        d.classColumn = QStringLiteral("class_id");
        d.fromRow = &Media::fromRow;
        d.logName = QStringLiteral("GalleryDBManager");
        return d;
    }();
    return t;
}

const QStringList& GalleryDBManager::columns()
{
    // A column added, moved or dropped here needs the same change in row, or values land in the
    // wrong columns. Names other than id and approve are simply overwritten on conflict.
    static const QStringList c{"id",           "teacherId",    "teacherName", "class_id",    "child_id", "thumbnail_path",
                               "file_path",    "file_type",    "title",       "description", "shared",   "student_tags",
                               "created_date", "last_updated", "monthYear",   "rotation",    "approve",  "liked",
                               "likes",        "shares",       "can_rotate",  "category_id"};
    return c;
}

QString GalleryDBManager::idsJson(const QList<qint64>& ids)
{
    QJsonArray a;
    for (qint64 id : ids)
        a.append(id);
    return QString::fromUtf8(QJsonDocument(a).toJson(QJsonDocument::Compact));
}

QVariantList GalleryDBManager::row(const Media& item, int classId, const QString& monthText)
{
    const auto t = [](const QString& s) { return QVariant(DbManagerBase::addSlashes(s)); };
    // One value for each name in columns, position by position. The typed but empty QVariant for a
    // missing approval is what binds as NULL and lets the insert keep the stored value.
    return {item.id,
            item.teacherId,
            t(item.teacherName),
            classId,
            0,
            t(item.thumbnailUrl),
            t(item.url),
            t(item.fileType),
            t(item.title),
            t(item.description),
            item.shared() ? 1 : 0,
            QString::fromUtf8(QJsonDocument(item.studentTags()).toJson(QJsonDocument::Compact)),
            t(item.createdDate),
            t(item.lastUpdated),
            monthText,
            item.rotation,
            item.hasApprove ? QVariant(item.approve) : QVariant(QMetaType::fromType<int>()),
            item.liked,
            item.likes,
            item.shares,
            item.canRotate ? 1 : 0,
            item.categoryId};
}

void GalleryDBManager::purgeClass(int classId, const QList<qint64>& keep)
{
    // An empty keep list becomes "[]", which json_each turns into no rows, so NOT IN holds for
    // every row of the class.
    DBConnection::conn().execute(
        SqlStatement(QStringLiteral("DELETE FROM media WHERE class_id = @c AND id NOT IN (SELECT value FROM json_each(@ids))"),
                     {{QStringLiteral("c"), classId}, {QStringLiteral("ids"), idsJson(keep)}}));
}

void GalleryDBManager::saveList(const QList<Media>& items, int classId, const QString& monthText, QObject* context, Later later)
{
    // The check must be issued before the write: afterwards the stored rotation would already
    // equal the item's and no change would be found.
    rotationCheck(items, context, later);
    write(items, classId, monthText);
}

void GalleryDBManager::saveMedia(const Media& item, int classId, const QString& monthText, QObject* context, Later later)
{
    saveList({item}, classId, monthText, context, std::move(later));
}

void GalleryDBManager::getList(int categoryId, const QList<qint64>& ids, QObject* context,
                               std::function<void(std::optional<QList<Media>>)> done)
{
    // Ids without a row in this category are just absent from the result, so the list can be
    // shorter than the ids asked for.
    DBConnection::conn().execute(
        SqlStatement(QStringLiteral("SELECT * FROM media WHERE category_id = @k AND id IN (SELECT value FROM json_each(@ids)) "
                                    "ORDER BY created_date DESC"),
                     {{QStringLiteral("k"), categoryId}, {QStringLiteral("ids"), idsJson(ids)}}),
        context,
        [done](const SqlResult& r) {
            QList<Media> list;
            list.reserve(r.rows.size());
            // Undoes the doubled apostrophes that row stored.
            for (const QVariantMap& row : r.rows)
                list << DbManagerBase::stripSlashesInClass(Media::fromRow(row));
            // An empty list means that nothing matched; a failed read gives nullopt instead, so
            // the caller can tell the two apart.
            done(list);
        },
        [done](const SqlError& e) {
            LogManager::log(QStringLiteral("GalleryDBManager.getList: ") + LogManager::shorten(e.text));
            done(std::nullopt);
        });
}

void GalleryDBManager::deleteMedia(int itemId)
{
    DBConnection::conn().execute(
        SqlStatement(QStringLiteral("DELETE FROM media WHERE id = @i"), {{QStringLiteral("i"), itemId}}));
}
