#include "core/database/LoginDBConnection.h"

const QString LoginDBConnection::FILE_NAME = QStringLiteral("login_cache_03082017.sqlite");

DatabaseFile& LoginDBConnection::file()
{
    // secure_delete: a value that is replaced or deleted (an old password form) is overwritten
    // in the file instead of lingering in free pages.
    static DatabaseFile f(QStringLiteral("login"), FILE_NAME,
                          {QStringLiteral("CREATE TABLE IF NOT EXISTS login (username VARCHAR, password VARCHAR)")},
                          {QStringLiteral("PRAGMA secure_delete = ON")});
    return f;
}

void LoginDBConnection::connect()
{
    // The key store is not asked here: its client libraries (the Secret Service's) are loaded
    // on its first use, which a start without a protected password puts after the first
    // frame of the login screen. A stored protected password asks for the key when it is read.
    file().connect();
}
