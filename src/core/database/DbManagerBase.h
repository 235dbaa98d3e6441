#pragma once

#include "core/database/SQLDataEvent.h"
#include "core/database/SqlConnection.h"
#include "framework/EventDispatcher.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QVariantList>

#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

// A record whose text fields follow the cache's stored-text convention (each apostrophe
// doubled) lists those fields, its base's first:
//     template <class F> void forEachText(F&& f) { ObjectBase::forEachText(f); f(title); f(content); }
template <class T>
concept TextFieldRecord = requires(T& t)
{
    t.forEachText([](QString&) {});
};

// A generic row (column name -> value) declares no text fields.
template <class T>
concept GenericRow = std::is_same_v<T, QVariantMap> || std::is_same_v<T, QVariantHash> || std::is_same_v<T, QJsonObject>;

// Base of every table manager. A manager turns model operations into statements and rows into
// records, and reports each read with one SQLDataEvent raised on itself; the model listens on
// the manager, calls the read, and in its handler removes its listener and takes `data`.
// Writes report nothing. Every value is bound; id lists come only from whole numbers.
//
// The list-reply pattern, inside the command's transaction:
//     saveList(conn(), "news", columns, [reply] { return rowsOf(reply); }, {{"class_id", classId}});
//                                                   // on the worker: parse, rows, prune, inserts
//     readList<News>(conn(), select, SQLDataEvent::GET_SUMMARY_COMPLETE, &News::fromRow, "NewsDBManager.getSummary");
//     ... and in the model: DbManagerBase::mergeById(items, fresh);
class DbManagerBase : public EventDispatcher {
    Q_OBJECT
public:
    explicit DbManagerBase(QObject* parent = nullptr);

    // Null stays null; every apostrophe doubled.
    static QString addSlashes(const QString& text);
    // Null stays null; scanning from the left, each pair of apostrophes and each curly single
    // quote (U+2018, U+2019) becomes one apostrophe.
    static QString stripSlashes(const QString& text);

    static const QString ADD;
    static const QString STRIP;

    // A copy of `record` with addSlashes applied to every text field it lists. The record the
    // caller holds keeps its text as typed or sent: the doubling belongs to the stored form.
    template <class T>
    static T addSlashesInClass(T record)
    {
        setSlashesInClass(record, ADD);
        return record;
    }
    // A copy with stripSlashes applied to every text field (parsing a cached row).
    template <class T>
    static T stripSlashesInClass(T record)
    {
        setSlashesInClass(record, STRIP);
        return record;
    }

    // The `id` of each item, in order; an id that is not a whole number from 1 to the largest
    // int (missing, 0, negative, too large, fractional, not digits) is left out, so it can
    // never reach SQL text.
    // Items: records with a member `id` (or pointers to them), QVariantMap, QJsonObject,
    // QVariant holding a map; containers: QList, QVector, QJsonArray, QVariantList.
    template <class Container>
    static QList<qint64> filterIDs(const Container& items)
    {
        QList<qint64> ids;
        for (const auto& item : items)
            if (const auto id = toId(idValue(item)))
                ids.append(*id);
        return ids;
    }
    // An id: a whole number from 1 to the largest int, as a number or a text of digits.
    static std::optional<qint64> toId(const QVariant& value);
    // "1,2,3": the value list of an IN or NOT IN test.
    static QString joinIds(const QList<qint64>& ids);

    // Merges records read back into the model's list: a record whose key is already there
    // replaces it in place, others are appended in read order.
    template <class T, class KeyFn>
    static void mergeById(QList<T>& current, const QList<T>& fresh, KeyFn key)
    {
        using K = std::decay_t<decltype(key(std::declval<const T&>()))>;
        QHash<K, qsizetype> index;
        if (current.isEmpty()) {
            // Nothing held (a list opened): the records read back are the list, shared rather
            // than copied one by one, unless they name a key twice.
            index.reserve(fresh.size());
            for (const T& r : fresh)
                index.insert(key(r), 0);
            if (index.size() == fresh.size()) {
                current = fresh;
                return;
            }
            index.clear();
        }
        for (qsizetype i = 0; i < current.size(); ++i)
            index.insert(key(current.at(i)), i);
        for (const T& r : fresh) {
            const K k = key(r);
            auto it = index.constFind(k);
            if (it != index.constEnd()) {
                current[*it] = r;
            } else {
                index.insert(k, current.size());
                current.append(r);
            }
        }
    }
    template <class T>
    static void mergeById(QList<T>& current, const QList<T>& fresh)
    {
        mergeById(current, fresh, [](const T& r) { return r.id; });
    }

    // What a read does when its statement fails. Every read answers: a caller waits for its
    // event, so the default raises null; LogOnly is for a read whose caller never waits.
    enum class OnError {
        RaiseNull,  // the failure is logged and the event is raised with null
        LogOnly     // the failure is logged and nothing is raised
    };

    // True for the column and table names that may be written into SQL text.
    static bool isIdentifier(const QString& name);

protected:
    static SqlConnection& conn();       // the cache database
    static SqlConnection& loginconn();  // the credential database

