#pragma once

#include "platform/NativeServices.h"

// HEIC to JPEG through libheif (the primary picture, turned as its file says).
class DesktopHeicConverter : public HeicConverter {
public:
    static constexpr int JPEG_QUALITY = 90;
    QByteArray jpegBytes(const QString& path) override;
    // The reason the last conversion gave nothing (empty after a success).
    QString lastError() const { return lastError_; }

private:
    QString lastError_;
};
