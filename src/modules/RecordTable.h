#pragma once

#include "core/database/DbManagerBase.h"
#include "modules/ModuleTraits.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>

// How a column keeps its text in the cache.
enum class Apostrophes {
    AsIs,
    Doubled,  // each apostrophe doubled when written, one again when read
};

// Where a column takes part (flags).
struct ColumnUse {
    static constexpr int ListRow = 1;   // written by a list's rows (a whole-row replace)
    static constexpr int PageRead = 2;  // read back for the list
    static constexpr int Row = 4;       // written by an item's details
    static constexpr int All = ListRow | PageRead | Row;
};

// One column of a module's table and the record field it holds.
template <class T>
struct RecordColumn {
    QString name;
    std::function<QVariant(const T&)> value;
    Apostrophes apostrophes = Apostrophes::AsIs;
    int use = ColumnUse::All;

    static RecordColumn number(QString name, int T::*field, int use = ColumnUse::All)
    {
        return {std::move(name), [field](const T& r) { return QVariant(r.*field); }, Apostrophes::AsIs, use};
    }
    static RecordColumn text(QString name, QString T::*field, Apostrophes a = Apostrophes::AsIs, int use = ColumnUse::All)
    {
        return {std::move(name), [field](const T& r) { return QVariant(r.*field); }, a, use};
    }
    // A text whose null ("unset") is kept apart from an empty one: an invalid value, stored as NULL.
    static RecordColumn optionalText(QString name, QString T::*field, Apostrophes a = Apostrophes::AsIs)
    {
        return {std::move(name), [field](const T& r) { return (r.*field).isNull() ? QVariant() : QVariant(r.*field); }, a,
                ColumnUse::All};
    }
    // A value made from the record (e.g. a field of a field).
    static RecordColumn made(QString name, std::function<QVariant(const T&)> value, int use = ColumnUse::All)
    {
        return {std::move(name), std::move(value), Apostrophes::AsIs, use};
    }

    QVariant stored(const T& record) const
    {
        QVariant v = value(record);
        if (apostrophes == Apostrophes::Doubled && v.typeId() == QMetaType::QString)
            return DbManagerBase::addSlashes(v.toString());
        return v;
    }
};

// A table that says which classes an item was loaded for (news_class): one row per item and
// class, with the item's state in that class.
template <class T>
struct LinkTable {
    QString table;
    QString itemColumn;
    QString classColumn;
    QList<RecordColumn<T>> columns;  // the item's state in the class, read with the item
    QStringList detailsReads;        // further columns read with an item's details
};

// A module's cache table, declared: the table, its columns and their fields, an optional class
// link table, how a list prunes it and how a row becomes a record. Every write is issued on the
// cache connection inside the caller's transaction; every value is bound (id lists are made
// only of whole numbers). Reads answer their callback once, while `context` lives.
template <class T>
struct RecordTable {
    QString table;
    QString idColumn = QStringLiteral("id");
    // Whether the table has a key on idColumn. Without one, a write first deletes the stored
    // rows of the ids it writes, so that each id keeps one row (INSERT OR REPLACE needs the key).
    bool keyed = true;
    QString classColumn;  // the table's own class column; empty: none
    // The rows belong to the items of another table (a thread's messages): the column naming
    // their item, written from the owner each row is given with (it is not a field of T), and
    // the key by which they are read (readOwned) and pruned with their item (that table's
    // `dependents`, ownedBy()).
    QString ownerColumn;
    QList<RecordColumn<T>> columns;
    std::optional<LinkTable<T>> link;

    // The page read's unread flag: none, the class's inbox row, or the item's first inbox row
    // of any class (with its last_openned).
    enum class Unread { None, ClassRow, FirstRow } unread = Unread::None;
    QString inboxType;
    QString orderBy;  // of the page read and the owned read, e.g. "last_updated DESC"
    // An item's details write only their own columns: an existing row keeps the others (a
    // list row's thumbnail or dates), instead of the row being replaced whole.
    bool rowUpserts = false;