    void raise(const QString& type, const QVariant& data = {}) { dispatch(SQLDataEvent(type, data)); }

    // The operation behind addSlashesInClass/stripSlashesInClass, on the record itself.
    template <class T>
    static void setSlashesInClass(T& record, const QString& method)
    {
        static_assert(TextFieldRecord<T> || GenericRow<T>,
                      "a record must list its text fields with forEachText(f) (a generic row needs none)");
        if constexpr (TextFieldRecord<T>) {
            const bool add = method == ADD;
            record.forEachText([add](QString& text) { text = add ? addSlashes(text) : stripSlashes(text); });
        }
    }

    // --- Writes: issued and left to run; a failure is logged by the connection. ---

    // INSERT OR REPLACE of one row (column -> value; every value bound).
    static void insertOrReplace(SqlConnection& c, const QString& table, const QVariantMap& row);
    // Deletes the rows of `scope` (column -> value, all must match) whose `idColumn` is not
    // among `ids`. Empty `ids` deletes every row of the scope, as an empty list reply says.
    static void deleteRowsNotIn(SqlConnection& c, const QString& table, const QList<qint64>& ids, const QVariantMap& scope = {},
                                const QString& idColumn = QStringLiteral("id"));
    // A list reply: deletes the scope's rows whose ids are not in `rows`, then writes each row.
    // Issue it inside the command's transaction, before the read-back.
    static void saveList(SqlConnection& c, const QString& table, const QList<QVariantMap>& rows, const QVariantMap& scope = {},
                         const QString& idColumn = QStringLiteral("id"));
    // The same save as one job on the database worker, where `makeRows` runs: it turns the
    // reply (e.g. its bytes) into rows with a value for each of `columns`, in that order, or
    // fails for a reply of the wrong shape, which then deletes nothing and fails the
    // transaction. `idColumn` must be one of `columns`.
    static void saveList(SqlConnection& c, const QString& table, const QStringList& columns, std::function<SqlRows()> makeRows,
                         const QVariantMap& scope = {}, const QString& idColumn = QStringLiteral("id"));

    // --- Reads: each raises one SQLDataEvent on this manager. ---

    // The rows of `statement`; a failure logs "<logName>: <error>" and runs onFailed.
    void readRows(SqlConnection& c, const SqlStatement& statement, const QString& logName,
                  std::function<void(const QList<QVariantMap>&)> onRows, std::function<void()> onFailed = {});

    // Raises `type` with the list of parsed records, or with null when no row matched.
    template <class T>
    void readList(SqlConnection& c, const SqlStatement& statement, const QString& type,
                  std::function<T(const QVariantMap&)> parse, const QString& logName, OnError onError = OnError::RaiseNull)
    {
        readRows(
            c, statement, logName,
            [this, type, parse](const QList<QVariantMap>& rows) {
                if (rows.isEmpty()) {
                    raise(type);
                    return;
                }
                QList<T> list;
                list.reserve(rows.size());
                for (const QVariantMap& row : rows)
                    list.append(parse(row));
                raise(type, QVariant::fromValue(list));
            },
            nullOnError(type, onError));
    }

    // Raises `type` with the first row parsed, or with null when no row matched.
    template <class T>
    void readOne(SqlConnection& c, const SqlStatement& statement, const QString& type, std::function<T(const QVariantMap&)> parse,
                 const QString& logName, OnError onError = OnError::RaiseNull)
    {
        readRows(
            c, statement, logName,
            [this, type, parse](const QList<QVariantMap>& rows) {
                raise(type, rows.isEmpty() ? QVariant() : QVariant::fromValue(parse(rows.first())));
            },
            nullOnError(type, onError));
    }

    // Raises `type` with the integer in `column` of the first row, 0 when there is no row.
    void readCount(SqlConnection& c, const SqlStatement& statement, const QString& type, const QString& column,
                   const QString& logName, OnError onError = OnError::RaiseNull);

private:
    std::function<void()> nullOnError(const QString& type, OnError onError)
    {
        if (onError == OnError::LogOnly)
            return {};
        return [this, type] { raise(type); };
    }

    static QVariant idValue(const QVariantMap& m) { return m.value(QStringLiteral("id")); }
    static QVariant idValue(const QVariantHash& m) { return m.value(QStringLiteral("id")); }
    static QVariant idValue(const QJsonObject& o) { return o.value(QStringLiteral("id")).toVariant(); }
    static QVariant idValue(const QJsonValue& v) { return idValue(v.toObject()); }
    static QVariant idValue(const QVariant& v) { return v.toMap().value(QStringLiteral("id")); }
    template <class T>
    static QVariant idValue(const T& item)
    {
        if constexpr (std::is_convertible_v<const T&, QJsonValue>)
            return idValue(QJsonValue(item));
        else if constexpr (std::is_pointer_v<T>)
            return item ? QVariant::fromValue(item->id) : QVariant();
        else if constexpr (requires { item.get()->id; })
            return item ? QVariant::fromValue(item->id) : QVariant();
        else
            return QVariant::fromValue(item.id);
    }
};
