/*
 * Picks the app's folders, asking Qt for the writable ones and falling back to a place under the
 * home folder where Qt has no answer. applicationFolder returns a set override before anything
 * else, so setApplicationFolder has to come before the calls it should affect. Only documents()
 * keeps a looked-up answer between calls.
 */
#include "core/util/Paths.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QMutex>
#include <QMutexLocker>
#include <QStandardPaths>

#include <utility>

namespace {
QString g_appFolder;

QString writable(QStandardPaths::StandardLocation loc, const QString& fallbackUnderHome)
{
    QString p = QStandardPaths::writableLocation(loc);
    if (p.isEmpty())
        p = QDir::home().filePath(fallbackUnderHome);
    return p;
}
}

QString Paths::applicationFolder()
{
    if (!g_appFolder.isEmpty())
        return g_appFolder;
    // applicationDirPath needs the application object; before there is one, the current folder
    // stands in.
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QDir::currentPath();
}

void Paths::setApplicationFolder(const QString& folder) { g_appFolder = folder; }

QString Paths::documents()
{
    // Qt reads and parses user-dirs.dirs for every answer, and each file path the app makes
    // (a grid cell bound while scrolling) asks: the answer is kept for as long as the
    // variables it follows stay the same.
    static QMutex mutex;
    static QByteArray key;
    static QString folder;
    // A zero byte cannot occur inside a variable, so neighbouring values cannot run together into
    // the same key.
    QByteArray now = qgetenv("HOME") + '\0' + qgetenv("XDG_CONFIG_HOME") + '\0' + qgetenv("XDG_DOCUMENTS_DIR") + '\0' +
                     (QStandardPaths::isTestModeEnabled() ? '1' : '0');
    const QMutexLocker lock(&mutex);
    if (folder.isEmpty() || now != key) {
        folder = writable(QStandardPaths::DocumentsLocation, QStringLiteral("Documents"));
        key = std::move(now);
    }
    return folder;
}

QString Paths::applicationStorage()
{
    QString p = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // Qt builds this path from the organisation and application names; with neither set it equals
    // the shared folder, so a folder of the app's own is added.
    if (p.isEmpty() || p == QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        p = QDir(writable(QStandardPaths::GenericDataLocation, QStringLiteral(".local/share")))
                .filePath(QStringLiteral("LintraTeacher"));
    return p;
}

QString Paths::cache()
{
    QString p = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    if (p.isEmpty() || p == QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation))
        p = QDir(writable(QStandardPaths::GenericCacheLocation, QStringLiteral(".cache")))
                .filePath(QStringLiteral("LintraTeacher"));
    return p;
}
