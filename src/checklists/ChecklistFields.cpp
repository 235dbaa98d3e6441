#include "checklists/ChecklistFields.h"

#include "core/net/ReplyFields.h"

#include <QJsonDocument>

namespace ChecklistFields {

int integer(const QJsonObject& o, const char* key) { return ReplyFields::integer(o.value(QLatin1String(key))).value_or(0); }
QString text(const QJsonObject& o, const char* key) { return ReplyFields::text(o.value(QLatin1String(key))); }
int column(const QVariantMap& row, const char* key) { return row.value(QLatin1String(key)).toInt(); }
QString columnText(const QVariantMap& row, const char* key) { return row.value(QLatin1String(key)).toString(); }

void integerIfSent(const QJsonObject& o, const char* key, int& into)
{
    if (o.contains(QLatin1String(key)))
        into = integer(o, key);
}

QString listText(const std::optional<QJsonArray>& list)
{
    if (!list)
        return QStringLiteral("null");
    return QString::fromUtf8(QJsonDocument(*list).toJson(QJsonDocument::Compact));
}

std::optional<QJsonArray> listFromText(const QString& t)
{
    const QJsonDocument doc = QJsonDocument::fromJson(t.toUtf8());
    if (!doc.isArray())
        return std::nullopt;
    return doc.array();
}

std::array<ChecklistStatisticsLevel, 3> levelsOf(const QJsonObject& data)
{
    std::array<ChecklistStatisticsLevel, 3> out;
    for (int i = 0; i < 3; ++i)
        out[i] = ChecklistStatisticsLevel::fromJson(data.value(QLatin1String(LEVEL_KEYS[i])).toObject());
    return out;
}

}  // namespace ChecklistFields