    // Tables whose rows belong to an item (table, column naming the item): a pruned item's go too.
    QList<QPair<QString, QString>> dependents;
    // ByIdText: the column naming the item's stored file, and what lets it go.
    QString fileColumn;
    std::function<void(const QString&)> releaseFile;

    // A row as read (the doubled columns already restored).
    std::function<T(const QVariantMap&)> fromRow;
    QString logName;
    // The log prefix of a failed list read; empty: logName.
    QString listReadLogName;

    // A record with the id of the item it belongs to (ownerColumn).
    struct Owned {
        qint64 owner = 0;
        T record;
    };

    // This table as another table's dependent: its rows go with their pruned item.
    QPair<QString, QString> ownedBy() const { return {table, ownerColumn}; }

    // --- Writes ---

    // The list's rows, each replacing its row whole, then their link rows of the class.
    // `make` runs on the database worker (the list is parsed there), so it owns what it reads.
    void saveList(std::function<QList<T>()> make, int classId) const;
    // Every details column of an item (rowUpserts: into its existing row), then its link row
    // of the class.
    void saveRow(const T& record, int classId) const;
    // The named columns of the item's existing row (no row is inserted), `extra` (column ->
    // value) taking the place of the declared values.
    void updateRow(const T& record, const QStringList& names, const QVariantMap& extra = {}) const;
    // Records of the owner table's items, each written with its owner in ownerColumn (the list
    // row's columns, each row replacing the row of its id). `make` runs on the database worker.
    void saveOwned(std::function<QList<Owned>()> make) const;
    // The rows of these ids.
    void deleteRows(const QList<qint64>& ids) const;
    // Deletes what a list with these ids leaves out, as `policy` says; no ids: the whole scope.
    // ByIdText lets the deleted rows' stored files go through `later` (the caller runs it once
    // the deletion is committed; none given: at once). `context` bounds the read of their names.
    using Later = std::function<void(std::function<void()>)>;
    void pruneRows(PrunePolicy policy, const QList<qint64>& ids, int classId, QObject* context, Later later = {}) const;

    // --- Reads ---

    // The listed items (of the class, when scoped), ordered: nothing when the read failed.
    void readPage(int classId, const QList<qint64>& ids, QObject* context,
                  std::function<void(std::optional<QList<T>>)> done) const
    {
        read(classId, &ids, context, std::move(done));
    }
    // Every item of the scope (the class's, when scoped), ordered: a list the module holds
    // whole, which an update changes only in part.
    void readAll(int classId, QObject* context, std::function<void(std::optional<QList<T>>)> done) const
    {
        read(classId, nullptr, context, std::move(done));
    }
    // An item's whole row with its link row of the class: nothing when none or the read failed.
    void readRow(int itemId, int classId, QObject* context, std::function<void(std::optional<T>)> done) const;
    // The rows of one owner (ownerColumn), ordered: nothing when the read failed.
    void readOwned(qint64 owner, QObject* context, std::function<void(std::optional<QList<T>>)> done) const;

    // The columns a use takes, in declared order.
    QStringList names(int use) const;
    // A record's values of those columns, in the same order, in their stored form.
    QVariantList row(const T& record, int use) const
    {
        QVariantList out;
        for (const RecordColumn<T>& c : columns)
            if (c.use & use)
                out << c.stored(record);
        return out;
    }
    // The same values by column name (a row bound by name, or kept in a job's file).
    QVariantMap values(const T& record, int use = ColumnUse::All) const
    {
        QVariantMap out;
        for (const RecordColumn<T>& c : columns)
            if (c.use & use)
                out.insert(c.name, c.stored(record));
        return out;
    }

private:
    T parsed(QVariantMap row) const;
    // ids null: every row of the scope.
    void read(int classId, const QList<qint64>* ids, QObject* context, std::function<void(std::optional<QList<T>>)> done) const;
    // The statement's rows made records on the database worker; `log` names a failure.
    void readList(SqlStatement s, const QString& log, QObject* context, std::function<void(std::optional<QList<T>>)> done) const;
    QList<RecordColumn<T>> columnsOf(int use) const;
    // A write of whole rows of these columns; a table without a key deletes the stored rows of
    // the written ids first.
    SqlListWrite rowsWrite(const QStringList& cols, std::function<SqlRows()> makeRows) const;
    void saveLinks(std::function<QList<QVariantList>()> rows) const;
    QVariantList linkRow(const T& r, int classId) const;
};

