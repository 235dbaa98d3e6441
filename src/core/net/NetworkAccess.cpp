#include "core/net/NetworkAccess.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QTimer>

namespace {
int g_idleLimit = NetworkAccess::IDLE_LIMIT_MS;
constexpr const char* WENT_IDLE = "lintraWentIdle";
}  // namespace

QNetworkAccessManager& NetworkAccess::manager()
{
    static QPointer<QNetworkAccessManager> nam;
    if (!nam)
        nam = new QNetworkAccessManager(QCoreApplication::instance());
    return *nam;
}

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
    timer->start();
}

bool NetworkAccess::wentIdle(const QNetworkReply* reply) { return reply && reply->property(WENT_IDLE).toBool(); }
