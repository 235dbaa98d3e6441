#pragma once

#include <QByteArray>
#include <QString>

// Converts a HEIC picture to JPEG. One per process.
class HEICEncoder {
public:
    static const QString EXTENSION_ID;
    static const QString CONTEXT_TYPE;

    static HEICEncoder* instance();

    // The JPEG bytes of the picture at the device path; empty when it cannot be converted.
    QByteArray getBytes(const QString& path);

private:
    HEICEncoder() = default;
};
