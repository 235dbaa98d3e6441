/*
 * Hands out one shared monitor: the one set, or else an HTTP one made on first use.
 */
#include "core/net/InternetConnManager.h"

#include "core/config/AppConfig.h"
#include "core/net/HttpUrlMonitor.h"

#include <QCoreApplication>
#include <QPointer>

namespace {
QPointer<UrlMonitor> g_monitor;
QPointer<UrlMonitor> g_own;
}  // namespace

UrlMonitor& InternetConnManager::urlMonitor()
{
    if (!g_monitor) {
        if (!g_own)
            g_own = new HttpUrlMonitor(QUrl(AppConfig::requestURL()), QCoreApplication::instance());
        g_monitor = g_own;
    }
    return *g_monitor;
}

void InternetConnManager::setUrlMonitor(UrlMonitor* monitor)
{
    g_monitor = monitor;
    // The next urlMonitor() then builds a new one from the request URL of that moment.
    if (!monitor && g_own)
        delete g_own.data();
}
