#include "core/net/FileUpload.h"

#include "core/net/NetworkAccess.h"
#include "core/net/UploadReply.h"

#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QRandomGenerator>

#include <algorithm>

namespace {
// As Qt's multipart bodies have it: 24 random bytes in Base64 (which may hold '+' and '/', so
// the Content-Type quotes it).
QByteArray newBoundary()
{
    quint32 random[6];
    QRandomGenerator::global()->fillRange(random);
    return "boundary_.oOo._" + QByteArray(reinterpret_cast<const char*>(random), sizeof random).toBase64();
}
}  // namespace

QByteArray FileUpload::fileDisposition(const QString& fileName)
{
    QString clean = fileName;
    for (QChar& c : clean)
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            c = QLatin1Char('_');
    QByteArray ascii;
    for (const QChar c : std::as_const(clean)) {
        const char16_t u = c.unicode();
        ascii.append(u >= 0x20 && u < 0x7F && u != '"' && u != '\\' ? char(u) : '_');
    }
    if (ascii.isEmpty())
        ascii = QByteArrayLiteral("file");
    QByteArray out = QByteArrayLiteral("form-data; name=\"file\"; filename=\"") + ascii + '"';
    if (QString::fromLatin1(ascii) != clean)
        out += QByteArrayLiteral("; filename*=UTF-8''") + clean.toUtf8().toPercentEncoding("!#$&+^`|~");
    return out;
}

QNetworkReply* FileUpload::post(const QString& url, const FormFields& fields, QFile* openFile, int idleMs)
{
    // The transfer is our own (UploadReply, on libcurl in a thread of its own) rather than Qt's:
    // Qt's HTTP thread takes a body from the posting thread 16 KiB at a time, with a round trip
    // between the two threads for each piece, whatever the device, and a large file went at
    // well under curl's speed that way. The body is the multipart form Qt's QHttpMultiPart
    // made, byte for byte: each field, then the file part, each after the boundary line, then
    // the closing boundary (bench_upload compares the upload with curl against the demo server).
    const QByteArray boundary = newBoundary();
    const QByteArray line = "--" + boundary + "\r\n";
    QByteArray head;
    for (const auto& [name, value] : fields.fields())
        head += line + "Content-Disposition: form-data; name=\"" + name.toLatin1() + "\"\r\n\r\n" + value.toUtf8() + "\r\n";
    head += line + "Content-Disposition: " + fileDisposition(QFileInfo(openFile->fileName()).fileName()) +
            "\r\nContent-Type: application/octet-stream\r\n\r\n";
    UploadReply::Body body{"multipart/form-data; boundary=\"" + boundary + '"', head, openFile, "\r\n--" + boundary + "--\r\n"};
    // A child of the one client, so that it ends with it at quit like Qt's own replies.
    auto* reply = new UploadReply(QUrl(url), std::move(body), 2 * std::max(idleMs, 500), &NetworkAccess::manager());
    NetworkAccess::watchIdle(reply, idleMs);
    return reply;
}
