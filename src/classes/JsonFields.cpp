#include "classes/JsonFields.h"

#include "core/net/ReplyFields.h"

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

int integer(const QJsonValue& value) { return ReplyFields::integer(value).value_or(0); }

}  // namespace JsonFields
