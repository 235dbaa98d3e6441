#include "core/net/ServerHosts.h"

#include "core/config/AppConfig.h"

#include <QUrl>

namespace {
bool isWebAddress(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

// The host as the network stack connects to it (IDN in its ASCII form), lower-cased; empty for
// an address that cannot be fetched.
QString hostOf(const QUrl& url)
{
    return isWebAddress(url) ? url.host(QUrl::FullyEncoded).toLower() : QString();
}
}  // namespace

bool ServerHosts::mayFetchByItself(const QString& address)
{
    // Read as the downloads read it, so that the host judged is the host connected to.
    const QUrl url(address);
    const QString host = hostOf(url);
    if (host.isEmpty() || !url.userInfo().isEmpty())
        return false;
    for (const QString& configured : {AppConfig::requestURL(), AppConfig::centrePath()}) {
        if (host == hostOf(QUrl(configured)))
            return true;
    }
    return false;
}
