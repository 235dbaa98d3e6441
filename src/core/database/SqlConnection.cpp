#include "core/database/SqlConnection.h"

#include "core/config/AppConfig.h"
#include "framework/Command.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QHashFunctions>
#include <QSemaphore>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringEncoder>
#include <QThread>
#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <utility>

#include <sqlite3.h>

#include <cstring>

namespace {

// hold()/release() are protected so that only the work a command starts pairs them; a
// statement issued with the command as its context is such work.
struct CommandAccess : Command {
    static void holdOn(Command* c)
    {
        auto fn = &CommandAccess::hold;
        (c->*fn)();
    }
    static void releaseOn(Command* c)
    {
        auto fn = &CommandAccess::release;
        (c->*fn)();
    }
};

QString parameterName(const QString& key)
{
    const QChar first = key.isEmpty() ? QChar() : key.front();
    if (first == QLatin1Char('@') || first == QLatin1Char(':') || first == QLatin1Char('$'))
        return key.mid(1);
    return key;
}

bool isIdentStart(QChar c) { return c.isLetter() || c == QLatin1Char('_'); }
bool isIdentChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); }

// Rewrites every named parameter ("@name", ":name", "$name") outside literals, identifiers
// and comments to the ":name" form of the driver, and lists the names in order of first use;
// or says why the text cannot be run.
struct Translated {
    QString sql;
    QStringList names;
    std::optional<QString> failure;
};

Translated translateParameters(const QString& sql)
{
    Translated t;
    QString* out = &t.sql;
    QStringList* names = &t.names;
    out->reserve(sql.size());
    const int n = int(sql.size());
    int i = 0;
    while (i < n) {
        const QChar c = sql.at(i);
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('[')) {
            const QChar close = c == QLatin1Char('[') ? QLatin1Char(']') : c;
            int j = i + 1;
            while (j < n) {
                if (sql.at(j) == close) {
                    // A doubled quote inside a literal is part of it.
                    if (close != QLatin1Char(']') && j + 1 < n && sql.at(j + 1) == close) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            if (j >= n) {
                t.failure = QStringLiteral("unterminated quoted text in statement");
                return t;
            }
            out->append(QStringView(sql).mid(i, j - i + 1));
            i = j + 1;
        } else if (c == QLatin1Char('-') && i + 1 < n && sql.at(i + 1) == QLatin1Char('-')) {
            int j = int(sql.indexOf(QLatin1Char('\n'), i));
            if (j < 0)
                j = n;
            out->append(QStringView(sql).mid(i, j - i));
            i = j;
        } else if (c == QLatin1Char('/') && i + 1 < n && sql.at(i + 1) == QLatin1Char('*')) {
            int j = int(sql.indexOf(QStringLiteral("*/"), i + 2));
            j = j < 0 ? n : j + 2;
            out->append(QStringView(sql).mid(i, j - i));
            i = j;
        } else if ((c == QLatin1Char('@') || c == QLatin1Char(':') || c == QLatin1Char('$')) && i + 1 < n &&
                   isIdentStart(sql.at(i + 1))) {
            int j = i + 1;
            while (j < n && isIdentChar(sql.at(j)))
                ++j;
            const QString name = sql.mid(i + 1, j - i - 1);
            if (!names->contains(name))
                names->append(name);
            out->append(QLatin1Char(':'));
            out->append(name);
            i = j;
        } else if (c == QLatin1Char('?')) {
            t.failure = QStringLiteral("positional parameters are not supported; name every parameter");
            return t;
        } else {
            out->append(c);
            ++i;
        }
    }
    return t;
}

// The driver gives SQLite's result code as its native code; only the primary code counts.
int errorCode(const QSqlError& e)
{
    bool ok = false;
    const int code = e.nativeErrorCode().toInt(&ok);
    return ok ? code & 0xff : 0;
}

QString errorText(const QSqlError& e)
{
    QString t = e.databaseText().trimmed();
    if (t.isEmpty())
        t = e.text().trimmed();
    if (t.isEmpty())
        t = QStringLiteral("unknown database error");
    return t;
}

std::atomic<int> g_connectionSerial{0};

// The value types bound as SQLite integers.
bool isIntegerType(int typeId)
{
    switch (typeId) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return true;
    default:
        return false;
    }
}

// The bytes bound to one column of a list write, reused for all its rows: text as UTF-8 kept
// alive until the step, and which text they hold, so that a text the rows share (a roster's
// built-in avatar, kilobytes long in thousands of rows) is encoded once, not once a row.
struct BoundColumn {
    QByteArray bytes;
    const QChar* text = nullptr;  // the shared text `bytes` holds the UTF-8 of, if any
    qsizetype size = 0;
    qsizetype used = 0;
};

// Makes `column` hold the UTF-8 of `t` (not null); `kept`: the text lives in the row (not made
// by the caller), so it may be remembered and not encoded again.
void encode(BoundColumn& column, const QString& t, bool kept)
{
    if (kept && column.text == t.constData() && column.size == t.size())
        return;
    QStringEncoder utf8(QStringEncoder::Utf8, QStringEncoder::Flag::Stateless);
    column.bytes.resize(utf8.requiredSpace(t.size()));  // keeps the room of earlier rows
    const char* end = utf8.appendToBuffer(column.bytes.data(), t);
    column.used = end - column.bytes.constData();
    column.text = kept ? t.constData() : nullptr;
    column.size = t.size();
}

