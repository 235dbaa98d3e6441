#include "HostSettings.h"

#include "core/config/AppConfig.h"
#include "core/net/ServerHosts.h"
#include "core/util/Paths.h"

#include <QDir>
#include <QFile>

namespace HostSettings {

QString origin(const OpenRequest& r)
{
    QString o = r.server.toString();
    while (o.endsWith(QLatin1Char('/')))
        o.chop(1);
    return o;
}

void useServer(const OpenRequest& r)
{
    const QString server = origin(r);
    if (ServerHosts::mayFetchByItself(server + QStringLiteral("/")))
        return;
    const QString path = QDir(Paths::applicationFolder()).filePath(QStringLiteral("host_settings.xml"));
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(QStringLiteral("<talvenor><server><reqPath>%1/vadu/teacherApp/</reqPath><reqFile>teacherAppRequest.php</reqFile>"
                               "<centrePath>%1/public/assets/media/centre/</centrePath></server></talvenor>")
                    .arg(server)
                    .toUtf8());
    f.close();
    AppConfig::setSettingsFile(path);
    AppConfig::loadNow();
}

}  // namespace HostSettings
