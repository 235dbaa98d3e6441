/*
 * Reads JSON fields whose type varies: strings and numbers are both accepted, and anything
 * unusable gives a null string, 0 or false instead of an error.
 */
#include "portfolio/PortfolioJson.h"

namespace PortfolioJson {

QString text(const QJsonObject& o, QStringView key)
{
    const QJsonValue v = o.value(key);
    if (v.isString())
        return v.toString();
    // Up to 17 significant digits: 12 gives "12", but 0.1 gives "0.10000000000000001".
    if (v.isDouble())
        return QString::number(v.toDouble(), 'g', 17);
    return QString();
}

qint64 wholeId(const QJsonValue& v)
{
    if (v.isDouble()) {
        // The range is tested before the cast, which is undefined for a double beyond qint64; 12.5
        // gives 0.
        const double d = v.toDouble();
        // Only what a double holds exactly, and only whole numbers.
        return d >= -9007199254740992.0 && d <= 9007199254740992.0 && d == double(qint64(d)) ? qint64(d) : 0;
    }
    if (v.isString()) {
        bool ok = false;
        const qint64 id = v.toString().trimmed().toLongLong(&ok);
        return ok ? id : 0;
    }
    return 0;
}

bool flag(const QJsonValue& v)
{
    if (v.isBool())
        return v.toBool();
    if (v.isDouble())
        return v.toDouble() != 0;
    if (v.isString())
        return v.toString() == QLatin1String("1") || v.toString().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
    return false;
}

}  // namespace PortfolioJson