// A value as a list write binds it: its SQLite type, and the bytes of a text or blob, which
// `column` holds until its next value. As the driver binds it for a named parameter, so that
// a list write stores what a single statement would. A text is taken as the one encoded
// before only when it is the same live string data: the rows of a write all live until its
// last step, so no other text can stand at that address meanwhile.
struct BoundValue {
    int type = SQLITE_NULL;  // SQLITE_NULL, SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT or SQLITE_BLOB
    qint64 integer = 0;
    double real = 0;
    const char* data = nullptr;
    int size = 0;
};

BoundValue boundOf(const QVariant& value, BoundColumn& column)
{
    BoundValue b;
    const auto text = [&](const QString& t, bool kept) {
        if (t.isNull())
            return b;
        encode(column, t, kept);
        b.type = SQLITE_TEXT;
        b.data = column.bytes.constData();
        b.size = int(column.used);
        return b;
    };
    if (!value.isValid() || value.isNull())
        return b;
    if (isIntegerType(value.typeId())) {
        b.type = SQLITE_INTEGER;
        b.integer = value.toLongLong();
        return b;
    }
    switch (value.typeId()) {
    case QMetaType::QString:
        return text(*static_cast<const QString*>(value.constData()), true);
    case QMetaType::Double:
    case QMetaType::Float:
        b.type = SQLITE_FLOAT;
        b.real = value.toDouble();
        return b;
    case QMetaType::QByteArray: {
        const QByteArray& bytes = *static_cast<const QByteArray*>(value.constData());
        if (bytes.isNull())
            return b;
        column.text = nullptr;
        column.bytes = bytes;
        column.used = bytes.size();
        b.type = SQLITE_BLOB;
        b.data = column.bytes.constData();
        b.size = int(column.used);
        return b;
    }
    case QMetaType::QDateTime: {
        const QDateTime t = value.toDateTime();
        return t.isValid() ? text(t.toString(Qt::ISODateWithMs), false) : b;
    }
    case QMetaType::QTime: {
        const QTime t = value.toTime();
        return t.isValid() ? text(t.toString(QStringLiteral("hh:mm:ss.zzz")), false) : b;
    }
    default:
        return text(value.toString(), false);
    }
}

int bindValue(sqlite3_stmt* s, int index, const QVariant& value, BoundColumn& column)
{
    const BoundValue b = boundOf(value, column);
    switch (b.type) {
    case SQLITE_INTEGER:
        return sqlite3_bind_int64(s, index, b.integer);
    case SQLITE_FLOAT:
        return sqlite3_bind_double(s, index, b.real);
    case SQLITE_TEXT:
        return sqlite3_bind_text(s, index, b.data, b.size, SQLITE_STATIC);
    case SQLITE_BLOB:
        return sqlite3_bind_blob(s, index, b.data, b.size, SQLITE_STATIC);
    default:
        return sqlite3_bind_null(s, index);
    }
}

// The digest of a row's values (see SqlListWrite::digestOf): each value's type as boundOf
// binds it, then its integer or real, or its size and bytes, a text's as UTF-16 (the same
// text bound is the same UTF-8, and no encoding is needed). A text or blob longer than
// kLongValue goes in as its own digest, worked out once for a text the rows share (a
// roster's built-in avatar), so a row costs the same whatever it carries.
using RowDigest = std::array<char, 16>;
constexpr qsizetype kLongValue = 64;

class RowDigester {
public:
    RowDigest of(const QVariantList& row, int count, std::vector<BoundColumn>& columns)
    {
        buffer_.clear();
        for (int c = 0; c < count; ++c) {
            const QVariant& value = row.at(c);
            if (value.typeId() == QMetaType::QString) {
                const QString& t = *static_cast<const QString*>(value.constData());
                if (t.isNull()) {
                    buffer_.push_back(char(SQLITE_NULL));
                    continue;
                }
                buffer_.push_back(char(SQLITE_TEXT));
                addText(t, true);
                continue;
            }
            const BoundValue b = boundOf(value, columns[size_t(c)]);
            buffer_.push_back(char(b.type));
            switch (b.type) {
            case SQLITE_INTEGER:
                append(&b.integer, sizeof b.integer);
                break;
            case SQLITE_FLOAT:
                append(&b.real, sizeof b.real);
                break;
            case SQLITE_TEXT:
                // A text made from another type (a date): as UTF-16, as any text, but made here,
                // so not remembered by its address.
                addText(QString::fromUtf8(b.data, b.size), false);
                break;
            case SQLITE_BLOB:
                add(b.data, b.size);
                break;
            default:
                break;
            }
        }
        return digest(buffer_.data(), buffer_.size(), &buffer_);
    }

private:
    void append(const void* data, size_t size) { buffer_.append(static_cast<const char*>(data), size); }
    void addText(const QString& t, bool kept) { add(t.constData(), t.size() * qsizetype(sizeof(QChar)), kept); }

