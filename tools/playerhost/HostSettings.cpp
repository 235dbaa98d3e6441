#include "HostSettings.h"

#include "core/config/AppConfig.h"
#include "core/config/KeyValueStore.h"
#include "core/config/MyConstants.h"
#include "core/net/ServerHosts.h"
#include "core/util/Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTextStream>
#include <QUrlQuery>
#include <QXmlStreamReader>

namespace HostSettings {

QString origin(const OpenRequest& r)
{
    QString o = r.server.toString();
    while (o.endsWith(QLatin1Char('/')))
        o.chop(1);
    return o;
}

// The language the settings beside the app configure; English when they name none.
static QString configuredLanguage()
{
    QFile f(AppConfig::settingsFile());
    if (f.open(QIODevice::ReadOnly)) {
        QXmlStreamReader xml(&f);
        while (!xml.atEnd()) {
            if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("language")) {
                const QString language = xml.readElementText().trimmed();
                if (!language.isEmpty())
                    return language;
            }
        }
    }
    return QStringLiteral("English");
}

// The language the teacher chose in the app (empty when none): the app keeps it in its own
// storage, which is named after the app.
static QString appsChoice()
{
    const QString host = QCoreApplication::applicationName();
    QCoreApplication::setApplicationName(QStringLiteral("LintraTeacher"));
    const QString chosen = KeyValueStore(MyConstants::LANGUAGE_SO).value(QStringLiteral("languageSelected")).toString();
    QCoreApplication::setApplicationName(host);
    return chosen == AppConfig::ENGLISH_LANGUAGE || chosen == AppConfig::CHINESE_LANGUAGE ? chosen : QString();
}

void useServer(const OpenRequest& r)
{
    const QString server = origin(r);
    if (ServerHosts::mayFetchByItself(server + QStringLiteral("/")))
        return;
    // The app's own language goes with the server: without it the texts fall to Chinese.
    const QString language = configuredLanguage().toHtmlEscaped();
    const QString path = QDir(Paths::applicationFolder()).filePath(QStringLiteral("host_settings.xml"));
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(
            QStringLiteral(
                "<talvenor><language>%2</language><server><reqPath>%1/vadu/teacherApp/</reqPath><reqFile>teacherAppRequest.php</reqFile>"
                "<centrePath>%1/public/assets/media/centre/</centrePath></server></talvenor>")
                .arg(server, language)
                .toUtf8());
    f.close();
    AppConfig::setSettingsFile(path);
    // The texts follow the app's choice; without one, the configured language (a choice the
    // host stored at an earlier start is not the teacher's).
    const QString chosen = appsChoice();
    KeyValueStore(MyConstants::LANGUAGE_SO).setValue(QStringLiteral("languageSelected"), chosen.isEmpty() ? QVariant() : chosen);
    AppConfig::loadNow();
    QTextStream(stdout) << "texts: " << AppConfig::selectedLanguage() << Qt::endl;
}

void post(QNetworkAccessManager& net, QObject* context, const QString& action, const QMap<QString, QString>& fields,
          std::function<void(std::optional<QJsonObject>)> done)
{
    QUrlQuery form;
    form.addQueryItem(QStringLiteral("action"), action);
    for (auto it = fields.cbegin(); it != fields.cend(); ++it)
        form.addQueryItem(it.key(), it.value());
    QNetworkRequest req{QUrl(AppConfig::requestURL())};
    req.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded"));
    QNetworkReply* reply = net.post(req, form.toString(QUrl::FullyEncoded).toUtf8());
    QObject::connect(reply, &QNetworkReply::finished, context, [reply, done = std::move(done)] {
        reply->deleteLater();
        const QJsonObject body = QJsonDocument::fromJson(reply->readAll()).object().value(QStringLiteral("talvenor")).toObject();
        if (reply->error() != QNetworkReply::NoError || body.value(QStringLiteral("result")).toInt() != 1)
            done(std::nullopt);
        else
            done(body);
    });
}

QList<QJsonObject> entries(const QJsonObject& body, const char* key)
{
    QList<QJsonObject> list;
    for (const QJsonValue& v : body.value(QLatin1String(key)).toArray())
        if (v.isObject())
            list.append(v.toObject());
    return list;
}

}  // namespace HostSettings