namespace recordtable {
SqlConnection& conn();
QString marks(qsizetype n);
void logFailure(const QString& logName, const SqlError& e);
}  // namespace recordtable

template <class T>
QStringList RecordTable<T>::names(int use) const
{
    QStringList out;
    for (const RecordColumn<T>& c : columns)
        if (c.use & use)
            out << c.name;
    return out;
}

template <class T>
T RecordTable<T>::parsed(QVariantMap row) const
{
    for (const RecordColumn<T>& c : columns)
        if (c.apostrophes == Apostrophes::Doubled && row.contains(c.name) && !row.value(c.name).isNull())  // NULL stays NULL
            row.insert(c.name, DbManagerBase::stripSlashes(row.value(c.name).toString()));
    return fromRow(row);
}

template <class T>
QVariantList RecordTable<T>::linkRow(const T& r, int classId) const
{
    QVariantList row{r.id, classId};
    for (const RecordColumn<T>& c : link->columns)
        row << c.stored(r);
    return row;
}

template <class T>
void RecordTable<T>::saveLinks(std::function<QList<QVariantList>()> rows) const
{
    if (!link)
        return;
    // The rows are made once, by the first job; the second, after it on the same worker,
    // reads them.
    auto made = std::make_shared<QList<QVariantList>>();
    QStringList sets;
    QStringList cols{link->itemColumn, link->classColumn};
    for (qsizetype i = 0; i < link->columns.size(); ++i) {
        sets << QStringLiteral("%1 = ?%2").arg(link->columns.at(i).name).arg(i + 3);
        cols << link->columns.at(i).name;
    }
    const QString key = QStringLiteral("%1 = ?1 AND %2 = ?2").arg(link->itemColumn, link->classColumn);
    if (!sets.isEmpty()) {
        SqlListWrite update;
        update.insert = QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(link->table, sets.join(QStringLiteral(", ")), key);
        update.makeRows = [rows, made] {
            *made = rows();
            return SqlRows{*made, std::nullopt};
        };
        recordtable::conn().writeList(std::move(update));
    }
    SqlListWrite insert;
    insert.insert = QStringLiteral("INSERT INTO %1 (%2) SELECT %3 WHERE NOT EXISTS (SELECT 1 FROM %1 WHERE %4)")
                        .arg(link->table, cols.join(QLatin1Char(',')), recordtable::marks(cols.size()), key);
    const bool first = sets.isEmpty();
    insert.makeRows = [rows, made, first] {
        if (first)
            *made = rows();
        return SqlRows{*made, std::nullopt};
    };
    recordtable::conn().writeList(std::move(insert));
}

template <class T>
SqlListWrite RecordTable<T>::rowsWrite(const QStringList& cols, std::function<SqlRows()> makeRows) const
{
    SqlListWrite write;
    write.insert = QStringLiteral("%1 INTO %2 (%3) VALUES (%4)")
                       .arg(keyed ? QStringLiteral("INSERT OR REPLACE") : QStringLiteral("INSERT"), table,
                            cols.join(QLatin1Char(',')), recordtable::marks(cols.size()));
    write.makeRows = std::move(makeRows);
    if (!keyed) {
        const qsizetype at = cols.indexOf(idColumn);
        const QString from = table;
        const QString id = idColumn;
        write.prune = [at, from, id](const QList<QVariantList>& rows) -> std::optional<SqlStatement> {
            QList<qint64> ids;
            for (const QVariantList& r : rows)
                if (const auto v = DbManagerBase::toId(r.value(at)))
                    ids << *v;
            if (ids.isEmpty())
                return std::nullopt;
            return SqlStatement(QStringLiteral("DELETE FROM %1 WHERE %2 IN (%3)").arg(from, id, DbManagerBase::joinIds(ids)));
        };
    }
    return write;
}

