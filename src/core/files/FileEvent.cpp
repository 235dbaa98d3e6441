/*
 * Defines separate type strings for download and load results, so a listener hears just the stage
 * it registered for.
 */
#include "core/files/FileEvent.h"

const QString FileEvent::FILE_DOWNLOAD_COMPLETE = QStringLiteral("fileDownloadComplete");
const QString FileEvent::FILE_DOWNLOAD_ERROR = QStringLiteral("fileDownloadError");
const QString FileEvent::FILE_LOAD_COMPLETE = QStringLiteral("fileLoadComplete");
const QString FileEvent::FILE_LOAD_ERROR = QStringLiteral("fileLoadError");