    // Its size, then its bytes, or the digest of a long one; `kept`: the bytes live in the row,
    // so the digest is remembered by their address (the rows live as long as this, so no other
    // value can stand there meanwhile).
    void add(const void* data, qsizetype size, bool kept = true)
    {
        append(&size, sizeof size);
        if (size <= kLongValue) {
            append(data, size_t(size));
            return;
        }
        if (!kept) {
            const RowDigest d = digest(static_cast<const char*>(data), size_t(size));
            append(d.data(), d.size());
            return;
        }
        auto it = long_.find({data, size});
        if (it == long_.end())
            it = long_.emplace(std::pair{data, size}, digest(static_cast<const char*>(data), size_t(size))).first;
        append(it->second.data(), it->second.size());
    }

    // qHashBits unseeded is the same from run to run (a seeded one is not; and should a Qt
    // version hash otherwise, the rows are only written once more); each piece of the digest
    // hashes the bytes with a different last byte.
    static RowDigest digest(const char* data, size_t size, std::string* room = nullptr)
    {
        std::string own;
        std::string& bytes = room ? *room : own;
        if (!room)
            bytes.assign(data, size);
        RowDigest out;
        for (size_t at = 0, piece = 0; at < out.size(); at += sizeof(size_t), ++piece) {
            bytes.push_back(char(piece));
            const size_t h = qHashBits(bytes.data(), bytes.size(), 0);
            bytes.pop_back();
            std::memcpy(out.data() + at, &h, std::min(sizeof h, out.size() - at));
        }
        return out;
    }

    std::string buffer_;
    std::map<std::pair<const void*, qsizetype>, RowDigest> long_;
};

// Whether column `index` of the current row of `s` holds `value` as bindValue would bind it:
// the same type and the same value. Anything it cannot tell counts as different (the row
// is then written, and the insert's own comparison decides).
bool sameAsStored(sqlite3_stmt* s, int index, const QVariant& value, BoundColumn& column)
{
    const int type = sqlite3_column_type(s, index);
    if (!value.isValid() || value.isNull())
        return type == SQLITE_NULL;
    if (isIntegerType(value.typeId()))
        return type == SQLITE_INTEGER && sqlite3_column_int64(s, index) == value.toLongLong();
    switch (value.typeId()) {
    case QMetaType::QString: {
        const QString& t = *static_cast<const QString*>(value.constData());
        if (t.isNull())
            return type == SQLITE_NULL;
        if (type != SQLITE_TEXT)
            return false;
        encode(column, t, true);
        const int n = sqlite3_column_bytes(s, index);
        return n == column.used &&
               (n == 0 || std::memcmp(sqlite3_column_text(s, index), column.bytes.constData(), size_t(n)) == 0);
    }
    default:
        return false;
    }
}

}  // namespace

bool SqlError::isDamagedFile() const { return code == SQLITE_CORRUPT || code == SQLITE_NOTADB; }

bool SqlError::isFullDisk() const { return code == SQLITE_FULL; }

QString SqlError::writeFailureText() const
{
    return AppConfig::sys(isFullDisk() ? msgkey::sys::StorageFailed : msgkey::sys::StorageUnwritable);
}

SqlStatement& SqlStatement::bind(const QString& name, const QVariant& value)
{
    params.insert(parameterName(name), value);
    return *this;
}

struct SqlConnection::Pending {
    QPointer<QObject> context;
    bool hasContext = false;
    QPointer<Command> held;
    ResultFn onResult;
    ErrorFn onError;
    std::function<void(bool)> onOutcome;
};

struct SqlConnection::Reply {
    quint64 id = 0;
    bool ok = true;
    SqlResult result;
    SqlError error;
};

// Owns the worker thread, its job queue and, inside the thread, the QSqlDatabase.
class SqlConnection::Worker {
public:
    struct Job {
        quint64 id = 0;
        Kind kind = Kind::Exec;
        SqlStatement statement;
        QStringList setup;
        std::shared_ptr<SqlListWrite> list;
        bool wantsReply = false;
        QSemaphore* done = nullptr;
    };

    Worker(SqlConnection* owner, const QString& name)
        : owner_(owner), dbName_(QStringLiteral("lintra-sql-%1-%2").arg(name).arg(++g_connectionSerial))
    {
        thread_.reset(QThread::create([this] { run(); }));
        thread_->setObjectName(QStringLiteral("sql:") + name);
        thread_->start();
    }

    ~Worker()
    {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_one();
        thread_->wait();
    }

    void post(Job job)
    {
        bool wake = false;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            queue_.push_back(std::move(job));
            // A busy worker takes the new job with its next batch: no wake-up call needed.
            wake = idle_;
            idle_ = false;
        }
        if (wake)
            wake_.notify_one();
    }