template <class T>
QList<RecordColumn<T>> RecordTable<T>::columnsOf(int use) const
{
    QList<RecordColumn<T>> out;
    for (const RecordColumn<T>& c : columns)
        if (c.use & use)
            out << c;
    return out;
}

template <class T>
void RecordTable<T>::saveList(std::function<QList<T>()> make, int classId) const
{
    const QList<RecordColumn<T>> listed = columnsOf(ColumnUse::ListRow);
    auto records = std::make_shared<QList<T>>();  // made by the first job, read by the link jobs
    recordtable::conn().writeList(rowsWrite(names(ColumnUse::ListRow), [make, records, listed] {
        *records = make();
        SqlRows rows;
        rows.values.reserve(records->size());
        for (const T& r : std::as_const(*records)) {
            QVariantList row;
            row.reserve(listed.size());
            for (const RecordColumn<T>& c : listed)
                row << c.stored(r);
            rows.values << row;
        }
        return rows;
    }));
    if (link)
        saveLinks([this, records, classId] {
            QList<QVariantList> rows;
            rows.reserve(records->size());
            for (const T& r : std::as_const(*records))
                rows << linkRow(r, classId);
            return rows;
        });
}

template <class T>
void RecordTable<T>::saveRow(const T& record, int classId) const
{
    const QVariantList row = this->row(record, ColumnUse::Row);
    const QStringList cols = names(ColumnUse::Row);
    SqlListWrite write = rowsWrite(cols, [row] { return SqlRows{{row}, std::nullopt}; });
    if (rowUpserts) {
        QStringList sets;
        for (const QString& c : cols)
            if (c != idColumn)
                sets << QStringLiteral("%1 = excluded.%1").arg(c);
        write.insert =
            QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) ON CONFLICT(%4) DO ")
                .arg(table, cols.join(QLatin1Char(',')), recordtable::marks(row.size()), idColumn) +
            (sets.isEmpty() ? QStringLiteral("NOTHING") : QStringLiteral("UPDATE SET ") + sets.join(QStringLiteral(", ")));
    }
    recordtable::conn().writeList(std::move(write));
    if (link) {
        const QVariantList l = linkRow(record, classId);
        saveLinks([l] { return QList<QVariantList>{l}; });
    }
}

template <class T>
void RecordTable<T>::updateRow(const T& record, const QStringList& wanted, const QVariantMap& extra) const
{
    QStringList sets;
    SqlStatement s;
    for (const RecordColumn<T>& c : columns)
        if (wanted.contains(c.name)) {
            sets << QStringLiteral("%1 = @%1").arg(c.name);
            s.bind(c.name, c.stored(record));
        }
    for (auto it = extra.constBegin(); it != extra.constEnd(); ++it) {
        if (!DbManagerBase::isIdentifier(it.key()))
            continue;
        if (!s.params.contains(it.key()))
            sets << QStringLiteral("%1 = @%1").arg(it.key());
        s.bind(it.key(), it.value());
    }
    if (sets.isEmpty())
        return;
    s.bind(QStringLiteral("rowId"), record.id);
    s.text = QStringLiteral("UPDATE %1 SET %2 WHERE %3 = @rowId").arg(table, sets.join(QStringLiteral(", ")), idColumn);
    recordtable::conn().execute(s);
}

template <class T>
void RecordTable<T>::saveOwned(std::function<QList<Owned>()> make) const
{
    const QList<RecordColumn<T>> listed = columnsOf(ColumnUse::ListRow);
    recordtable::conn().writeList(rowsWrite(names(ColumnUse::ListRow) << ownerColumn, [make, listed] {
        const QList<Owned> owned = make();
        SqlRows rows;
        rows.values.reserve(owned.size());
        for (const Owned& o : owned) {
            QVariantList row;
            row.reserve(listed.size() + 1);
            for (const RecordColumn<T>& c : listed)
                row << c.stored(o.record);
            row << o.owner;
            rows.values << row;
        }
        return rows;
    }));
}

