#pragma once

#include "platform/NativeServices.h"
#include "platform/media/MediaModule.h"

// HEIC to JPEG through libheif in the media module (the primary picture, turned as its file
// says).
class DesktopHeicConverter : public HeicConverter {
public:
    static constexpr int JPEG_QUALITY = 90;

    using Result = HeicJpeg;
    static Result convert(const QString& path);

    // The JPEG, or empty; a failure is logged with its reason.
    QByteArray jpegBytes(const QString& path) override;
};
