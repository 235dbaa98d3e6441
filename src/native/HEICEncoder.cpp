#include "native/HEICEncoder.h"

#include "native/NativeExtension.h"

HEICEncoder* HEICEncoder::instance()
{
    static HEICEncoder encoder;
    return &encoder;
}

QByteArray HEICEncoder::getBytes(const QString& path)
{
    if (auto* service = nativeContext<HeicConverter>(EXTENSION_ID))
        return service->jpegBytes(path);
    return {};
}
