#include "core/database/DatabaseFile.h"

#include "core/database/DatabaseEvent.h"
#include "core/util/LogManager.h"
#include "core/util/Paths.h"
#include "core/util/PrivateFiles.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QtEndian>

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

}  // namespace

DatabaseFile::DatabaseFile(const QString& name, const QString& fileName, const QStringList& schema,
                           const QStringList& setup)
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
        QObject::connect(conn_.get(), &SqlConnection::unhandledError, this,
                         [](const SqlError& e) { logFailure(e.text); });
    }
    return *conn_;
}

QString DatabaseFile::filePath() const
{
    return QDir(QDir(Paths::applicationStorage()).filePath(FOLDER)).filePath(fileName_);
}

void DatabaseFile::connect()
{
    if (state_ == State::Opening || state_ == State::CreatingSchema)
        return;
    SqlConnection& c = conn();
    if (c.isOpen()) {
        createSchema();
        return;
    }
    state_ = State::Opening;
    // Owner-only before SQLite first writes it; its journals take the file's mode. A path that
    // cannot be prepared is left to the open, which reports why.
    const QString path = filePath();
    if (PrivateFiles::makeFolder(Paths::applicationStorage()) && PrivateFiles::makeFolder(QFileInfo(path).absolutePath()))
        PrivateFiles::makeFile(path);
    c.open(
        path, setup_, this, [this] { checkVersion(); }, [this](const SqlError& e) { fail(e.text); });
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
                createSchema();
                return;
            }
            state_ = State::Ready;
            events_.dispatch(DatabaseEvent(DatabaseEvent::COMPLETE));
        },
        [this](const SqlError& e) { fail(e.text); });
}

void DatabaseFile::createSchema()
{
    state_ = State::CreatingSchema;
    SqlConnection& c = conn();
    // A failed CREATE (logged by the connection) rolls the whole pass back: a partly created
    // schema is never reported as complete.
    c.transaction(
        this,
        [this, &c] {
            for (const QString& create : schema_)
                c.execute(SqlStatement(create));
            // Our own number (a pragma takes no bound value); it commits with the schema.
            c.execute(SqlStatement(QStringLiteral("PRAGMA user_version = %1").arg(schemaVersion())));
        },
        [this] {
            state_ = State::Ready;
            events_.dispatch(DatabaseEvent(DatabaseEvent::COMPLETE));
        },
        [this](const SqlError& e) { fail(e.text); });
}

void DatabaseFile::fail(const QString& text)
{
    state_ = State::Failed;
    logFailure(text);
    events_.dispatch(DatabaseEvent(DatabaseEvent::FAILED, text));
}

void DatabaseFile::close()
{
    if (conn_)
        conn_->close();
    state_ = State::Closed;
}
