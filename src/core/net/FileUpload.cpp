#include "core/net/FileUpload.h"

#include "core/net/NetworkAccess.h"

#include <QFile>
#include <QFileInfo>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>

QNetworkReply* FileUpload::post(const QString& url, const FormFields& fields, QFile* openFile, int idleMs)
{
    auto* multipart = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    for (const auto& [name, value] : fields.fields()) {
        QHttpPart part;
        part.setHeader(QNetworkRequest::ContentDispositionHeader, QStringLiteral("form-data; name=\"%1\"").arg(name));
        part.setBody(value.toUtf8());
        multipart->append(part);
    }
    QString fileName = QFileInfo(openFile->fileName()).fileName();
    fileName.replace(QLatin1Char('"'), QLatin1Char('_'));
    QHttpPart filePart;
    filePart.setHeader(QNetworkRequest::ContentDispositionHeader,
                       QStringLiteral("form-data; name=\"file\"; filename=\"%1\"").arg(fileName));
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