template <class T>
void RecordTable<T>::deleteRows(const QList<qint64>& ids) const
{
    if (ids.isEmpty())
        return;
    recordtable::conn().execute(
        SqlStatement(QStringLiteral("DELETE FROM %1 WHERE %2 IN (%3)").arg(table, idColumn, DbManagerBase::joinIds(ids))));
}

template <class T>
void RecordTable<T>::pruneRows(PrunePolicy policy, const QList<qint64>& ids, int classId, QObject* context, Later later) const
{
    if (policy == PrunePolicy::None)
        return;
    SqlConnection& c = recordtable::conn();
    const QString notListed =
        ids.isEmpty() ? QString() : QStringLiteral("%1 NOT IN (%2)").arg(idColumn, DbManagerBase::joinIds(ids));
    QVariantMap values;
    QStringList where;
    if (!notListed.isEmpty())
        where << notListed;
    if (policy == PrunePolicy::ClassScoped) {
        values.insert(QStringLiteral("class"), classId);
        if (link) {
            // The class's link rows go; an item goes once no class links it.
            QString linkWhere = QStringLiteral("%1 = @class").arg(link->classColumn);
            if (!ids.isEmpty())
                linkWhere += QStringLiteral(" AND %1 NOT IN (%2)").arg(link->itemColumn, DbManagerBase::joinIds(ids));
            c.execute(SqlStatement(QStringLiteral("DELETE FROM %1 WHERE %2").arg(link->table, linkWhere), values));
            values.clear();
            where = {QStringLiteral("%1 NOT IN (SELECT %2 FROM %3)").arg(idColumn, link->itemColumn, link->table)};
        } else {
            where << QStringLiteral("%1 = @class").arg(classColumn);
        }
    }
    const QString scope = where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    for (const auto& [dependent, column] : dependents)
        c.execute(SqlStatement(
            QStringLiteral("DELETE FROM %1 WHERE %2 IN (SELECT %3 FROM %4%5)").arg(dependent, column, idColumn, table, scope),
            values));
    if (policy == PrunePolicy::ByIdText && !fileColumn.isEmpty() && releaseFile) {
        const auto release = releaseFile;
        const QString col = fileColumn;
        const QString log = logName;
        c.execute(
            SqlStatement(QStringLiteral("SELECT %1 FROM %2%3").arg(fileColumn, table, scope), values), context,
            [release, col, later](const SqlResult& r) {
                QStringList files;
                for (const QVariantMap& row : r.rows)
                    if (const QString file = row.value(col).toString(); !file.isEmpty())
                        files << file;
                const auto releaseAll = [release, files] {
                    for (const QString& file : files)
                        release(file);
                };
                if (later)
                    later(releaseAll);
                else
                    releaseAll();
            },
            [log](const SqlError& e) { recordtable::logFailure(log, e); });
    }
    c.execute(SqlStatement(QStringLiteral("DELETE FROM %1%2").arg(table, scope), values));
}

