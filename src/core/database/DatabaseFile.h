#pragma once

#include <QSet>

#include "core/database/SqlConnection.h"
#include "framework/EventDispatcher.h"

#include <QObject>
#include <QStringList>

#include <memory>
#include <optional>

// One database file of the app in the "cache" folder of the application storage, with its
// connection and its schema pass. DBConnection and LoginDBConnection are the two instances.
class DatabaseFile : public QObject {
    Q_OBJECT
public:
    enum class State { Closed, Opening, CreatingSchema, Ready, Failed };

    static const QString FOLDER;

    // `setup`: connection pragmas run right after the open, before the schema pass.
    DatabaseFile(const QString& name, const QString& fileName, const QStringList& schema, const QStringList& setup = {});
    ~DatabaseFile() override;

    // The connection, made on first use (statements issued before the open fail, logged).
    SqlConnection& conn();
    EventDispatcher& eventDispatcher() { return events_; }

    // Opens the file when it is not open (its folder 0700 and the file 0600 where the platform
    // has such modes), then, unless the file's user_version is schemaVersion() already, creates
    // the schema and sets that version inside one transaction, and raises
    // DatabaseEvent::COMPLETE, or DatabaseEvent::FAILED with the error text. On a file that is
    // already open the schema pass runs again. While a pass runs, a second call does nothing:
    // the running pass reports.
    //
    // A file that turns out damaged on the way (SqlError::isDamagedFile) is renamed, with its
    // journals, to a dated name beside it (it may hold what was never sent) and a fresh file
    // is made in its place; setAsidePath() then names the kept file. A file that is only
    // locked, read-only or on a full disk is never moved: that fails as before.
    void connect();
    // The path the damaged file was kept under by the last connect() (also when that pass
    // failed afterwards), or empty.
    QString setAsidePath() const { return setAside_; }
    // The number a file holding this schema carries as its user_version: drawn from the
    // statements, so any change of the schema gives a new one (never 0).
    int schemaVersion() const;

    State state() const { return state_; }
    bool isReady() const { return state_ == State::Ready; }
    QString filePath() const;
    const QStringList& schema() const { return schema_; }

    // Finishes every issued statement and closes the file (blocks). Shutdown and tests.
    void close();

private:
    void open();
    void checkVersion();
    void readColumns();
    // present: the columns the file has, as "table.column", and its tables ("table").
    void createSchema(const QSet<QString>& present);
    void ready();
    void fail(const SqlError& error);
    // Renames the damaged file and its journals; why not, when it could not.
    std::optional<QString> setAside();

    QString name_;
    QString fileName_;
    QStringList schema_;
    QStringList setup_;
    std::unique_ptr<SqlConnection> conn_;
    EventDispatcher events_;
    State state_ = State::Closed;
    QString setAside_;
};
