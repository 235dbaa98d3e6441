/*
 * Turns roster entries into children and sends a child's photo down one of two loading paths.
 */
#include "classes/Child.h"

#include "classes/JsonFields.h"
#include "core/net/ReplyFields.h"

void Child::loadPhoto()
{
    // The whole text is compared, so an altered copy of the avatar would go to Profile::loadPhoto
    // instead.
    if (img == defaultAvatar())
        picture_.decode(QByteArray::fromBase64(img.toLatin1()), this, &photo);
    else
        Profile::loadPhoto();
}

std::shared_ptr<Child> Child::fromRosterItem(const QJsonObject& item)
{
    const auto childId = ReplyFields::id(item.value(QStringLiteral("childId")));
    if (!childId)
        return nullptr;
    auto c = std::make_shared<Child>();
    c->id = *childId;
    c->name = JsonFields::text(item, QStringLiteral("childName"));
    c->img = JsonFields::text(item, QStringLiteral("img"));
    return c;
}
