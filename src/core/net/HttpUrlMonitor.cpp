#include "core/net/HttpUrlMonitor.h"

#include "core/net/NetworkAccess.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>

HttpUrlMonitor::HttpUrlMonitor(const QUrl& url, QObject* parent) : UrlMonitor(parent), url_(url) {}

HttpUrlMonitor::~HttpUrlMonitor()
{
    if (probe_) {
        probe_->disconnect(this);
        probe_->abort();
        probe_->deleteLater();
    }
}

void HttpUrlMonitor::start()
{
    running_ = true;
    if (probe_)
        return;  // the running probe's report answers this start too
    QNetworkRequest request(url_);
    request.setTransferTimeout(PROBE_TIMEOUT);
    QNetworkReply* reply = NetworkAccess::manager().head(request);
    probe_ = reply;
    connect(reply, &QNetworkReply::finished, this, [this, reply] {
        // An HTTP status means a server answered, also when it answered with an error.
        available_ = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
        probe_.clear();
        reply->deleteLater();
        // Reported also after stop(): a user who started later may still be waiting.
        emit status();
    });
}
