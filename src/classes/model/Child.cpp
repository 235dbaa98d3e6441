#include "classes/model/Child.h"

void Child::loadPhoto()
{
    if (img == defaultAvatar())
        picture_.decode(QByteArray::fromBase64(img.toLatin1()), this, &photo);
    else
        Profile::loadPhoto();
}
