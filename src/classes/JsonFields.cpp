#include "classes/JsonFields.h"

#include <cmath>

namespace JsonFields {

QString text(const QJsonValue& value)
{
    switch (value.type()) {
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Double: {
        const double d = value.toDouble();
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9.0e15)
            return QString::number(qint64(d));
        return QString::number(d, 'g', 15);
    }
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    default:
        return QString();
    }
}

int integer(const QJsonValue& value)
{
    if (value.isDouble()) {
        const double d = value.toDouble();
        return std::isfinite(d) ? int(std::trunc(d)) : 0;
    }
    if (value.isString()) {
        const QString s = value.toString().trimmed();
        bool ok = false;
        const int i = s.toInt(&ok);
        if (ok)
            return i;
        const double d = s.toDouble(&ok);
        return ok && std::isfinite(d) ? int(std::trunc(d)) : 0;
    }
    return 0;
}

}  // namespace JsonFields
