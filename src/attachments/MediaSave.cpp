#include "attachments/MediaSave.h"

#include "attachments/AttachmentLoader.h"
#include "core/config/AppConfig.h"
#include "core/files/FileDownloader.h"
#include "core/util/LogManager.h"
#include "platform/DeviceServices.h"

#include <memory>

QObject* MediaSave::start(const Attachment& attachment, QObject* owner, std::function<void(bool saved)> done)
{
    auto* work = new QObject(owner);
    auto once = std::make_shared<std::function<void(bool)>>(std::move(done));
    // Ended from one of the work's own listeners: the work goes from the event loop.
    auto end = [work, once](bool saved) {
        work->deleteLater();
        if (auto f = std::exchange(*once, {}))
            f(saved);
    };
    auto* loader = new AttachmentLoader(work);
    loader->listen<AttachmentLoadEvent>(AttachmentLoadEvent::IO_ERROR, work, [end](const AttachmentLoadEvent&) {
        LogManager::log(QStringLiteral("media save: the file did not load"));
        end(false);
    });
    const QString url = attachment.url;
    loader->listen<AttachmentLoadEvent>(AttachmentLoadEvent::COMPLETE, work, [work, end, url](const AttachmentLoadEvent&) {
        auto* saver = new FileDownloader(work);
        saver->listen<Event>(FileDownloader::COMPLETE, work, [end](const Event&) { end(true); });
        saver->listen<Event>(FileDownloader::ERROR, work, [end](const Event&) { end(false); });
        saver->saveToPhoneGallery(url);
    });
    loader->loadAttachment(attachment);
    return work;
}

void MediaSave::tellFailure()
{
    if (auto* toast = DeviceServices::get<ToastService>())
        toast->showMessage(AppConfig::sys(msgkey::sys::mediaNotSaved));
}
