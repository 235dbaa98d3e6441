#include "attachments/CommMediaEvent.h"

const QString CommMediaEvent::PROCESS_UPLOAD = QStringLiteral("processUpload");
const QString CommMediaEvent::PROCESS_UPLOAD_DONE = QStringLiteral("processUploadDone");
const QString CommMediaEvent::PROCESS_UPLOAD_FAILED = QStringLiteral("processUploadFailed");
const QString CommMediaEvent::FIND_UPLOAD = QStringLiteral("findUpload");
const QString CommMediaEvent::FIND_UPLOAD_DONE = QStringLiteral("findUploadDone");
const QString CommMediaEvent::FIND_UPLOAD_FAILED = QStringLiteral("findUploadFailed");
