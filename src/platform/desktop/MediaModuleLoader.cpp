#include "platform/desktop/MediaModuleLoader.h"

#include "core/util/LogManager.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

namespace {
// Beside the executable; a program built into another folder of the build (a benchmark) finds
// the module where the build puts it.
QStringList candidates()
{
    QStringList folders{QCoreApplication::applicationDirPath()};
#ifdef LINTRA_MEDIA_MODULE_BUILD_DIR
    folders << QStringLiteral(LINTRA_MEDIA_MODULE_BUILD_DIR);
#endif
    QStringList paths;
    for (const QString& folder : folders)
        paths << QDir(folder).filePath(QLatin1String(MEDIA_MODULE_NAME));
    paths.removeDuplicates();
    return paths;
}

LoadedMediaModule load()
{
    QStringList errors;
    for (const QString& path : candidates()) {
        // A loaded library stays in memory when its QLibrary goes: only unload() would unload it.
        QLibrary library(path);
        if (library.load()) {
            if (auto entry = reinterpret_cast<MediaModuleEntry>(library.resolve(MEDIA_MODULE_ENTRY)))
                return {entry(), QString()};
        }
        errors << library.errorString();
    }
    const LoadedMediaModule failed{nullptr,
                                   QStringLiteral("the media module cannot be loaded: ") + errors.join(QStringLiteral("; "))};
    LogManager::log(LogManager::shorten(failed.error));
    return failed;
}
}  // namespace

const LoadedMediaModule& loadMediaModule()
{
    static const LoadedMediaModule loaded = load();
    return loaded;
}
