#pragma once

#include "core/net/FormFields.h"

class QFile;
class QNetworkReply;

namespace FileUpload {

// Posts the fields and then the file as a multipart form to url: the file in the part "file"
// under its own name, streamed from the open file (never held in memory), which the reply
// takes over. A same-origin redirect is followed; no bytes moving for idleMs ends the reply
// as a transport failure (NetworkAccess::watchIdle).
QNetworkReply* post(const QString& url, const FormFields& fields, QFile* openFile, int idleMs);

}  // namespace FileUpload
