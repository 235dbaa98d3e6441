#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <any>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>

class Command;

// One SQL statement: its text with named parameters ("@name"; ":name" and "$name" work too)
// and the value of every parameter. Values are never spliced into the text: a parameter
// without a value, or a value without a parameter, fails the statement.
struct SqlStatement {
    SqlStatement() = default;
    SqlStatement(QString sqlText, QVariantMap values = {}) : text(std::move(sqlText)), params(std::move(values)) {}

    // Binds `value` to the parameter `name` ("@name" or "name").
    SqlStatement& bind(const QString& name, const QVariant& value);

    QString text;
    QVariantMap params;  // keys with or without the leading "@"
    // What the rows are turned into, on the worker (records from a large read cost the UI
    // thread nothing): its result arrives as SqlResult::made, in place of the rows. It runs on
    // the worker thread, so it owns what it reads (captured by value, or declarations that
    // live as long as the program).
    std::function<std::any(const QList<QVariantMap>& rows)> shape;
};

// The outcome of one statement, as it arrives on the UI thread.
struct SqlResult {
    QList<QVariantMap> rows;  // column name -> value, in result order
    int rowsAffected = 0;
    QVariant lastInsertId;
    std::any made;  // the statement's shape of its rows (then `rows` is empty)

    bool hasRows() const { return !rows.isEmpty(); }
    // The first row, or an empty map.
    QVariantMap first() const { return rows.isEmpty() ? QVariantMap() : rows.first(); }
};

struct SqlError {
    QString text;       // the database's error text
    QString statement;  // the SQL text (bound values are never part of it)
    int code = 0;       // SQLite's primary result code, 0 when the failure is not SQLite's

    // The file itself cannot be read as a database: its contents are damaged or are no
    // database, or something other than a file stands at its path. A file that is merely
    // locked, read-only or on a full disk is not damaged.
    bool isDamagedFile() const;
    // The disk (or the database's page limit) is full: freeing space helps.
    bool isFullDisk() const;
    // What the teacher is told of a write that failed: the space text for a full disk, else
    // that the data cannot be written (a read-only folder or file, a refused write).
    QString writeFailureText() const;
};

// The rows of a list write, each with one value for every column in the insert's order; or
// why they could not be made (a reply of the wrong shape), in which case nothing is written.
struct SqlRows {
    QList<QVariantList> values;
    std::optional<QString> failure;
};

// A whole list written by one job on the worker, in issue order with the other statements:
// `makeRows` runs there (so a reply's parse and its rows cost the UI thread nothing), then the
// statement `prune` gives for those rows (if any), then `insert` once for each row, prepared
// once, the row's values bound to ?1..?n in order, text as UTF-8. It is all or nothing: a
// failure anywhere leaves the table as it was and fails the open transaction. `makeRows` and
// `prune` run on the worker thread, so they own what they read (captured by value).
//
// With `stored` (in place of `prune`) the list is the whole table, compared with it as it
// stands: `stored` selects every stored row's first values, as many as it has columns, in the
// rows' order, the integer key at `key` among them. A stored row whose key no row has is
// deleted by `removeStored` (its key bound to ?1); a row whose compared values are those
// stored (the same type and value) is not written at all, so a list stored again reads
// the table once and writes nothing. Any other row goes to `insert`.
//
// With `digestOf` (above 0) as well, the rows are compared by a digest in place of their
// values, so that a table whose rows carry long texts is not read back whole: the digest of a
// row's first `digestOf` values (as they are bound) is bound after the row's values, as the
// insert's last parameter, and `stored` selects two columns of every stored row, its key and
// its stored digest (best from an index holding both). A stored digest that is null, or not
// the row's, has the row written.
struct SqlListWrite {
    QString insert;  // positional parameters ?1..?n, one for each value of a row
    std::function<SqlRows()> makeRows;
    std::function<std::optional<SqlStatement>(const QList<QVariantList>& rows)> prune;
    QString stored;
    QString removeStored;
    int key = 0;
    int digestOf = 0;
};

// One SQLite file with one asynchronous connection. Statements run one at a time, in the
// order they were issued, on a worker thread that owns its own QSqlDatabase; their results
// come back to the thread that owns this object (the UI thread) as queued events, in that same
// order. Issuing never blocks.
//
// Handlers run only while `context` lives. When `context` is a Command, the command is held
// from the issue until its handler has run, so a command that passes itself stays alive until
// the result of its last statement has arrived.
//
// A failed statement that has no error handler of its own is reported by unhandledError().
class SqlConnection : public QObject {
    Q_OBJECT
public:
    using ResultFn = std::function<void(const SqlResult&)>;
    using ErrorFn = std::function<void(const SqlError&)>;
    using DoneFn = std::function<void()>;

