#pragma once

#include "platform/NativeServices.h"

// HEIC to JPEG through libheif (the primary picture, turned as its file says).
class DesktopHeicConverter : public HeicConverter {
public:
    static constexpr int JPEG_QUALITY = 90;

    struct Result {
        QByteArray jpeg;  // empty when the file could not be converted
        QString error;    // then why
        bool ok() const { return !jpeg.isEmpty(); }
    };
    static Result convert(const QString& path);

    // The JPEG, or empty; a failure is logged with its reason.
    QByteArray jpegBytes(const QString& path) override;
};
