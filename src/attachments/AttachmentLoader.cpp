#include "attachments/AttachmentLoader.h"

#include "core/files/AttachmentType.h"
#include "core/files/FileEvent.h"
#include "core/files/FileLoader.h"
#include "core/files/FileManager.h"

#include <QFileInfo>
#include <QUrl>

const QString AttachmentLoadEvent::COMPLETE = QStringLiteral("complete");
const QString AttachmentLoadEvent::IO_ERROR = QStringLiteral("ioError");

AttachmentLoader::AttachmentLoader(QObject* parent) : EventDispatcher(parent) {}

AttachmentLoader::~AttachmentLoader() { unLoadAttachment(); }

void AttachmentLoader::unLoadAttachment()
{
    if (!loader_)
        return;
    loader_->removeListeners(this);
    loader_->cleanUp();
    loader_->deleteLater();
    loader_ = nullptr;
}

void AttachmentLoader::loadAttachmentThumbnail(const Attachment& attachment)
{
    unLoadAttachment();
    attachment_ = attachment;
    if (!attachment_.thumbPhoto.isNull()) {
        finish(AttachmentLoadEvent::COMPLETE);
        return;
    }
    start(attachment_.thumbnailUrl.isEmpty() ? attachment_.url : attachment_.thumbnailUrl, true);
}

void AttachmentLoader::loadAttachment(const Attachment& attachment)
{
    unLoadAttachment();
    attachment_ = attachment;
    const bool picture = attachment_.type == AttachmentType::PICTURE;
    const bool needed = picture ? attachment_.photo.isNull() : attachment_.file.isEmpty() || !QFileInfo::exists(attachment_.file);
    if (!needed) {
        finish(AttachmentLoadEvent::COMPLETE);
        return;
    }
    start(attachment_.url, false);
}

void AttachmentLoader::start(const QString& source, bool thumbnail)
{
    if (source.isEmpty()) {
        finish(AttachmentLoadEvent::IO_ERROR);
        return;
    }
    // A device file (picked, captured, recorded) is never fetched: it is read where it lies.
    const bool onDevice = attachment_.isLocal() || !Attachment::serverUrl(source);
    QString path;
    if (onDevice) {
        const QUrl url(source);
        path = url.isLocalFile() ? url.toLocalFile() : attachment_.file;
        if (path.isEmpty() || !QFileInfo::exists(path)) {
            finish(AttachmentLoadEvent::IO_ERROR);
            return;
        }
        if (FileManager::getFileType(path) != AttachmentType::PICTURE) {
            // Nothing to decode: no thumbnail, and the file is the content.
            if (!thumbnail)
                attachment_.file = path;
            finish(AttachmentLoadEvent::COMPLETE);
            return;
        }
    }
    loader_ = new FileLoader(this);
    loader_->setDecodeSize(decodeBox_);
    loader_->listen<FileEvent>(FileEvent::FILE_LOAD_COMPLETE, this, [this, thumbnail](const FileEvent& e) {
        const QImage picture = e.picture();
        if (thumbnail) {
            attachment_.thumbPhoto = picture;
        } else if (attachment_.type == AttachmentType::PICTURE) {
            attachment_.photo = picture;
        } else if (!e.localFile().isEmpty()) {
            attachment_.file = e.localFile();
        }
        unLoadAttachment();
        finish(AttachmentLoadEvent::COMPLETE);
    });
    loader_->listen<FileEvent>(FileEvent::FILE_LOAD_ERROR, this, [this](const FileEvent&) {
        unLoadAttachment();
        finish(AttachmentLoadEvent::IO_ERROR);
    });
    if (onDevice) {
        loader_->loadLocalFile(path);
        return;
    }
    loader_->load(source, false, thumbnail, attachment_.isEventGallery);
}

void AttachmentLoader::finish(const QString& type) { dispatch(AttachmentLoadEvent(type, attachment_)); }
