#include "classes/RecordPicture.h"

#include "classes/PhotoEvent.h"
#include "core/files/FileEvent.h"
#include "core/files/FileLoader.h"

RecordPicture::RecordPicture() = default;

RecordPicture::~RecordPicture() { drop(); }

void RecordPicture::drop()
{
    if (FileLoader* old = loader_.data()) {
        loader_.clear();
        old->cleanUp();
        old->deleteLater();  // it may be the one reporting right now
    }
}

void RecordPicture::load(const QString& url, EventDispatcher* owner, QPixmap* target)
{
    drop();
    auto* loader = new FileLoader;
    loader_ = loader;
    loader->listen<FileEvent>(FileEvent::FILE_LOAD_COMPLETE, owner, [this, owner, target](const FileEvent& e) {
        drop();
        const QImage picture = e.picture();
        if (picture.isNull()) {
            owner->dispatch(PhotoEvent(PhotoEvent::IO_ERROR));
            return;
        }
        *target = QPixmap::fromImage(picture);
        owner->dispatch(PhotoEvent(PhotoEvent::COMPLETE));
    });
    loader->listen<FileEvent>(FileEvent::FILE_LOAD_ERROR, owner, [this, owner](const FileEvent&) {
        drop();
        owner->dispatch(PhotoEvent(PhotoEvent::IO_ERROR));
    });
    loader->load(url, true);
}

void RecordPicture::decode(const QByteArray& bytes, EventDispatcher* owner, QPixmap* target)
{
    drop();
    QPixmap picture;
    if (!bytes.isEmpty() && picture.loadFromData(bytes)) {
        *target = picture;
        owner->dispatch(PhotoEvent(PhotoEvent::COMPLETE));
    } else {
        owner->dispatch(PhotoEvent(PhotoEvent::IO_ERROR));
    }
}
