#include "core/net/NetworkAccess.h"

#include <QCoreApplication>
#include <QIODevice>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>

#include <cstring>

namespace {
int g_idleLimit = NetworkAccess::IDLE_LIMIT_MS;
constexpr const char* WENT_IDLE = "lintraWentIdle";
constexpr const char* WENT_OVERSIZE = "lintraWentOversize";
}  // namespace

namespace {
QPointer<QNetworkAccessManager> g_manager;

// A request body that is read once, front to back: it cannot seek back to its start, which is
// what the HTTP stack needs before it sends a request again by itself.
class ForwardOnlyBody : public QIODevice {
public:
    explicit ForwardOnlyBody(QByteArray bytes) : bytes_(std::move(bytes)) { open(QIODevice::ReadOnly); }
    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override { return bytes_.size() - read_ + QIODevice::bytesAvailable(); }
    bool reset() override { return false; }
    bool seek(qint64) override { return false; }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        if (read_ >= bytes_.size())
            return -1;  // the end of a sequential device
        const qint64 n = qMin(maxSize, bytes_.size() - read_);
        std::memcpy(data, bytes_.constData() + read_, size_t(n));
        read_ += n;
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    const QByteArray bytes_;
    qint64 read_ = 0;
};
}  // namespace

QNetworkAccessManager& NetworkAccess::manager()
{
    if (!g_manager)
        g_manager = new QNetworkAccessManager(QCoreApplication::instance());
    return *g_manager;
}

void NetworkAccess::release() { delete g_manager.data(); }

int NetworkAccess::idleLimit() { return g_idleLimit; }

void NetworkAccess::setIdleLimit(int ms) { g_idleLimit = ms > 0 ? ms : IDLE_LIMIT_MS; }

void NetworkAccess::watchIdle(QNetworkReply* reply, int ms)
{
    auto* timer = new QTimer(reply);
    timer->setSingleShot(true);
    timer->setInterval(ms);
    QObject::connect(timer, &QTimer::timeout, reply, [reply] {
        reply->setProperty(WENT_IDLE, true);
        reply->abort();
    });
    auto moved = [timer] { timer->start(); };
    QObject::connect(reply, &QNetworkReply::uploadProgress, timer, moved);
    QObject::connect(reply, &QNetworkReply::downloadProgress, timer, moved);
    QObject::connect(reply, &QNetworkReply::metaDataChanged, timer, moved);
    QObject::connect(reply, &QNetworkReply::finished, timer, &QTimer::stop);
    // A request queued behind the other connections to its host gets its whole wait again once
    // its connection opens and once it has gone out. (The wait still starts at once: not every
    // transport is sure to say when a request went out, and every wait must end.)
    QObject::connect(reply, &QNetworkReply::socketStartedConnecting, timer, moved);
    QObject::connect(reply, &QNetworkReply::requestSent, timer, moved);
    timer->start();
}

bool NetworkAccess::wentIdle(const QNetworkReply* reply) { return reply && reply->property(WENT_IDLE).toBool(); }

void NetworkAccess::capReply(QNetworkReply* reply, qint64 maxBytes)
{
    const auto over = [reply, maxBytes](qint64 bytes) {
        if (bytes <= maxBytes || reply->property(WENT_OVERSIZE).toBool())
            return;
        reply->setProperty(WENT_OVERSIZE, true);
        reply->abort();
    };
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, over] {
        const QVariant announced = reply->header(QNetworkRequest::ContentLengthHeader);
        if (announced.isValid())
            over(announced.toLongLong());
    });
    // Qt reports the progress at most every 100 ms; what waits to be read tells at once.
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [over](qint64 received, qint64) { over(received); });
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [reply, over] { over(reply->bytesAvailable()); });
}

bool NetworkAccess::wentOversize(const QNetworkReply* reply) { return reply && reply->property(WENT_OVERSIZE).toBool(); }

QNetworkReply* NetworkAccess::postOnce(QNetworkRequest request, const QByteArray& body)
{
    // Streamed as it is, not buffered by Qt (a buffered body is a copy Qt can rewind): that
    // needs the length given beforehand.
    request.setHeader(QNetworkRequest::ContentLengthHeader, body.size());
    request.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
    auto* device = new ForwardOnlyBody(body);
    QNetworkReply* reply = manager().post(request, device);
    device->setParent(reply);
    return reply;
}
