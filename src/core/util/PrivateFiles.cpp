/*
 * Makes folders and files with the modes PrivateFiles defines, or puts those modes on ones that
 * already exist, and returns false when that fails.
 */
#include "core/util/PrivateFiles.h"

#include "core/util/LogManager.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

bool restrict(const QString& path, QFileDevice::Permissions mode)
{
#ifdef Q_OS_UNIX
    if (!QFile::setPermissions(path, mode)) {
        LogManager::log(QStringLiteral("PrivateFiles: cannot restrict ") + LogManager::shorten(path));
        return false;
    }
#else
    // Off Unix no mode is set and the answer is still true.
    Q_UNUSED(path);
    Q_UNUSED(mode);
#endif
    return true;
}

}  // namespace

bool PrivateFiles::makeFolder(const QString& folder)
{
    const QFileInfo info(folder);
    if (info.exists() && !info.isDir())
        return false;
    if (!info.exists() && !QDir().mkpath(folder))
        return false;
    return restrict(folder, PrivateFiles::FOLDER_MODE);
}

bool PrivateFiles::makeFile(const QString& path)
{
    const QFileInfo info(path);
    if (info.exists()) {
        if (!info.isFile())
            return false;
        return restrict(path, PrivateFiles::FILE_MODE);
    }
    // NewOnly makes the open fail if the path has appeared since the check, so a file made
    // meanwhile is not taken over.
    QFile f(path);
    // Created with the owner-only mode already, so there is no moment it is readable by others.
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly, PrivateFiles::FILE_MODE))
        return false;
    f.close();
    // On Unix the umask can take bits away from the mode given to open; this sets it exactly.
    return restrict(path, PrivateFiles::FILE_MODE);
}
