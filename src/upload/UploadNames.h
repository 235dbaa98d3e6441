#pragma once

#include <QString>

// The names and codes a job uploads and registers a file under.
namespace UploadNames {

// The registration category of a module: gallery 5, class news 2, message 6, infant care 10,
// routine care 11, daily log 12; 0 for any other code.
int category(const QString& mode);

// The server name of a device file: the part of its name before the first "." with each of
// ~ % & \ ; : " ' , < > ? # and every white space replaced by "_", then "_", the module,
// "_", the Unix seconds of unixMs (rounded) and "." with the extension after the last "."
// (case kept; none when the name has no "."). Only the name behind the last "/" counts.
QString serverFileName(const QString& deviceName, const QString& mode, qint64 unixMs);

// serverFileName, made unique within the run: a name already given out gets "-2", "-3"...
// after its base part, so two files of the same name in the same second never meet on the
// server. The module still reads back from the end.
QString uniqueServerFileName(const QString& deviceName, const QString& mode, qint64 unixMs);

// The name a file is registered under: a HEIC file that the server accepted (its reply had
// `data`) is registered as the JPEG the server made of it (".jpg" in place of the first
// "." followed by the extension as written); any other name as it is.
QString registeredName(const QString& serverName, bool serverConverted);

}  // namespace UploadNames
