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

namespace {
QPointer<QNetworkAccessManager> g_manager;
}

QNetworkAccessManager& NetworkAccess::manager()
{
    if (!g_manager)
        g_manager = new QNetworkAccessManager(QCoreApplication::instance());
    return *g_manager;
}

void NetworkAccess::release()
{
    delete g_manager.data();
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
    // A request queued behind the other connections to its host gets its whole wait again once
    // its connection opens and once it has gone out. (The wait still starts at once: not every
    // transport is sure to say when a request went out, and every wait must end.)
    QObject::connect(reply, &QNetworkReply::socketStartedConnecting, timer, moved);
    QObject::connect(reply, &QNetworkReply::requestSent, timer, moved);
    timer->start();
}

bool NetworkAccess::wentIdle(const QNetworkReply* reply) { return reply && reply->property(WENT_IDLE).toBool(); }
