#include "core/database/DatabaseFile.h"

#include "core/database/DatabaseEvent.h"
#include "core/util/Clock.h"
#include "core/util/LogManager.h"
#include "core/util/Paths.h"
#include "core/util/PrivateFiles.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QtEndian>

const QString DatabaseFile::FOLDER = QStringLiteral("cache");

namespace {

QList<DatabaseFile*>& liveFiles()
{
    static QList<DatabaseFile*> files;
    return files;
}

// The connections must be closed while Qt is still up: their worker threads own QSqlDatabase
// connections and the statements still queued must reach the file.
void closeAllFiles()
{
    for (DatabaseFile* f : liveFiles())
        f->close();
}

void logFailure(const QString& text) { LogManager::log(QStringLiteral("onDatabaseFailed: ") + LogManager::shorten(text)); }

struct AddedColumn {
    QString table;
    QString column;
};

// The table and column of a schema line "ALTER TABLE t ADD COLUMN c <type...>".
std::optional<AddedColumn> addedColumn(const QString& statement)
{
    QStringView rest(statement);
    const auto word = [&rest] {
        qsizetype n = 0;
        const auto wordChar = [](QChar c) {
            return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_';
        };
        while (n < rest.size() && wordChar(rest[n]))
            ++n;
        const QString w = rest.left(n).toString();
        rest = rest.mid(n);
        return w;
    };
    const auto skip = [&rest](QLatin1String text) {
        if (!rest.startsWith(text))
            return false;
        rest = rest.mid(text.size());
        return true;
    };
    if (!skip(QLatin1String("ALTER TABLE ")))
        return std::nullopt;
    AddedColumn added;
    added.table = word();
    if (added.table.isEmpty() || !skip(QLatin1String(" ADD COLUMN ")))
        return std::nullopt;
    added.column = word();
    if (added.column.isEmpty() || !rest.startsWith(u' '))
        return std::nullopt;
    return added;
}

}  // namespace

DatabaseFile::DatabaseFile(const QString& name, const QString& fileName, const QStringList& schema, const QStringList& setup)
    : name_(name), fileName_(fileName), schema_(schema), setup_(setup)
{
    liveFiles().append(this);
}

DatabaseFile::~DatabaseFile()
{
    liveFiles().removeAll(this);
    conn_.reset();
}

SqlConnection& DatabaseFile::conn()
{
    if (!conn_) {
        static bool hooked = false;
        if (!hooked && QCoreApplication::instance()) {
            hooked = true;
            qAddPostRoutine(closeAllFiles);
        }
        conn_ = std::make_unique<SqlConnection>(name_);
        // Every failure of a statement issued without its own error handler is logged here.
        QObject::connect(conn_.get(), &SqlConnection::unhandledError, this, [](const SqlError& e) { logFailure(e.text); });
    }
    return *conn_;
}

QString DatabaseFile::filePath() const { return QDir(QDir(Paths::applicationStorage()).filePath(FOLDER)).filePath(fileName_); }

void DatabaseFile::connect()
{
    if (state_ == State::Opening || state_ == State::CreatingSchema)
        return;
    setAside_.clear();
    SqlConnection& c = conn();
    if (c.isOpen()) {
        readColumns();
        return;
    }
    open();
}

void DatabaseFile::open()
{
    state_ = State::Opening;
    // Owner-only before SQLite first writes it; its journals take the file's mode. A path that
    // cannot be prepared is left to the open, which reports why.
    const QString path = filePath();
    if (PrivateFiles::makeFolder(Paths::applicationStorage()) && PrivateFiles::makeFolder(QFileInfo(path).absolutePath()) &&
        !QFileInfo(path).isDir())
        PrivateFiles::makeFile(path);
    conn().open(
        path, setup_, this, [this] { checkVersion(); }, [this](const SqlError& e) { fail(e); });
}

int DatabaseFile::schemaVersion() const
{
    const QByteArray hash = QCryptographicHash::hash(schema_.join(QLatin1Char('\n')).toUtf8(), QCryptographicHash::Sha1);
    const int version = int(qFromBigEndian<quint32>(hash.constData()) & 0x7fffffff);
    return version ? version : 1;  // 0 is a file without a schema
}