private:
    void run()
    {
        for (;;) {
            std::deque<Job> batch;
            bool stop = false;
            {
                std::unique_lock<std::mutex> lock(mutex_);
                idle_ = queue_.empty();
                wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
                idle_ = false;
                batch.swap(queue_);
                stop = stopping_;
            }
            for (Job& job : batch)
                process(job);
            if (stop) {
                std::lock_guard<std::mutex> lock(mutex_);
                if (queue_.empty())
                    break;
            }
        }
        closeDatabase();
    }

    void process(Job& job)
    {
        Reply reply;
        reply.id = job.id;
        reply.error.statement = job.statement.text;
        switch (job.kind) {
        case Kind::Open:
            openDatabase(job.statement.text, job.setup, reply);
            break;
        case Kind::Exec:
        case Kind::WriteList:
            if (inTx_ && txFailure_) {
                // The transaction is lost: what it would write is rolled back, what it would
                // read is never stored, and SQLite may have ended it already, so that a write
                // run now would be committed on its own.
                fail(reply, QStringLiteral("not run: an earlier statement of its transaction failed: %1").arg(txFailure_->text),
                     txFailure_->code);
                break;
            }
            if (job.kind == Kind::Exec) {
                exec(job.statement, reply);
                if (reply.ok && job.statement.shape) {
                    reply.result.made = job.statement.shape(reply.result.rows);
                    // Their storage goes here too (clear() would keep it): a large block of this
                    // thread's heap freed on the UI thread makes it tidy this thread's heap of
                    // the rows' many small blocks, for milliseconds.
                    reply.result.rows = QList<QVariantMap>();
                }
            } else
                writeList(*job.list, reply);
            if (!reply.ok && inTx_)
                txFailure_ = reply.error;
            break;
        case Kind::Begin:
            exec(SqlStatement(QStringLiteral("BEGIN DEFERRED TRANSACTION")), reply);
            if (reply.ok) {
                inTx_ = true;
                txFailure_.reset();
            }
            break;
        case Kind::Commit:
            if (inTx_ && txFailure_) {
                // A statement of this transaction failed: committing would store half a reply.
                Reply ignored;
                exec(SqlStatement(QStringLiteral("ROLLBACK")), ignored);
                fail(reply, QStringLiteral("rolled back: %1").arg(txFailure_->text), txFailure_->code);
            } else {
                exec(SqlStatement(QStringLiteral("COMMIT")), reply);
            }
            inTx_ = false;
            txFailure_.reset();
            if (!reply.ok) {
                // Leave no half-ended transaction behind: every later statement would join it.
                Reply ignored;
                exec(SqlStatement(QStringLiteral("ROLLBACK")), ignored);
            }
            break;
        case Kind::Rollback:
            exec(SqlStatement(QStringLiteral("ROLLBACK")), reply);
            inTx_ = false;
            txFailure_.reset();
            break;
        case Kind::Close:
            closeDatabase();
            break;
        }
        if (job.done)
            job.done->release();
        if (job.wantsReply || !reply.ok) {
            SqlConnection* owner = owner_;
            QMetaObject::invokeMethod(
                owner, [owner, reply = std::move(reply)] { owner->deliver(reply); }, Qt::QueuedConnection);
        }
    }

    void fail(Reply& reply, const QString& text, int code = 0)
    {
        reply.ok = false;
        reply.error.text = text;
        reply.error.code = code;
    }
    void fail(Reply& reply, const QSqlError& e) { fail(reply, errorText(e), errorCode(e)); }

    void openDatabase(const QString& path, const QStringList& setup, Reply& reply)
    {
        closeDatabase();
        reply.error.statement.clear();
        const QFileInfo info(path);
        if (!QDir().mkpath(info.absolutePath())) {
            fail(reply, QStringLiteral("cannot create the folder %1").arg(info.absolutePath()));
            return;
        }
        if (info.exists() && !info.isFile()) {
            // Nothing SQLite could open as a database stands there.
            fail(reply, QStringLiteral("%1 is not a file").arg(path), SQLITE_NOTADB);
            return;
        }
        db_ = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), dbName_);
        db_.setDatabaseName(path);
        if (!db_.open()) {
            fail(reply, db_.lastError());
            closeDatabase();
            return;
        }
        // SQLite opens lazily; reading the header here turns a damaged file into a failed open
        // instead of a failure of the first statement. Nothing is written to it.
        Reply check;
        exec(SqlStatement(QStringLiteral("PRAGMA schema_version")), check);
        for (int i = 0; check.ok && i < setup.size(); ++i)
            exec(SqlStatement(setup.at(i)), check);
        if (!check.ok) {
            fail(reply, check.error.text, check.error.code);
            closeDatabase();
        }
    }

    void closeDatabase()
    {
        inTx_ = false;
        txFailure_.reset();
        prepared_.clear();
        finalizeInserts();
        if (db_.isValid()) {
            db_.close();
            db_ = QSqlDatabase();
            QSqlDatabase::removeDatabase(dbName_);
        }
    }

    struct Prepared {
        std::unique_ptr<QSqlQuery> query;
        QStringList names;               // in order of first use
        QStringList holders;             // ":name" of each
        QHash<QString, qsizetype> slot;  // name -> index in names
    };

    void exec(const SqlStatement& statement, Reply& reply)
    {
        if (!db_.isValid() || !db_.isOpen()) {
            fail(reply, QStringLiteral("the database is not open"));
            return;
        }
        auto it = prepared_.find(statement.text);
        if (it == prepared_.end()) {
            Prepared p;
            Translated translated = translateParameters(statement.text);
            if (translated.failure) {
                fail(reply, *translated.failure);
                return;
            }
            const QString sql = std::move(translated.sql);
            p.names = std::move(translated.names);
            for (qsizetype i = 0; i < p.names.size(); ++i) {
                p.holders << QLatin1Char(':') + p.names.at(i);
                p.slot.insert(p.names.at(i), i);
            }
            p.query = std::make_unique<QSqlQuery>(db_);
            p.query->setForwardOnly(true);
            if (!p.query->prepare(sql)) {
                fail(reply, p.query->lastError());
                return;
            }
            // Statements repeat (one insert per row of a list); keep a bounded set prepared.
            if (prepared_.size() >= 64)
                prepared_.clear();
            it = prepared_.emplace(statement.text, std::move(p)).first;
        }
        QSqlQuery& q = *it->second.query;
        // Keys may carry the "@" (or ":"/"$") or not.
        const Prepared& p = it->second;
        QVarLengthArray<bool, 32> bound(p.names.size(), false);
        for (auto k = statement.params.constBegin(); k != statement.params.constEnd(); ++k) {
            const QString name = parameterName(k.key());
            const auto at = p.slot.constFind(name);
            if (at == p.slot.constEnd()) {
                fail(reply, QStringLiteral("the statement has no parameter @%1").arg(name));
                return;
            }
            bound[*at] = true;
            q.bindValue(p.holders.at(*at), k.value());
        }
        for (qsizetype i = 0; i < p.names.size(); ++i) {
            if (!bound[i]) {
                fail(reply, QStringLiteral("no value bound for parameter @%1").arg(p.names.at(i)));
                return;
            }
        }
        if (!q.exec()) {
            fail(reply, q.lastError());
            q.finish();
            return;
        }
        if (q.isSelect()) {
            const QSqlRecord rec = q.record();
            const int columns = rec.count();
            QStringList fields;
            fields.reserve(columns);
            for (int c = 0; c < columns; ++c)
                fields << rec.fieldName(c);
            while (q.next()) {
                QVariantMap row;
                for (int c = 0; c < columns; ++c)
                    row.insert(fields.at(c), q.value(c));
                reply.result.rows.append(std::move(row));
            }
        } else {
            reply.result.rowsAffected = q.numRowsAffected();
            reply.result.lastInsertId = q.lastInsertId();
        }
        // Reset the statement: an unfinished read would hold the file's lock and block COMMIT.
        q.finish();
    }

    sqlite3* handle()
    {
        if (!db_.isValid() || !db_.isOpen())
            return nullptr;
        const QVariant v = db_.driver()->handle();
        if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0)
            return nullptr;
        return *static_cast<sqlite3* const*>(v.constData());
    }

    void finalizeInserts()
    {
        for (auto& [text, statement] : inserts_)
            sqlite3_finalize(statement);
        inserts_.clear();
    }

    // Reads the stored rows of a whole-table write (see SqlListWrite::stored): marks the rows
    // stored as they stand, deletes the stored rows whose key no row has. A null text, or
    // why the read or a delete failed.
    // With row digests (`digests`, one for each row) the stored rows' key and digest are
    // compared in place of their values.
    QString compareStored(sqlite3* h, const SqlListWrite& write, const QList<QVariantList>& rows, sqlite3_stmt* stored,
                          sqlite3_stmt* remove, const std::vector<RowDigest>& digests, std::vector<bool>& unchanged)
    {
        const bool byDigest = write.digestOf > 0;
        const int compared = byDigest ? 0 : sqlite3_column_count(stored);
        if (byDigest && sqlite3_column_count(stored) != 2)
            return QStringLiteral("the stored rows are read as %1 columns, not their key and digest")
                .arg(sqlite3_column_count(stored));
        if (write.key < 0 || (!byDigest && write.key >= compared))
            return QStringLiteral("the key is not among the stored columns");
        // The row of each key; a key listed twice is written both times, as the insert would.
        QHash<qint64, qsizetype> rowOf;
        rowOf.reserve(rows.size());
        std::vector<bool> twice(size_t(rows.size()), false);
        for (qsizetype r = 0; r < rows.size(); ++r) {
            const QVariantList& row = rows.at(r);
            if (row.size() < compared || row.size() <= write.key)
                return QStringLiteral("a row has %1 values for %2 stored columns")
                    .arg(row.size())
                    .arg(std::max(compared, write.key + 1));
            const qint64 key = row.at(write.key).toLongLong();
            if (const auto it = rowOf.constFind(key); it != rowOf.constEnd())
                twice[size_t(r)] = twice[size_t(*it)] = true;
            else
                rowOf.insert(key, r);
        }
        std::vector<qint64> gone;
        std::vector<BoundColumn> bytes(static_cast<size_t>(compared));
        int rc;
        while ((rc = sqlite3_step(stored)) == SQLITE_ROW) {
            const qint64 key = sqlite3_column_int64(stored, byDigest ? 0 : write.key);
            const auto it = rowOf.constFind(key);
            if (it == rowOf.constEnd()) {
                gone.push_back(key);
                continue;
            }
            if (twice[size_t(*it)])
                continue;
            if (byDigest) {
                const RowDigest& digest = digests[size_t(*it)];
                unchanged[size_t(*it)] = sqlite3_column_type(stored, 1) == SQLITE_BLOB &&
                                         sqlite3_column_bytes(stored, 1) == int(digest.size()) &&
                                         std::memcmp(sqlite3_column_blob(stored, 1), digest.data(), digest.size()) == 0;
                continue;
            }
            const QVariantList& row = rows.at(*it);
            bool same = true;
            for (int c = 0; same && c < compared; ++c)
                same = sameAsStored(stored, c, row.at(c), bytes[size_t(c)]);
            unchanged[size_t(*it)] = same;
        }
        sqlite3_reset(stored);
        if (rc != SQLITE_DONE)
            return QString::fromUtf8(sqlite3_errmsg(h));
        for (const qint64 key : gone) {
            sqlite3_bind_int64(remove, 1, key);
            rc = sqlite3_step(remove);
            sqlite3_reset(remove);
            if (rc != SQLITE_DONE)
                return QString::fromUtf8(sqlite3_errmsg(h));
        }
        return {};
    }

    sqlite3_stmt* insertStatement(sqlite3* h, const QString& text, Reply& reply)
    {
        if (const auto it = inserts_.find(text); it != inserts_.end())
            return it->second;
        sqlite3_stmt* s = nullptr;
        const QByteArray sql = text.toUtf8();
        if (const int rc = sqlite3_prepare_v2(h, sql.constData(), int(sql.size()), &s, nullptr); rc != SQLITE_OK) {
            fail(reply, QString::fromUtf8(sqlite3_errmsg(h)), rc & 0xff);
            sqlite3_finalize(s);
            return nullptr;
        }
        inserts_.emplace(text, s);
        return s;
    }

    // The rows are made before anything is touched; the prune and the inserts run inside a
    // savepoint, so a failure takes back this job's writes whether or not a transaction is open.
    void writeList(const SqlListWrite& write, Reply& reply)
    {
        reply.error.statement = write.insert;
        sqlite3* h = handle();
        if (!h) {
            fail(reply, QStringLiteral("the database is not open"));
            return;
        }
        SqlRows rows = write.makeRows ? write.makeRows() : SqlRows{};
        if (rows.failure) {
            fail(reply, *rows.failure);
            return;
        }
        // A bounded set stays prepared; a write's statements are all taken after any clearing.
        if (inserts_.size() >= 13)
            finalizeInserts();
        sqlite3_stmt* insert = nullptr;
        if (!rows.values.isEmpty() && !(insert = insertStatement(h, write.insert, reply)))
            return;
        sqlite3_stmt* stored = nullptr;
        sqlite3_stmt* remove = nullptr;
        if (!write.stored.isEmpty() &&
            (!(stored = insertStatement(h, write.stored, reply)) || !(remove = insertStatement(h, write.removeStored, reply))))
            return;
        Reply step;
        exec(SqlStatement(QStringLiteral("SAVEPOINT list_write")), step);
        if (!step.ok) {
            fail(reply, step.error.text, step.error.code);
            return;
        }
        const auto undo = [&](const QString& text, const QString& statement, int code = 0) {
            Reply ignored;
            exec(SqlStatement(QStringLiteral("ROLLBACK TO list_write")), ignored);
            exec(SqlStatement(QStringLiteral("RELEASE list_write")), ignored);
            fail(reply, text, code);
            reply.error.statement = statement;
        };
        // The digest of each row, bound after its values.
        std::vector<RowDigest> digests;
        if (write.digestOf > 0) {
            digests.reserve(size_t(rows.values.size()));
            std::vector<BoundColumn> summed(size_t(write.digestOf));
            RowDigester digester;
            for (const QVariantList& row : std::as_const(rows.values)) {
                if (row.size() < write.digestOf) {
                    undo(QStringLiteral("a row has %1 values for a digest of %2").arg(row.size()).arg(write.digestOf),
                         write.insert);
                    return;
                }
                digests.push_back(digester.of(row, write.digestOf, summed));
            }
        }
        // The rows stored as they stand are left out; the stored rows no row has go.
        std::vector<bool> unchanged(size_t(rows.values.size()), false);
        if (stored) {
            const QString failure = compareStored(h, write, rows.values, stored, remove, digests, unchanged);
            if (!failure.isNull()) {
                undo(failure, write.stored, sqlite3_errcode(h) & 0xff);
                return;
            }
        }
        if (write.prune) {
            if (const std::optional<SqlStatement> prune = write.prune(rows.values)) {
                exec(*prune, step);
                if (!step.ok) {
                    undo(step.error.text, prune->text, step.error.code);
                    return;
                }
            }
        }
        const int columns = insert ? sqlite3_bind_parameter_count(insert) : 0;
        std::vector<BoundColumn> bytes(size_t(std::max(columns, 0)));
        for (qsizetype r = 0; r < rows.values.size(); ++r) {
            const QVariantList& row = rows.values.at(r);
            if (unchanged[size_t(r)])
                continue;
            const int values = int(row.size()) + (write.digestOf > 0 ? 1 : 0);
            if (values != columns) {
                undo(QStringLiteral("a row has %1 values for %2 columns").arg(values).arg(columns), write.insert);
                return;
            }
            int rc = SQLITE_OK;
            for (int c = 0; c < int(row.size()) && rc == SQLITE_OK; ++c)
                rc = bindValue(insert, c + 1, row.at(c), bytes[size_t(c)]);
            if (rc == SQLITE_OK && write.digestOf > 0)
                rc = sqlite3_bind_blob(insert, columns, digests[size_t(r)].data(), int(RowDigest().size()), SQLITE_STATIC);
            if (rc == SQLITE_OK)
                rc = sqlite3_step(insert);
            const QString error = rc == SQLITE_DONE ? QString() : QString::fromUtf8(sqlite3_errmsg(h));
            // Every column is bound again for the next row: the bindings need no clearing.
            sqlite3_reset(insert);
            if (rc != SQLITE_DONE) {
                undo(error, write.insert, rc & 0xff);
                return;
            }
        }
        exec(SqlStatement(QStringLiteral("RELEASE list_write")), step);
        if (!step.ok) {
            undo(step.error.text, QStringLiteral("RELEASE list_write"), step.error.code);
            return;
        }
        reply.result.rowsAffected = int(rows.values.size() - std::count(unchanged.cbegin(), unchanged.cend(), true));
    }

    SqlConnection* owner_;
    const QString dbName_;
    std::unique_ptr<QThread> thread_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> queue_;
    bool stopping_ = false;
    bool idle_ = false;

    // Worker thread only.
    bool inTx_ = false;
    std::optional<SqlError> txFailure_;  // the first failed statement of the open transaction
    QSqlDatabase db_;
    std::unordered_map<QString, Prepared> prepared_;
    std::unordered_map<QString, sqlite3_stmt*> inserts_;  // the list writes' inserts
};

