#include "authorisation/Authorisation.h"

#include "classes/JsonFields.h"
#include "core/net/ReplyFields.h"

namespace {
// A country code counts only when it has a digit other than 0: "0", "00" and "" mean none.
QString countryDigits(const QString& code)
{
    QString digits;
    for (const QChar c : code)
        if (c.isDigit() && c.unicode() < 128)
            digits.append(c);
    while (digits.startsWith(QLatin1Char('0')))
        digits.remove(0, 1);
    return digits;
}

QString digitsOnly(const QString& text)
{
    QString digits;
    for (const QChar c : text)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits.append(c);
    return digits;
}
}  // namespace

std::shared_ptr<Authorisation> Authorisation::parseJSON(const QJsonObject& item)
{
    const auto personId = ReplyFields::id(item.value(QStringLiteral("id")));
    if (!personId)
        return nullptr;
    using namespace JsonFields;
    auto a = std::make_shared<Authorisation>();
    a->id = *personId;
    a->name = text(item, QStringLiteral("name"));
    const QJsonValue photo = item.value(QStringLiteral("photo"));
    a->img = photo.isString() && !photo.toString().isEmpty() ? photo.toString() : QString();
    a->nric = text(item, QStringLiteral("nric"));
    a->relation = text(item, QStringLiteral("relation"));
    a->mobile = text(item, QStringLiteral("contactNo"));
    a->priority = integer(item, QStringLiteral("priority"));
    a->countryCode = text(item, QStringLiteral("countryCode"));
    return a;
}

std::shared_ptr<Authorisation> Authorisation::parseDb(const QVariantMap& row)
{
    auto a = std::make_shared<Authorisation>();
    a->id = row.value(QStringLiteral("id")).toInt();
    a->name = row.value(QStringLiteral("name")).toString();
    const QVariant img = row.value(QStringLiteral("img"));
    a->img = img.isNull() || img.toString().isEmpty() ? QString() : img.toString();
    a->nric = row.value(QStringLiteral("nric")).toString();
    a->relation = row.value(QStringLiteral("relation")).toString();
    a->mobile = row.value(QStringLiteral("mobile")).toString();
    a->priority = row.value(QStringLiteral("priority")).toInt();
    const QVariant code = row.value(QStringLiteral("country_code"));
    a->countryCode = code.isNull() ? QStringLiteral("0") : code.toString();
    return a;
}

QString Authorisation::displayNumber() const
{
    const QString code = countryDigits(countryCode);
    return code.isEmpty() ? mobile : QStringLiteral("+") + code + QLatin1Char(' ') + mobile;
}

QString Authorisation::dialNumber() const
{
    const QString code = countryDigits(countryCode);
    const QString number = digitsOnly(mobile);
    if (!code.isEmpty())
        return QStringLiteral("+") + code + number;
    // Without a code the number may carry its own international prefix.
    return mobile.trimmed().startsWith(QLatin1Char('+')) && !number.isEmpty() ? QStringLiteral("+") + number : number;
}
