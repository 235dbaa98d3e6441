#include "DemoAccount.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

std::optional<QString> DemoAccount::load(const QString& folder,
                                         const std::function<void(const QString&, const QString&)>& addPicture)
{
    QFile f(QDir(folder).filePath(QStringLiteral("authorisation.json")));
    if (!f.exists())
        return std::nullopt;
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("cannot read authorisation.json: %1").arg(f.errorString());
    QJsonParseError pe;
    const QJsonDocument doc = QJsonDocument::fromJson(f.readAll(), &pe);
    if (!doc.isObject())
        return QStringLiteral("authorisation.json is not a JSON object: %1").arg(pe.errorString());
    byChild_ = doc.object().value(QStringLiteral("byChild")).toObject();
    for (const QJsonValue& persons : byChild_)
        for (const QJsonValue& p : persons.toArray())
            addPicture(p[QStringLiteral("photo")].toString(), p[QStringLiteral("name")].toString());
    return std::nullopt;
}

std::optional<QJsonObject> DemoAccount::answer(const HttpRequest& r, const std::function<QString(const QString&)>& mediaUrl) const
{
    if (r.action() != QLatin1String("getAuthorisationList"))
        return std::nullopt;
    bool ok = false;
    const int child = r.field(QStringLiteral("childId")).trimmed().toInt(&ok);
    if (!ok || child <= 0)
        return QJsonObject{{QStringLiteral("result"), -1}, {QStringLiteral("reason"), QStringLiteral("Unknown child.")}};
    QJsonArray list;
    for (const QJsonValue& v : byChild_.value(QString::number(child)).toArray()) {
        QJsonObject p = v.toObject();
        const QString photo = p.value(QStringLiteral("photo")).toString();
        p.insert(QStringLiteral("photo"), photo.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(mediaUrl(photo)));
        list.append(p);
    }
    return QJsonObject{{QStringLiteral("result"), 1}, {QStringLiteral("authorisationList"), list}};
}
