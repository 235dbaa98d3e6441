#include "core/database/LoginDBConnection.h"

#include "core/database/CredentialCipher.h"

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
    CredentialCipher::instance().prefetch();
    file().connect();
}
