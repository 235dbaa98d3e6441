// The module "lintra_media": HEIC conversion through libheif; players, sound and the camera
// through Qt Multimedia; PDF pages and printing, loaded by the app on first use (see
// MediaModule.h).
#include "MediaModule.h"

#include "AudioDevices.h"
#include "CameraDevice.h"
#include "Documents.h"
#include "Playback.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QMediaMetaData>
#include <QMediaPlayer>
#include <QUrl>
#include <QVideoFrame>
#include <QVideoSink>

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

static HeicJpeg heicToJpeg(const QString& path, int jpegQuality)
{
    auto fail = [](const QString& why) { return HeicJpeg{QByteArray(), why}; };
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
    writer.setQuality(jpegQuality);
    if (!writer.write(picture) || jpeg.isEmpty())
        return fail(writer.errorString());
    return HeicJpeg{jpeg, QString()};
}

namespace {

// Lives in the player thread; makes the player there and reports through its signals.
class PlayerWorker : public QObject {
    Q_OBJECT
public:
    Q_INVOKABLE void open(const QUrl& url)
    {
        player_ = new QMediaPlayer(this);
        sink_ = new QVideoSink(this);
        // No audio output is set: the player makes no sound.
        player_->setVideoSink(sink_);
        connect(player_, &QMediaPlayer::metaDataChanged, this, [this] {
            const QSize size = player_->metaData().value(QMediaMetaData::Resolution).toSize();
            if (!metadataSent_ && size.isValid()) {
                metadataSent_ = true;
                emit metadataReady(size);
            }
        });
        connect(player_, &QMediaPlayer::errorOccurred, this, [this](QMediaPlayer::Error, const QString& text) {
            emit failed(text.isEmpty() ? QStringLiteral("The video cannot be played.") : text);
        });
        connect(player_, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
            if (status == QMediaPlayer::InvalidMedia && player_->error() == QMediaPlayer::NoError)
                emit failed(QStringLiteral("The video was not found."));
            // A file without a picture (sound only), or played to its end without one: no
            // frame will come.
            else if ((status == QMediaPlayer::LoadedMedia && !player_->hasVideo()) ||
                     (status == QMediaPlayer::EndOfMedia && !pictureSent_))
                emit failed(QStringLiteral("The video has no picture."));
        });
        connect(sink_, &QVideoSink::videoFrameChanged, this, [this](const QVideoFrame& frame) {
            if (!metadataSent_) {
                // The metadata named no size: the player's own size of the video.
                metadataSent_ = true;
                emit metadataReady(frame.size());
            }
            const QImage picture = frame.isValid() ? frame.toImage() : QImage();
            pictureSent_ = pictureSent_ || !picture.isNull();
            emit frameReady(picture);
        });
        player_->setSource(url);
        player_->play();
    }

    Q_INVOKABLE void stop()
    {
        if (player_)
            player_->stop();
    }

signals:
    void metadataReady(const QSize& size);
    void frameReady(const QImage& frame);
    void failed(const QString& error);

private:
    QMediaPlayer* player_ = nullptr;
    QVideoSink* sink_ = nullptr;
    bool metadataSent_ = false;
    bool pictureSent_ = false;
};

QObject* newPlayer() { return new PlayerWorker; }

}  // namespace

extern "C" Q_DECL_EXPORT const MediaModule* lintra_media_module()
{
    static const MediaModule module{&heicToJpeg,
                                    &newPlayer,
                                    &AudioDevices::hasMicrophone,
                                    &AudioDevices::newMicrophone,
                                    &AudioDevices::newSoundPlayer,
                                    &CameraDevice::hasCamera,
                                    &CameraDevice::newCamera,
                                    &Playback::hasSoundOutput,
                                    &Playback::newPlayback,
                                    &Documents::newPdfPages,
                                    &Documents::newPrintService};
    return &module;
}

#include "MediaModule.moc"
