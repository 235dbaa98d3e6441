#include "attachments/CommMediaEvent.h"

const QString CommMediaEvent::PROCESS_UPLOAD = QStringLiteral("processUpload");
const QString CommMediaEvent::PROCESS_UPLOAD_DONE = QStringLiteral("processUploadDone");
const QString CommMediaEvent::PROCESS_UPLOAD_FAILED = QStringLiteral("processUploadFailed");