SqlConnection::SqlConnection(const QString& name, QObject* parent)
    : QObject(parent), worker_(std::make_unique<Worker>(this, name)), name_(name)
{
}

SqlConnection::~SqlConnection()
{
    // The worker runs what was issued before it stops; the replies die with this object.
    worker_.reset();
    for (auto& [id, p] : pending_)
        if (p->held)
            CommandAccess::releaseOn(p->held);
}

quint64 SqlConnection::issue(Kind kind, SqlStatement statement, QObject* context, ResultFn onResult, ErrorFn onError,
                             std::function<void(bool)> onOutcome, const QStringList& setup, std::shared_ptr<SqlListWrite> list)
{
    Worker::Job job;
    job.id = nextId_++;
    job.kind = kind;
    job.statement = std::move(statement);
    job.setup = setup;
    job.list = std::move(list);
    job.wantsReply = context || onResult || onError || onOutcome;
    if (job.wantsReply) {
        auto p = std::make_unique<Pending>();
        p->context = context;
        p->hasContext = context != nullptr;
        p->onResult = std::move(onResult);
        p->onError = std::move(onError);
        p->onOutcome = std::move(onOutcome);
        if (auto* cmd = qobject_cast<Command*>(context)) {
            CommandAccess::holdOn(cmd);
            p->held = cmd;
        }
        pending_.emplace(job.id, std::move(p));
    }
    const quint64 id = job.id;
    worker_->post(std::move(job));
    return id;
}

