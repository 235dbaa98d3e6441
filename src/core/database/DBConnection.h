#pragma once

#include "core/database/DatabaseFile.h"

// The cache database: what the server last sent for every feature, the unread state, the
// attendance changes not yet sent, unfinished gallery uploads and the push token. Static only.
//
// Start-up listens for DatabaseEvent::COMPLETE (or FAILED) on eventDispatcher() and then calls
// connect(). Afterwards every table manager issues its statements on conn(); a command that
// saves a reply does so inside conn().transaction(...), which issues the saves and the reads
// that must see them in its work and ends in exactly one of its two handlers (one issued while
// another command's transaction is open waits for it to end; only a call from inside a running
// work joins that transaction).
class DBConnection {
public:
    static const QString FILE_NAME;

    static SqlConnection& conn() { return file().conn(); }
    static EventDispatcher& eventDispatcher() { return file().eventDispatcher(); }
    static void connect() { file().connect(); }
    static bool isReady() { return file().isReady(); }
    static QString filePath() { return file().filePath(); }
    // Tests: finishes what was issued and closes the file; the next connect() opens it again.
    static void reset() { file().close(); }

    // The CREATE TABLE IF NOT EXISTS statements of the schema, in creation order.
    static QStringList schema();

    static DatabaseFile& file();
};
