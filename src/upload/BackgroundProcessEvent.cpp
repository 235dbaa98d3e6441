/*
 * Defines the type strings under which an upload job's events and the queue trigger are raised.
 * Compare against the constants, since a text need not follow its constant's name (SHOW_MESSAGE
 * holds "showBGProcessMessage"). They are set during static initialisation, so a static
 * initialiser in another source file cannot count on them.
 */
#include "upload/BackgroundProcessEvent.h"

const QString BackgroundProcessEvent::TRIGGER_PROCESS = QStringLiteral("triggerProcess");
const QString BackgroundProcessEvent::PROCESS_DONE = QStringLiteral("processDone");
const QString BackgroundProcessEvent::UPLOAD_START = QStringLiteral("uploadStart");
const QString BackgroundProcessEvent::UPLOAD_PROGRESS = QStringLiteral("uploadProgress");
const QString BackgroundProcessEvent::UPLOAD_DONE = QStringLiteral("uploadDone");
const QString BackgroundProcessEvent::PROCESS_FAILED = QStringLiteral("processFailed");
const QString BackgroundProcessEvent::RETRY_UPLOAD = QStringLiteral("retryUploadProcess");
const QString BackgroundProcessEvent::SHOW_MESSAGE = QStringLiteral("showBGProcessMessage");
const QString BackgroundProcessEvent::IO_ERROR = QStringLiteral("ioError");
const QString BackgroundProcessEvent::DELETE_UPLOAD_CACHE_RECORD = QStringLiteral("deleteGalleryUploadCashRecord");
