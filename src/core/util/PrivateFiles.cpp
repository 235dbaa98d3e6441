#include "core/util/PrivateFiles.h"

#include "core/util/LogManager.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

constexpr QFileDevice::Permissions kFolderMode =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadUser
    | QFileDevice::WriteUser | QFileDevice::ExeUser;
constexpr QFileDevice::Permissions kFileMode =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser;

bool restrict(const QString& path, QFileDevice::Permissions mode)
{
#ifdef Q_OS_UNIX
    if (!QFile::setPermissions(path, mode)) {
        LogManager::log(QStringLiteral("PrivateFiles: cannot restrict ") + LogManager::shorten(path));
        return false;
    }
#else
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
    return restrict(folder, kFolderMode);
}

bool PrivateFiles::makeFile(const QString& path)
{
    const QFileInfo info(path);
    if (info.exists()) {
        if (!info.isFile())
            return false;
        return restrict(path, kFileMode);
    }
    QFile f(path);
    // Created with the owner-only mode already, so there is no moment it is readable by others.
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly, kFileMode))
        return false;
    f.close();
    return restrict(path, kFileMode);
}
