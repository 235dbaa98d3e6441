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

// The Content-Disposition value of the file part for a device file's name. The name is the
// device's and may hold anything: control characters become "_" (a CR or LF would end the
// header line), `filename` holds only printable ASCII without '"' and '\\' (others "_";
// "file" when nothing is left), and when that is not the whole name `filename*` carries it
// as UTF-8 (RFC 5987).
QByteArray fileDisposition(const QString& fileName);

}  // namespace FileUpload
