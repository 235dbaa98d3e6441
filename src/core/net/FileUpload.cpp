#include "core/net/FileUpload.h"

#include "core/net/NetworkAccess.h"

#include <QFile>
#include <QFileInfo>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>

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
    // Qt's HTTP thread takes a body from the thread that posted it 16 KiB at a time, with a
    // round trip between the two threads for each piece, whatever the device. Against a server
    // that only reads, a large file goes at about a third of curl's speed this way, and at the
    // same speed with one sequential device of large reads, an unbuffered file, buffering or
    // HTTP/2 turned off, or the request made on a thread of its own (bench_upload compares the
    // upload with curl against the demo server).
    auto* multipart = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    for (const auto& [name, value] : fields.fields()) {
        QHttpPart part;
        part.setHeader(QNetworkRequest::ContentDispositionHeader, QStringLiteral("form-data; name=\"%1\"").arg(name));
        part.setBody(value.toUtf8());
        multipart->append(part);
    }
    QHttpPart filePart;
    filePart.setRawHeader("Content-Disposition", fileDisposition(QFileInfo(openFile->fileName()).fileName()));
    filePart.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/octet-stream"));
    filePart.setBodyDevice(openFile);
    openFile->setParent(multipart);
    multipart->append(filePart);

    QNetworkRequest request{QUrl(url)};
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    QNetworkReply* reply = NetworkAccess::manager().post(request, multipart);
    multipart->setParent(reply);
    NetworkAccess::watchIdle(reply, idleMs);
    return reply;
}
