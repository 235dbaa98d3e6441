#include "core/net/ServerHosts.h"

#include "core/config/AppConfig.h"

#include <QUrl>

namespace {
bool isWebAddress(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

// Where the network stack connects for an address: its scheme, its host (IDN in its ASCII
// form, lower-cased) and its port (the scheme's own when none is written). Empty for an
// address that cannot be fetched.
QString originOf(const QUrl& url)
{
    if (!isWebAddress(url) || url.host().isEmpty())
        return QString();
    const QString scheme = url.scheme().toLower();
    const int port = url.port(scheme == QLatin1String("https") ? 443 : 80);
    return scheme + QLatin1String("://") + url.host(QUrl::FullyEncoded).toLower() + QLatin1Char(':') + QString::number(port);
}
}  // namespace

bool ServerHosts::mayFetchByItself(const QString& address)
{
    // Read as the downloads read it, so that the place judged is the place connected to.
    const QUrl url(address);
    const QString origin = originOf(url);
    if (origin.isEmpty() || !url.userInfo().isEmpty())
        return false;
    for (const QString& configured : {AppConfig::requestURL(), AppConfig::centrePath()}) {
        if (origin == originOf(QUrl(configured)))
            return true;
    }
    return false;
}