    explicit SqlConnection(const QString& name, QObject* parent = nullptr);
    // Runs every statement already issued, then closes the file (blocks for that time).
    ~SqlConnection() override;

    // Opens (creating when missing) the file at `path`, creating its folder when missing, then
    // runs `setup` (connection pragmas). A file that is not a SQLite database fails the open
    // and is left untouched. Statements issued before the open has finished run after it.
    void open(const QString& path, const QStringList& setup, QObject* context, DoneFn onOpen, ErrorFn onError);
    bool isOpen() const { return open_; }
    QString path() const { return path_; }

    void execute(const SqlStatement& statement, QObject* context = nullptr, ResultFn onResult = {}, ErrorFn onError = {});

    // Runs `write` as one job; its result's rowsAffected is the number of rows written.
    void writeList(SqlListWrite write, QObject* context = nullptr, ResultFn onResult = {}, ErrorFn onError = {});

    // The one way to write a reply's rows together: begins, runs `work` (which issues the
    // statements) once the transaction is open, commits, and ends with exactly one of
    // `onCommitted` or `onFailed`. A failed begin, a failed statement issued by `work` or a
    // failed commit rolls everything back and reports through `onFailed`, so nothing is half
    // stored.
    //
    // Transactions of different owners never mix: one issued while another is open waits and
    // begins once that one's commit or rollback has been issued, so each commits or fails on
    // its own. Only a call made from inside a running `work` joins that transaction (its
    // `work` runs at once, inside it); its `onCommitted` or `onFailed` then follows the real
    // outcome of the outer commit. A Command given as `context` is held until its report.
    void transaction(QObject* context, DoneFn work, DoneFn onCommitted, ErrorFn onFailed);

    // True from the issue of a transaction's begin until the issue of its commit or rollback,
    // or until its failure has been reported.
    bool inTransaction() const { return txOpen_; }

    // Statements issued whose results have not been delivered yet.
    int pendingCount() const { return int(pending_.size()); }

    // Blocks until every statement issued so far has run and closes the file. For shutdown
    // and tests; the next open() opens it again.
    void close();

signals:
    void unhandledError(const SqlError& error);

private:
    friend struct SqlConnectionTestAccess;
    struct Pending;
    enum class Kind { Open, Exec, WriteList, Begin, Commit, Rollback, Close };
    struct Reply;
    class Worker;
    struct Tx;

    // The steps of a transaction (deferred). Every statement issued between begin() and
    // commit() or rollback() runs inside it, because statements run in issue order. Beginning
    // while a transaction is open fails through onError. A commit that fails rolls the
    // transaction back, so the connection never stays inside a transaction that can no
    // longer end.
    void begin(QObject* context = nullptr, DoneFn onBegun = {}, ErrorFn onError = {});
    void commit(QObject* context = nullptr, DoneFn onCommitted = {}, ErrorFn onError = {});
    void rollback(QObject* context = nullptr, DoneFn onRolledBack = {}, ErrorFn onError = {});
    // Issues the COMMIT or ROLLBACK of the transaction of generation `gen`, then begins the
    // next waiting transaction.
    void end(Kind kind, quint64 gen, QObject* context, DoneFn onDone, ErrorFn onError);
    void beginTransaction(const std::shared_ptr<Tx>& tx);
    void beginNextWaiting();

    quint64 issue(Kind kind, SqlStatement statement, QObject* context, ResultFn onResult, ErrorFn onError,
                  std::function<void(bool ok)> onOutcome = {}, const QStringList& setup = {},
                  std::shared_ptr<SqlListWrite> list = {});
    void deliver(const Reply& reply);

    std::unique_ptr<Worker> worker_;
    std::unordered_map<quint64, std::unique_ptr<Pending>> pending_;
    QString name_;
    QString path_;
    quint64 nextId_ = 1;
    quint64 txGen_ = 0;
    bool txOpen_ = false;
    std::deque<std::shared_ptr<Tx>> waiting_;  // transactions issued while another was open
    Tx* running_ = nullptr;                    // the transaction whose work is running now
    bool open_ = false;
};
