#include "core/util/Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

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
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QDir::currentPath();
}

void Paths::setApplicationFolder(const QString& folder) { g_appFolder = folder; }

QString Paths::documents() { return writable(QStandardPaths::DocumentsLocation, QStringLiteral("Documents")); }

QString Paths::applicationStorage()
{
    QString p = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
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
