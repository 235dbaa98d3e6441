/*
 * Converts a statistics level between JSON and its struct, for replies and for stored text alike.
 * Both text methods go through the object methods, so the key names in fromJson and toJson must
 * change together.
 */
#include "checklists/ChecklistStatistics.h"

#include "checklists/ChecklistScores.h"
#include "core/net/ReplyFields.h"

#include <QJsonArray>
#include <QJsonDocument>

ChecklistStatisticsLevel ChecklistStatisticsLevel::fromJson(const QJsonObject& o)
{
    ChecklistStatisticsLevel level;
    for (const QJsonValue& v : o.value(QStringLiteral("childList")).toArray()) {
        const QJsonObject c = v.toObject();
        // An entry without a usable id is dropped alone; the children around it keep their order.
        const auto id = ReplyFields::id(c.value(QStringLiteral("id")));
        if (!id)
            continue;
        level.childList.append({*id, ReplyFields::text(c.value(QStringLiteral("name")))});
    }
    const QJsonValue p = o.value(QStringLiteral("percentage"));
    double share = 0;
    if (p.isDouble())
        share = p.toDouble();
    else if (p.isString()) {
        bool ok = false;
        // The whole trimmed text must be a number: " 0.25 " gives 0.25, while "25%" fails and
        // counts as 0.
        share = p.toString().trimmed().toDouble(&ok);
        if (!ok)
            share = 0;
    }
    // Both branches take the number as it comes, so the range promised for percentage rests on
    // this call.
    level.percentage = ChecklistScores::clampShare(share);
    return level;
}

QJsonObject ChecklistStatisticsLevel::toJson() const
{
    QJsonArray children;
    for (const StatisticsChild& c : childList)
        children.append(QJsonObject{{QStringLiteral("id"), c.id}, {QStringLiteral("name"), c.name}});
    return {{QStringLiteral("childList"), children}, {QStringLiteral("percentage"), percentage}};
}

ChecklistStatisticsLevel ChecklistStatisticsLevel::fromText(const QString& text)
{
    // Text that does not parse yields a null document, which isObject() rejects as it does an
    // array.
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8());
    return doc.isObject() ? fromJson(doc.object()) : ChecklistStatisticsLevel();
}

QString ChecklistStatisticsLevel::toText() const
{
    return QString::fromUtf8(QJsonDocument(toJson()).toJson(QJsonDocument::Compact));
}
