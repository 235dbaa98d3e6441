#include "animation/ByteDownload.h"

#include "core/net/NetworkAccess.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>
#include <QUrl>

namespace anim {

ByteDownload::ByteDownload(const QString& url, qsizetype maxBytes, Done done, QObject* parent)
    : QObject(parent), maxBytes_(maxBytes), done_(std::move(done))
{
    const QUrl u(url);
    const QString scheme = u.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) {
        QNetworkRequest request(u);
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
        reply_ = NetworkAccess::manager().get(request);
        NetworkAccess::watchIdle(reply_, NetworkAccess::idleLimit());
        connect(reply_, &QNetworkReply::downloadProgress, this, [this](qint64 received, qint64) {
            if (received > maxBytes_ && reply_) {
                QNetworkReply* r = reply_;
                reply_ = nullptr;
                r->abort();
                r->deleteLater();
                finish(std::nullopt, QStringLiteral("the file is larger than %1 bytes").arg(maxBytes_));
            }
        });
        connect(reply_, &QNetworkReply::finished, this, [this] {
            QNetworkReply* r = reply_;
            if (!r)
                return;
            reply_ = nullptr;
            r->deleteLater();
            const int status = r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            if (r->error() != QNetworkReply::NoError || status < 200 || status > 299) {
                const QString why = NetworkAccess::wentIdle(r) ? QStringLiteral("no data arrived in time") : r->errorString();
                finish(std::nullopt, why);
                return;
            }
            finish(r->readAll(), {});
        });
        return;
    }
    QTimer::singleShot(0, this, [this] { finish(std::nullopt, QStringLiteral("only http and https addresses are fetched")); });
}

ByteDownload::~ByteDownload()
{
    done_ = nullptr;
    cancel();
}

void ByteDownload::cancel()
{
    running_ = false;
    done_ = nullptr;
    if (QNetworkReply* r = reply_) {
        reply_ = nullptr;
        r->disconnect(this);
        r->abort();
        r->deleteLater();
    }
}

void ByteDownload::finish(std::optional<QByteArray> bytes, const QString& reason)
{
    if (!running_)
        return;
    running_ = false;
    Done done = std::move(done_);
    done_ = nullptr;
    if (done)
        done(std::move(bytes), reason);
}

}  // namespace anim
