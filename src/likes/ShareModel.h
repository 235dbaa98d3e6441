#pragma once

#include "attachments/Attachment.h"

#include <QString>

#include <optional>

// The share last chosen; one for the whole run (injected). It keeps describing that share
// after it was reported, until the next one replaces it.
class ShareModel {
public:
    std::optional<Attachment> mediaObj;
    QString shareType;
    QString mediaType;
    void cleanUp()
    {
        mediaObj.reset();
        shareType.clear();
        mediaType.clear();
    }
};
