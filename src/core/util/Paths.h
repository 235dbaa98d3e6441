#pragma once

#include <QString>

// The device folders the app writes to. On the desktop they follow the XDG folders, so a
// test sandbox that points HOME and XDG_* elsewhere gets fresh ones.
class Paths {
public:
    // The application's own (read-only) folder: Application.xml, config/, images/.
    static QString applicationFolder();
    static void setApplicationFolder(const QString& folder);  // tests and tools
    // The user's documents folder (the product folder "Lintra" lies in it). Read once for
    // each home and XDG configuration folder; a user-dirs.dirs edited while the app runs
    // takes effect at the next start.
    static QString documents();
    // The application's private storage folder (cache/ databases, recorded audio).
    static QString applicationStorage();
    // The application's cache folder.
    static QString cache();
};
