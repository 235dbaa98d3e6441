/*
 * Fills the centre's fields from a JSON object and hands the logo address to the picture loader,
 * so parse has to come before loadPhoto.
 */
#include "classes/Centre.h"

#include "classes/JsonFields.h"

void Centre::parse(const QJsonObject& object)
{
    id = JsonFields::text(object, QStringLiteral("id"));
    dcodeId = JsonFields::text(object, QStringLiteral("dcode_id"));
    name = JsonFields::text(object, QStringLiteral("name"));
    logo = JsonFields::text(object, QStringLiteral("logo"));
    modules = JsonFields::text(object, QStringLiteral("modules"));
}

void Centre::loadPhoto() { picture_.load(logo, this, &logoBitmap); }