void SqlConnection::open(const QString& path, const QStringList& setup, QObject* context, DoneFn onOpen, ErrorFn onError)
{
    path_ = path;
    issue(
        Kind::Open, SqlStatement(path), context,
        [onOpen = std::move(onOpen)](const SqlResult&) {
            if (onOpen)
                onOpen();
        },
        std::move(onError), [this](bool ok) { open_ = ok; }, setup);
}

void SqlConnection::execute(const SqlStatement& statement, QObject* context, ResultFn onResult, ErrorFn onError)
{
    issue(Kind::Exec, statement, context, std::move(onResult), std::move(onError));
}

void SqlConnection::writeList(SqlListWrite write, QObject* context, ResultFn onResult, ErrorFn onError)
{
    SqlStatement text(write.insert);
    issue(Kind::WriteList, std::move(text), context, std::move(onResult), std::move(onError), {}, {},
          std::make_shared<SqlListWrite>(std::move(write)));
}

namespace {
SqlConnection::ResultFn done(SqlConnection::DoneFn fn)
{
    if (!fn)
        return {};
    return [fn = std::move(fn)](const SqlResult&) { fn(); };
}
}  // namespace

void SqlConnection::begin(QObject* context, DoneFn onBegun, ErrorFn onError)
{
    // A begin inside an open transaction fails in SQLite; it must not end the outer one.
    const bool nested = txOpen_;
    const quint64 gen = nested ? 0 : ++txGen_;
    txOpen_ = true;
    issue(Kind::Begin, SqlStatement(QStringLiteral("BEGIN")), context, done(std::move(onBegun)), std::move(onError),
          [this, gen](bool ok) {
              if (!ok && gen != 0 && gen == txGen_) {
                  txOpen_ = false;
                  beginNextWaiting();
              }
          });
}

