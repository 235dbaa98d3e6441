#pragma once

#include "core/database/DatabaseFile.h"

// The credential database, separate from the cache: table `login` with the user name and the
// protected password of the last login. Its statements never wait for the cache's. Static only;
// used like DBConnection.
class LoginDBConnection {
public:
    static const QString FILE_NAME;

    static SqlConnection& conn() { return file().conn(); }
    static EventDispatcher& eventDispatcher() { return file().eventDispatcher(); }
    // Also starts fetching the credential key, so the first read of the stored password does
    // not wait for the key store.
    static void connect();
    static bool isReady() { return file().isReady(); }
    static QString filePath() { return file().filePath(); }
    // Tests: finishes what was issued and closes the file; the next connect() opens it again.
    static void reset() { file().close(); }

    static DatabaseFile& file();
};
