#include "platform/desktop/DesktopHeicConverter.h"

#include "core/util/LogManager.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageWriter>

#include <libheif/heif.h>

#include <memory>

namespace {
struct ContextFree {
    void operator()(heif_context* c) const { heif_context_free(c); }
};
struct HandleFree {
    void operator()(heif_image_handle* h) const { heif_image_handle_release(h); }
};
struct ImageFree {
    void operator()(heif_image* i) const { heif_image_release(i); }
};
}

QByteArray DesktopHeicConverter::jpegBytes(const QString& path)
{
    Result converted = convert(path);
    if (!converted.ok())
        LogManager::log(QStringLiteral("HEIC conversion of %1 failed: %2").arg(path, LogManager::shorten(converted.error)));
    return converted.jpeg;
}

DesktopHeicConverter::Result DesktopHeicConverter::convert(const QString& path)
{
    auto fail = [](const QString& why) { return Result{QByteArray(), why}; };
    if (!QFile::exists(path))
        return fail(QStringLiteral("no such file"));

    std::unique_ptr<heif_context, ContextFree> ctx(heif_context_alloc());
    if (!ctx)
        return fail(QStringLiteral("out of memory"));
    heif_error err = heif_context_read_from_file(ctx.get(), QFile::encodeName(path).constData(), nullptr);
    if (err.code != heif_error_Ok)
        return fail(QString::fromUtf8(err.message));

    heif_image_handle* rawHandle = nullptr;
    err = heif_context_get_primary_image_handle(ctx.get(), &rawHandle);
    std::unique_ptr<heif_image_handle, HandleFree> handle(rawHandle);
    if (err.code != heif_error_Ok)
        return fail(QString::fromUtf8(err.message));

    // JPEG has no alpha: decode to plain RGB (the rotation and mirroring of the file applied).
    heif_image* rawImage = nullptr;
    err = heif_decode_image(handle.get(), &rawImage, heif_colorspace_RGB, heif_chroma_interleaved_RGB, nullptr);
    std::unique_ptr<heif_image, ImageFree> image(rawImage);
    if (err.code != heif_error_Ok)
        return fail(QString::fromUtf8(err.message));

    int stride = 0;
    const uint8_t* pixels = heif_image_get_plane_readonly(image.get(), heif_channel_interleaved, &stride);
    const int width = heif_image_get_width(image.get(), heif_channel_interleaved);
    const int height = heif_image_get_height(image.get(), heif_channel_interleaved);
    if (!pixels || width <= 0 || height <= 0)
        return fail(QStringLiteral("no picture in the file"));

    // Wraps libheif's buffer; the writer reads it before the image is released.
    const QImage picture(pixels, width, height, stride, QImage::Format_RGB888);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(JPEG_QUALITY);
    if (!writer.write(picture) || jpeg.isEmpty())
        return fail(writer.errorString());
    return Result{jpeg, QString()};
}
