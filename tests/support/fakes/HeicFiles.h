/*
 * Fills a flat RGB image in memory, encodes it as HEVC through libheif and writes it to disk.
 * Encoder lookup, encoding and writing report through one error variable, which decides whether
 * the returned path is filled. The libheif objects have no owner to free them, so they are
 * released by hand.
 */
#pragma once

#include <QColor>
#include <QFile>
#include <QString>

#include <libheif/heif.h>

// HEIC pictures for tests (link PkgConfig::LIBHEIF).
struct Written {
    QString path;  // empty when the file could not be made
    QString error;
};

// A HEIC file of one flat colour, made with libheif's own encoder.
inline Written writeHeic(const QString& path, int width, int height, QColor colour)
{
    heif_context* ctx = heif_context_alloc();
    heif_encoder* encoder = nullptr;
    heif_error err = heif_context_get_encoder_for_format(ctx, heif_compression_HEVC, &encoder);
    if (err.code != heif_error_Ok) {
        heif_context_free(ctx);
        return {QString(), QString::fromUtf8(err.message)};
    }
    heif_encoder_set_lossy_quality(encoder, 90);
    heif_image* image = nullptr;
    heif_image_create(width, height, heif_colorspace_RGB, heif_chroma_interleaved_RGB, &image);
    heif_image_add_plane(image, heif_channel_interleaved, width, height, 8);
    int stride = 0;
    uint8_t* p = heif_image_get_plane(image, heif_channel_interleaved, &stride);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Rows lie stride bytes apart, which can exceed width * 3: pixel 2 of row 1 starts at
            // stride + 6.
            p[y * stride + x * 3] = uint8_t(colour.red());
            p[y * stride + x * 3 + 1] = uint8_t(colour.green());
            p[y * stride + x * 3 + 2] = uint8_t(colour.blue());
        }
    err = heif_context_encode_image(ctx, image, encoder, nullptr, nullptr);
    if (err.code == heif_error_Ok)
        err = heif_context_write_to_file(ctx, QFile::encodeName(path).constData());
    // Test path for success, as libheif supplies a message then too.
    Written written{err.code == heif_error_Ok ? path : QString(), QString::fromUtf8(err.message)};
    heif_image_release(image);
    heif_encoder_release(encoder);
    heif_context_free(ctx);
    return written;
}