void DatabaseFile::checkVersion()
{
    state_ = State::CreatingSchema;
    // A file that already holds this schema is ready as it is: no pass and no commit.
    conn().execute(
        SqlStatement(QStringLiteral("PRAGMA user_version")), this,
        [this](const SqlResult& r) {
            if (r.first().value(QStringLiteral("user_version")).toInt() != schemaVersion()) {
                readColumns();
                return;
            }
            ready();
        },
        [this](const SqlError& e) { fail(e); });
}

void DatabaseFile::readColumns()
{
    state_ = State::CreatingSchema;
    // A column added to a table of an older file comes by its ALTER entry, which runs only
    // where the table stands without it (a new table is made with it).
    conn().execute(
        SqlStatement(QStringLiteral("SELECT m.name AS t, p.name AS c FROM sqlite_master m, pragma_table_info(m.name) p "
                                    "WHERE m.type = 'table'")),
        this,
        [this](const SqlResult& r) {
            QSet<QString> present;
            for (const QVariantMap& row : r.rows) {
                const QString table = row.value(QStringLiteral("t")).toString();
                present.insert(table);
                present.insert(table + QLatin1Char('.') + row.value(QStringLiteral("c")).toString());
            }
            createSchema(present);
        },
        [this](const SqlError& e) { fail(e); });
}

void DatabaseFile::createSchema(const QSet<QString>& present)
{
    state_ = State::CreatingSchema;
    SqlConnection& c = conn();
    // A failed CREATE (logged by the connection) rolls the whole pass back: a partly created
    // schema is never reported as complete.
    c.transaction(
        this,
        [this, &c, present] {
            for (const QString& create : schema_) {
                if (const auto added = addedColumn(create)) {
                    if (!present.contains(added->table) || present.contains(added->table + QLatin1Char('.') + added->column))
                        continue;
                }
                c.execute(SqlStatement(create));
            }
            // Our own number (a pragma takes no bound value); it commits with the schema.
            c.execute(SqlStatement(QStringLiteral("PRAGMA user_version = %1").arg(schemaVersion())));
        },
        [this] { ready(); }, [this](const SqlError& e) { fail(e); });
}

void DatabaseFile::ready()
{
    state_ = State::Ready;
    events_.dispatch(DatabaseEvent(DatabaseEvent::COMPLETE));
}

void DatabaseFile::fail(const SqlError& error)
{
    QString text = error.text;
    // Only once a pass: a fresh file that fails too is not renamed again.
    if (error.isDamagedFile() && setAside_.isEmpty()) {
        const std::optional<QString> why = setAside();
        if (!why) {
            LogManager::log(QStringLiteral("DatabaseFile: the damaged %1 database was kept as %2 and made afresh (%3)")
                                .arg(name_, QFileInfo(setAside_).fileName(), LogManager::shorten(error.text)));
            open();
            return;
        }
        text += QStringLiteral("; it could not be set aside: ") + *why;
    }
    state_ = State::Failed;
    logFailure(text);
    events_.dispatch(DatabaseEvent(DatabaseEvent::FAILED, text));
}

std::optional<QString> DatabaseFile::setAside()
{
    // The worker lets go of the file first.
    conn().close();
    const QString path = filePath();
    const QString stamp = Clock::now().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString kept = QStringLiteral("%1.damaged-%2").arg(path, stamp);
    for (int n = 2; QFileInfo::exists(kept) || QFileInfo(kept).isSymLink(); ++n)
        kept = QStringLiteral("%1.damaged-%2-%3").arg(path, stamp).arg(n);
    // A journal belongs to the file it was written for: it goes with it and never meets the
    // fresh file, which SQLite would otherwise "restore" from it. All move, or none.
    QStringList moved;
    const auto undo = [&moved, &path, &kept] {
        for (const QString& suffix : std::as_const(moved))
            QDir().rename(kept + suffix, path + suffix);
    };
    for (const QString& suffix : {QStringLiteral("-journal"), QStringLiteral("-wal"), QStringLiteral("-shm"), QString()}) {
        if (!suffix.isEmpty() && !QFileInfo::exists(path + suffix))
            continue;
        if (!QDir().rename(path + suffix, kept + suffix)) {
            undo();
            return QStringLiteral("cannot rename %1").arg(QFileInfo(path + suffix).fileName());
        }
        moved << suffix;
    }
    setAside_ = kept;
    return std::nullopt;
}

void DatabaseFile::close()
{
    if (conn_)
        conn_->close();
    state_ = State::Closed;
}
