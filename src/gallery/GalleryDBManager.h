#pragma once

#include "gallery/Media.h"
#include "modules/RecordTable.h"

#include <QList>
#include <QObject>

#include <functional>
#include <optional>

// The gallery cache, table media: one row per item, last saved for a class. Every statement
// goes on the cache connection in issue order, inside the caller's transaction; every value
// is bound, and id lists are bound as one JSON text read through json_each (no limit on
// their length). Texts are stored with each apostrophe doubled and read back with one.
class GalleryDBManager {
public:
    // The table as the module base knows it (its class column, the row's record, the log's
    // name). Its writes and its read stay the statements below: a reply without `approve`
    // keeps the stored value, a changed rotation lets the cached files go, the month and the
    // class are not fields of the item, and id lists go through json_each, none of which the
    // declaration says.
    static const RecordTable<Media>& table();

    // What must wait for the commit (deleting device files cannot be rolled back).
    using Later = std::function<void(std::function<void()>)>;

    // Deletes the class's rows whose id `keep` does not name (an empty list: every row of the
    // class); rows of other classes stay.
    static void purgeClass(int classId, const QList<qint64>& keep);
    // The list's rows for the class: first the rotation check (a stored row whose rotation
    // differs from the item's loses its cached thumbnail and file, through `later`), then
    // each row written; an item without `approve` keeps the stored value.
    static void saveList(const QList<Media>& items, int classId, const QString& monthText, QObject* context, Later later = {});
    // One item's row (child 0), with the same rotation check.
    static void saveMedia(const Media& item, int classId, const QString& monthText, QObject* context, Later later = {});
    // The rows of these ids in the category, newest first; nothing when the read failed
    // (logged). The class is not part of the read.
    static void getList(int categoryId, const QList<qint64>& ids, QObject* context,
                        std::function<void(std::optional<QList<Media>>)> done);
    static void deleteMedia(int itemId);

    // The JSON text of an id list, for json_each.
    static QString idsJson(const QList<qint64>& ids);
    // The row values of an item in the insert's column order (stored form).
    static QVariantList row(const Media& item, int classId, const QString& monthText);
    static const QStringList& columns();
};
