#pragma once

// The wiring of the gallery components' tests (the preview popup and the list-mode row): the
// viewer tests' window and server, an empty thumbnail cache, and items whose files the test
// server serves.

#include "core/files/AttachmentType.h"
#include "gallery/GalleryThumbnails.h"
#include "gallery/Media.h"
#include "viewer/ViewerWiring.h"

namespace gallerytest {

struct ComponentWiring : viewertest::ViewerWiring {
    ComponentWiring() { GalleryThumbnails::clear(); }
    ~ComponentWiring() { GalleryThumbnails::clear(); }

    // A server item by Grace whose file (also its thumbnail) the server serves.
    Media served(int id, const QString& name, const QByteArray& bytes, const QString& type = AttachmentType::PICTURE)
    {
        const Attachment a = stored(type, name, bytes, id);
        Media m;
        m.id = id;
        m.teacherName = QStringLiteral("Grace");
        m.lastUpdated = QStringLiteral("2020-01-05 15:00:00");
        m.fileType = type;
        m.url = a.url;
        m.thumbnailUrl = a.url;
        m.no = 1;
        return m;
    }
};

}  // namespace gallerytest