template <class T>
void RecordTable<T>::read(int classId, const QList<qint64>* ids, QObject* context,
                          std::function<void(std::optional<QList<T>>)> done) const
{
    QStringList select;
    for (const QString& n : names(ColumnUse::PageRead))
        select << QStringLiteral("t.") + n;
    QString from = table + QStringLiteral(" t");
    SqlStatement s;
    bool byClass = false;
    if (link) {
        for (const RecordColumn<T>& c : link->columns)
            select << QStringLiteral("l.") + c.name;
        from += QStringLiteral(" INNER JOIN %1 l ON l.%2 = t.%3 AND l.%4 = @class")
                    .arg(link->table, link->itemColumn, idColumn, link->classColumn);
        byClass = true;
    }
    QStringList where;
    if (ids)
        where << QStringLiteral("t.%1 IN (%2)").arg(idColumn, DbManagerBase::joinIds(*ids));
    if (!link && !classColumn.isEmpty()) {
        where << QStringLiteral("t.%1 = @class").arg(classColumn);
        byClass = true;
    }
    QString group;
    if (unread == Unread::ClassRow) {
        select << QStringLiteral("i.is_new");
        from += QStringLiteral(" LEFT JOIN inbox i ON i.src = @src AND i.src_id = t.%1 AND i.class_id = @class").arg(idColumn);
        group = QStringLiteral(" GROUP BY t.") + idColumn;
        byClass = true;
    } else if (unread == Unread::FirstRow) {
        const QString first = QStringLiteral(
            "(SELECT i.%1 FROM inbox i WHERE i.src = @src AND i.src_id = t.%2 ORDER BY "
            "i.rowid LIMIT 1) AS %1");
        select << first.arg(QStringLiteral("last_openned"), idColumn) << first.arg(QStringLiteral("is_new"), idColumn);
    }
    if (unread != Unread::None)
        s.bind(QStringLiteral("src"), inboxType);
    if (byClass)
        s.bind(QStringLiteral("class"), classId);
    s.text = QStringLiteral("SELECT %1 FROM %2%3%4")
                 .arg(select.join(QStringLiteral(", ")), from,
                      where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND ")), group);
    if (!orderBy.isEmpty())
        s.text += QStringLiteral(" ORDER BY t.") + orderBy;
    readList(std::move(s), listReadLogName.isEmpty() ? logName : listReadLogName, context, std::move(done));
}

template <class T>
void RecordTable<T>::readOwned(qint64 owner, QObject* context, std::function<void(std::optional<QList<T>>)> done) const
{
    SqlStatement s;
    s.text = QStringLiteral("SELECT t.* FROM %1 t WHERE t.%2 = @owner").arg(table, ownerColumn);
    if (!orderBy.isEmpty())
        s.text += QStringLiteral(" ORDER BY t.") + orderBy;
    s.bind(QStringLiteral("owner"), owner);
    readList(std::move(s), logName, context, std::move(done));
}

template <class T>
void RecordTable<T>::readList(SqlStatement s, const QString& log, QObject* context,
                              std::function<void(std::optional<QList<T>>)> done) const
{
    // The records are made on the database worker: the table is a declaration that lives as
    // long as the program, and its row parse reads nothing else.
    s.shape = [this](const QList<QVariantMap>& rows) -> std::any {
        QList<T> list;
        list.reserve(rows.size());
        for (const QVariantMap& row : rows)
            list << parsed(row);
        return list;
    };
    recordtable::conn().execute(
        s, context,
        [done](const SqlResult& r) {
            const auto* list = std::any_cast<QList<T>>(&r.made);
            done(list ? *list : QList<T>());
        },
        [log, done](const SqlError& e) {
            recordtable::logFailure(log, e);
            done(std::nullopt);
        });
}

template <class T>
void RecordTable<T>::readRow(int itemId, int classId, QObject* context, std::function<void(std::optional<T>)> done) const
{
    SqlStatement s;
    QStringList select{QStringLiteral("t.*")};
    QString from = table + QStringLiteral(" t");
    if (link) {
        for (const RecordColumn<T>& c : link->columns)
            select << QStringLiteral("l.") + c.name;
        for (const QString& n : link->detailsReads)
            select << QStringLiteral("l.") + n;
        from += QStringLiteral(" LEFT JOIN %1 l ON l.%2 = t.%3 AND l.%4 = @class")
                    .arg(link->table, link->itemColumn, idColumn, link->classColumn);
        s.bind(QStringLiteral("class"), classId);
    }
    s.bind(QStringLiteral("id"), itemId);
    s.text = QStringLiteral("SELECT %1 FROM %2 WHERE t.%3 = @id LIMIT 1").arg(select.join(QStringLiteral(", ")), from, idColumn);
    const QString log = logName;
    recordtable::conn().execute(
        s, context, [this, done](const SqlResult& r) { done(r.hasRows() ? std::optional<T>(parsed(r.first())) : std::nullopt); },
        [log, done](const SqlError& e) {
            recordtable::logFailure(log, e);
            done(std::nullopt);
        });
}
