#include "modules/CareRequest.h"

QList<qint64> CareTable::positiveIds(const QList<int>& ids)
{
    QList<qint64> out;
    for (int id : ids)
        if (id > 0)
            out << id;
    return out;
}

int CareTable::idOf(const QJsonValue& v) { return ReplyFields::integer(v).value_or(0); }

void CareTable::takeText(const QJsonObject& o, const char* key, QString& field)
{
    const QJsonValue v = o.value(QLatin1String(key));
    if (v.isUndefined() || v.isNull())
        return;
    field = ReplyFields::text(v);
    if (field.isNull())
        field = QString(QLatin1String(""));
}
