/*
 * Hands a HEIC file to the media module and returns JPEG bytes; convert() passes a failure's
 * reason back, while jpegBytes() logs it and returns the bytes alone.
 */
#include "platform/desktop/DesktopHeicConverter.h"

#include "core/util/LogManager.h"
#include "platform/desktop/MediaModuleLoader.h"

QByteArray DesktopHeicConverter::jpegBytes(const QString& path)
{
    Result converted = convert(path);
    if (!converted.ok())
        LogManager::log(QStringLiteral("HEIC conversion of %1 failed: %2").arg(path, LogManager::shorten(converted.error)));
    return converted.jpeg;
}

DesktopHeicConverter::Result DesktopHeicConverter::convert(const QString& path)
{
    const LoadedMediaModule& media = loadMediaModule();
    // Without the module, the loader's own error text is returned in place of a conversion's.
    if (!media.module)
        return Result{QByteArray(), media.error};
    return media.module->heicToJpeg(path, JPEG_QUALITY);
}
