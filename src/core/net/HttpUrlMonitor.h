#pragma once

#include "core/net/UrlMonitor.h"

#include <QPointer>
#include <QUrl>

class QNetworkReply;

// Probes an address with a HEAD request: any HTTP answer, whatever its status, means the
// server can be reached; no answer (refused, timed out, TLS failure) means it cannot.
class HttpUrlMonitor : public UrlMonitor {
    Q_OBJECT
public:
    static constexpr int PROBE_TIMEOUT = 10000;  // ms

    explicit HttpUrlMonitor(const QUrl& url, QObject* parent = nullptr);
    ~HttpUrlMonitor() override;

    void start() override;
    void stop() override { running_ = false; }
    bool running() const override { return running_; }
    bool available() const override { return available_; }
    QUrl url() const { return url_; }

private:
    QUrl url_;
    QPointer<QNetworkReply> probe_;
    bool running_ = false;
    bool available_ = false;
};
