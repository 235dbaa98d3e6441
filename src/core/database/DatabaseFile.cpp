#include "core/database/DatabaseFile.h"

#include "core/database/DatabaseEvent.h"
#include "core/util/LogManager.h"
#include "core/util/Paths.h"

#include <QCoreApplication>
#include <QDir>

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
    c.open(
        filePath(), setup_, this, [this] { createSchema(); }, [this](const SqlError& e) { fail(e.text); });
}

void DatabaseFile::createSchema()
{
    state_ = State::CreatingSchema;
    conn().begin(
        this,
        [this] {
            if (schema_.isEmpty()) {
                finishSchema(QString());
                return;
            }
            // The first failure decides; the pass waits for the last CREATE before it commits
            // or rolls back, so a partly created schema is never reported as complete.
            auto failure = std::make_shared<QString>();
            for (int i = 0; i < schema_.size(); ++i) {
                const bool last = i == schema_.size() - 1;
                conn().execute(
                    SqlStatement(schema_.at(i)), this,
                    [this, last, failure](const SqlResult&) {
                        if (last)
                            finishSchema(*failure);
                    },
                    [this, last, failure](const SqlError& e) {
                        logFailure(e.text);
                        if (failure->isEmpty())
                            *failure = e.text;
                        if (last)
                            finishSchema(*failure);
                    });
            }
        },
        [this](const SqlError& e) { fail(e.text); });
}

void DatabaseFile::finishSchema(const QString& failure)
{
    if (!failure.isEmpty()) {
        conn().rollback(this, {}, [](const SqlError& e) { logFailure(e.text); });
        fail(failure, true);
        return;
    }
    conn().commit(
        this,
        [this] {
            state_ = State::Ready;
            lastError_.clear();
            events_.dispatch(DatabaseEvent(DatabaseEvent::COMPLETE));
        },
        [this](const SqlError& e) { fail(e.text); });
}

void DatabaseFile::fail(const QString& text, bool logged)
{
    state_ = State::Failed;
    lastError_ = text;
    if (!logged)
        logFailure(text);
    events_.dispatch(DatabaseEvent(DatabaseEvent::FAILED, text));
}

void DatabaseFile::close()
{
    if (conn_)
        conn_->close();
    state_ = State::Closed;
}