void SqlConnection::commit(QObject* context, DoneFn onCommitted, ErrorFn onError)
{
    end(Kind::Commit, txGen_, context, std::move(onCommitted), std::move(onError));
}

void SqlConnection::rollback(QObject* context, DoneFn onRolledBack, ErrorFn onError)
{
    end(Kind::Rollback, txGen_, context, std::move(onRolledBack), std::move(onError));
}

void SqlConnection::end(Kind kind, quint64 gen, QObject* context, DoneFn onDone, ErrorFn onError)
{
    if (gen == txGen_) {
        txOpen_ = false;
        ++txGen_;
    }
    issue(kind, SqlStatement(kind == Kind::Commit ? QStringLiteral("COMMIT") : QStringLiteral("ROLLBACK")), context,
          done(std::move(onDone)), std::move(onError));
    // Statements run in issue order: a begin issued now runs after this end.
    beginNextWaiting();
}

// One transaction() call: its handlers, those of the calls that joined it from inside its
// work, and the hold on a Command owner until the report.
struct SqlConnection::Tx {
    Tx(QObject* c, DoneFn w, DoneFn ok, ErrorFn failed)
        : context(c), hasContext(c != nullptr), work(std::move(w)), onCommitted(std::move(ok)), onFailed(std::move(failed))
    {
        if (auto* cmd = qobject_cast<Command*>(c)) {
            CommandAccess::holdOn(cmd);
            held = cmd;
        }
    }
    ~Tx()
    {
        if (held)
            CommandAccess::releaseOn(held);
    }
    Tx(const Tx&) = delete;
    Tx& operator=(const Tx&) = delete;

