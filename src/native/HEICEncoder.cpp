/*
 * Gets the JPEG bytes from the device's HeicConverter, looked up on each call.
 */
#include "native/HEICEncoder.h"

#include "native/NativeExtension.h"

const QString HEICEncoder::EXTENSION_ID = QStringLiteral("com.orvu.heicencoder");
const QString HEICEncoder::CONTEXT_TYPE = QStringLiteral("net");

HEICEncoder* HEICEncoder::instance()
{
    static HEICEncoder encoder;
    return &encoder;
}

QByteArray HEICEncoder::getBytes(const QString& path)
{
    if (auto* service = nativeContext<HeicConverter>(EXTENSION_ID))
        return service->jpegBytes(path);
    // Without a converter the caller sees an ordinary failed conversion.
    return {};
}
