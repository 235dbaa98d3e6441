#include "classes/Teacher.h"

#include "classes/JsonFields.h"

void Teacher::parseWthCentre(const QJsonObject& user, const QJsonObject& distribution, const QJsonObject& centreObject)
{
    using namespace JsonFields;
    id = integer(user, QStringLiteral("id"));
    name = text(user, QStringLiteral("name"));
    img = text(user, QStringLiteral("image"));
    roleId = integer(user, QStringLiteral("role_id"));
    mobile = text(user, QStringLiteral("mobile"));
    countryCode = text(user, QStringLiteral("country_code"));
    email = text(user, QStringLiteral("email_account"));
    distributionId = text(distribution, QStringLiteral("id"));
    centre = std::make_shared<Centre>();
    centre->parse(centreObject);
}