    bool alive() const { return !hasContext || context; }

    // Reports the outcome to this call and to every call that joined it.
    void report(const SqlError* error)
    {
        if (alive()) {
            if (!error && onCommitted)
                onCommitted();
            else if (error && onFailed)
                onFailed(*error);
        }
        for (const std::shared_ptr<Tx>& j : std::as_const(joined))
            j->report(error);
    }

    QPointer<QObject> context;
    bool hasContext = false;
    QPointer<Command> held;
    DoneFn work;
    DoneFn onCommitted;
    ErrorFn onFailed;
    QList<std::shared_ptr<Tx>> joined;
};

void SqlConnection::transaction(QObject* context, DoneFn work, DoneFn onCommitted, ErrorFn onFailed)
{
    auto tx = std::make_shared<Tx>(context, std::move(work), std::move(onCommitted), std::move(onFailed));
    if (running_) {
        // Called from inside the open transaction's own work: its statements belong to it, and
        // so does its outcome.
        running_->joined.append(tx);
        if (tx->work)
            tx->work();
        return;
    }
    if (txOpen_) {
        waiting_.push_back(std::move(tx));
        return;
    }
    beginTransaction(tx);
}

void SqlConnection::beginNextWaiting()
{
    while (!txOpen_ && !waiting_.empty()) {
        std::shared_ptr<Tx> next = std::move(waiting_.front());
        waiting_.pop_front();
        // An owner that ended while it waited has nobody to report to and nothing to store.
        if (next->alive())
            beginTransaction(next);
    }
}

void SqlConnection::beginTransaction(const std::shared_ptr<Tx>& tx)
{
    const quint64 gen = ++txGen_;
    txOpen_ = true;
    issue(
        Kind::Begin, SqlStatement(QStringLiteral("BEGIN")), nullptr,
        [this, tx, gen](const SqlResult&) {
            if (!tx->alive()) {
                // The owner ended before its work could run: close what it opened, or every
                // later statement of the app would join a transaction that nobody commits.
                end(Kind::Rollback, gen, nullptr, {}, {});
                return;
            }
            Tx* outer = std::exchange(running_, tx.get());
            if (tx->work)
                tx->work();
            running_ = outer;
            end(
                Kind::Commit, gen, nullptr, [tx] { tx->report(nullptr); }, [tx](const SqlError& e) { tx->report(&e); });
        },
        [this, tx, gen](const SqlError& e) {
            if (gen == txGen_)
                txOpen_ = false;
            tx->report(&e);
            beginNextWaiting();
        });
}

void SqlConnection::close()
{
    QSemaphore finished;
    Worker::Job job;
    job.id = nextId_++;
    job.kind = Kind::Close;
    job.done = &finished;
    worker_->post(std::move(job));
    finished.acquire();
    open_ = false;
    txOpen_ = false;
    ++txGen_;
    beginNextWaiting();
}

void SqlConnection::deliver(const Reply& reply)
{
    auto it = pending_.find(reply.id);
    if (it == pending_.end()) {
        if (!reply.ok)
            emit unhandledError(reply.error);
        return;
    }
    std::unique_ptr<Pending> p = std::move(it->second);
    pending_.erase(it);
    if (p->onOutcome)
        p->onOutcome(reply.ok);
    const bool alive = !p->hasContext || p->context;
    if (reply.ok) {
        if (alive && p->onResult)
            p->onResult(reply.result);
    } else if (alive && p->onError) {
        p->onError(reply.error);
    } else {
        emit unhandledError(reply.error);
    }
    if (p->held)
        CommandAccess::releaseOn(p->held);
}
