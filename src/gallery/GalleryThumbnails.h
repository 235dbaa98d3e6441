#pragma once

#include "gallery/Media.h"

#include <QCache>
#include <QImage>
#include <QObject>
#include <QSize>

#include <functional>

class AttachmentLoader;
struct Attachment;

// The grid's thumbnails: fetched local-first (a device copy, else downloaded there) and
// decoded off the UI thread to the cell's size, then kept in one cache with a byte limit, so
// scrolling back shows a cell at once and a long album never holds all its pictures.
//
// The limit is a few screens of cells: SCREENS_HELD times the screen's pixels at four bytes
// each (whatever the cell size, a screenful of cells covers about the screen), never more
// than MAX_BYTES.
class GalleryThumbnails {
public:
    static constexpr int SCREENS_HELD = 4;
    static constexpr qint64 MAX_BYTES = 48LL * 1024 * 1024;
    // The limit for the screen as ScreenManager has it now.
    static qint64 limitBytes();

    // The attachment form of an item, for the loaders.
    static Attachment attachmentOf(const Media& item);
    // The cache key: the item's thumbnail (or file) and its rotation.
    static QString keyOf(const Media& item);

    // The cached picture of the item, or a null image.
    static QImage cached(const Media& item);
    static void insert(const Media& item, const QImage& picture);
    static qint64 cachedBytes();
    static void clear();

    // Starts the load of an item's thumbnail on a new loader owned by `owner` (which stops it
    // by deleting it); `done` runs once, with a null image when the load failed. With a `fit`
    // box the picture is scaled to its fittedPixels there at `ratio`, on the thread pool, before
    // it is kept and given: a cell then draws it as it comes, with no scaling on the UI thread.
    static AttachmentLoader* load(const Media& item, const QSize& box, QObject* owner, std::function<void(QImage)> done,
                                  const QSize& fit = QSize(), qreal ratio = 1.0);
    // The pixels a picture of `picture`'s size takes inside `cell` (shape kept) at `ratio`.
    static QSize fittedPixels(const QSize& picture, const QSize& cell, qreal ratio);

private:
    static QCache<QString, QImage>& cache();
};
