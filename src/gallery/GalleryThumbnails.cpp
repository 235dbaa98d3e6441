/*
 * Loads thumbnails and keeps them in one cache shared by all callers. load() gets the picture from
 * an AttachmentLoader, scales it on the thread pool if its size differs from the fitted one,
 * stores it and hands it to the callback; cached() finds it later under the same key. The cache
 * has no lock, so it must be used from one thread: the pool job only scales and never touches it.
 */
#include "gallery/GalleryThumbnails.h"

#include "attachments/AttachmentLoader.h"
#include "core/files/AttachmentType.h"
#include "core/util/ScreenManager.h"

#include <QFutureWatcher>
#include <QSizeF>
#include <QtConcurrent/QtConcurrentRun>

#include <memory>

namespace {
// Kilobytes, at least 1, so that even a tiny picture counts towards the limit.
int costOf(const QImage& picture) { return int(std::max<qint64>(1, picture.sizeInBytes() / 1024)); }
}  // namespace

QCache<QString, QImage>& GalleryThumbnails::cache()
{
    static QCache<QString, QImage> c(int(limitBytes() / 1024));
    return c;
}

qint64 GalleryThumbnails::limitBytes()
{
    const qint64 screen = qint64(std::max(1, ScreenManager::width())) * std::max(1, ScreenManager::height()) * 4;
    // A 1080 x 1920 screen takes 8,294,400 bytes, four of them 33,177,600, which is under the cap.
    // At 1440 x 2560 four take 58,982,400, so MAX_BYTES applies.
    return std::min(MAX_BYTES, SCREENS_HELD * screen);
}

Attachment GalleryThumbnails::attachmentOf(const Media& item)
{
    Attachment a;
    a.id = item.id;
    a.type = item.fileType == AttachmentType::VIDEO ? AttachmentType::VIDEO : AttachmentType::PICTURE;
    a.thumbnailUrl = item.thumbnailUrl;
    a.url = item.url;
    a.file = item.file;
    a.title = item.title;
    a.rotation = item.rotation;
    a.lastUpdated = item.lastUpdated;
    return a;
}

QString GalleryThumbnails::keyOf(const Media& item)
{
    // The first address present wins: thumbnail, then url, then file. The rotation is part of the
    // key, so a turned item misses its old picture. The size is not, so a load for another box
    // replaces the entry.
    const QString source = item.thumbnailUrl.isEmpty() ? (item.url.isEmpty() ? item.file : item.url) : item.thumbnailUrl;
    return source + QLatin1Char('#') + QString::number(item.rotation);
}

QImage GalleryThumbnails::cached(const Media& item)
{
    const QImage* found = cache().object(keyOf(item));
    // Returned by value: the caller's image stays valid when the cache drops the entry.
    return found ? *found : QImage();
}

void GalleryThumbnails::insert(const Media& item, const QImage& picture)
{
    // A failed load leaves no entry, so cached() goes on reporting a miss.
    if (picture.isNull())
        return;
    // The screen may have changed size (a turn, a tablet's window) since the last picture.
    cache().setMaxCost(int(limitBytes() / 1024));
    // The cache owns the copy and deletes it at once if it alone costs more than the limit.
    cache().insert(keyOf(item), new QImage(picture), costOf(picture));
}

qint64 GalleryThumbnails::cachedBytes() { return qint64(cache().totalCost()) * 1024; }

void GalleryThumbnails::clear() { cache().clear(); }

QSize GalleryThumbnails::fittedPixels(const QSize& picture, const QSize& cell, qreal ratio)
{
    // A 400 x 300 picture in a 100 x 100 cell fits as 100 x 75, which at ratio 2 makes 200 x 150
    // pixels.
    return (QSizeF(picture.scaled(cell, Qt::KeepAspectRatio)) * ratio).toSize();
}

AttachmentLoader* GalleryThumbnails::load(const Media& item, const QSize& box, QObject* owner, std::function<void(QImage)> done,
                                          const QSize& fit, qreal ratio)
{
    auto* loader = new AttachmentLoader(owner);
    loader->setDecodeSize(box);
    // Shared by both listeners; the exchange empties it before the call, so whichever comes first
    // uses it up.
    auto once = std::make_shared<std::function<void(QImage)>>(std::move(done));
    const auto give = [item, once](const QImage& picture) {
        insert(item, picture);
        if (auto f = std::exchange(*once, {}))
            f(picture);
    };
    loader->listen<AttachmentLoadEvent>(
        AttachmentLoadEvent::COMPLETE, loader, [loader, fit, ratio, give](const AttachmentLoadEvent& e) {
            const QImage picture = e.attachment.thumbPhoto;
            const QSize pixels = fit.isValid() && !picture.isNull() ? fittedPixels(picture.size(), fit, ratio) : QSize();
            if (!pixels.isValid() || pixels == picture.size()) {
                give(picture);
                return;
            }
            // The watcher goes with the loader: a cell that drops its load gets no picture.
            auto* scaling = new QFutureWatcher<QImage>(loader);
            QObject::connect(scaling, &QFutureWatcher<QImage>::finished, loader, [scaling, give] {
                give(scaling->result());
                scaling->deleteLater();
            });
            // The target size already has the picture's shape, so fitting it again is not needed.
            scaling->setFuture(QtConcurrent::run(
                [picture, pixels] { return picture.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation); }));
        });
    loader->listen<AttachmentLoadEvent>(AttachmentLoadEvent::IO_ERROR, loader, [once](const AttachmentLoadEvent&) {
        if (auto f = std::exchange(*once, {}))
            f(QImage());
    });
    loader->loadAttachmentThumbnail(attachmentOf(item));
    return loader;
}
