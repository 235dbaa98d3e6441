/*
 * Turns open requests from the event bus into a full-screen viewer over the main view or, when the
 * route says so, into a hand-over to the platform's PDF program. The open viewer is held in a
 * QPointer, which may be null by the time a rotation's answer returns. Rotate requests come up
 * from the viewer: a picture's goes straight to the list updater, while a video's is noted in the
 * model and sent out on the bus. The success or failure that comes back is then passed to the
 * viewer.
 */
#include "viewer/AttachmentOpener.h"

#include "attachments/AttachmentEvent.h"
#include "attachments/AttachmentModel.h"
#include "core/config/AppConfig.h"
#include "core/files/AttachmentType.h"
#include "core/files/FileManager.h"
#include "core/util/Paths.h"
#include "platform/DeviceServices.h"
#include "view/ui/custom/popups/MessagePopUp.h"
#include "viewer/ViewerFit.h"
#include "core/util/LogManager.h"
#include "framework/EventBus.h"
#include "framework/EventDispatcher.h"
#include "framework/Injector.h"
#include "viewer/AttachmentView.h"
#include "viewer/AttachmentViewMediator.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>
#include <QWidget>

namespace {
// The same item of the list: a copy of it, found by what identifies a stored or new file.
int indexIn(const QList<Attachment>& list, const Attachment& a)
{
    // All three fields must agree, so two entries with the same id but another address or type
    // count as different items. The first match wins.
    for (int i = 0; i < list.size(); ++i)
        if (list[i].id == a.id && list[i].url == a.url && list[i].type == a.type)
            return i;
    return -1;
}
}  // namespace

AttachmentOpener::AttachmentOpener(QObject* parent, QWidget* mainView, Injector& injector,
                                   std::function<void(PopUpBase*)> registerPopup)
    : QObject(parent), mainView_(mainView), bus_(injector.get<EventBus>()), model_(injector.get<AttachmentModel>()),
      registerPopup_(std::move(registerPopup))
{
    bus_.listen<AttachmentEvent>(AttachmentEvent::OPEN_ATTACHMENT, this,
                                 [this](const AttachmentEvent& e) { onOpenAttachment(e); });
    bus_.listen<AttachmentEvent>(AttachmentEvent::ROTATE_ATTACHMENT_SUCCESS, this,
                                 [this](const AttachmentEvent& e) { onRotateAttachmentSuccess(e); });
    bus_.listen<AttachmentEvent>(AttachmentEvent::ROTATE_ATTACHMENT_FAILED, this,
                                 [this](const AttachmentEvent& e) { onRotateAttachmentFailed(e); });
}

AttachmentOpener::~AttachmentOpener()
{
    // The listeners capture this, so they must be gone from the bus before the object is.
    bus_.removeListeners(this);
    if (view_)
        view_->close();
}

void AttachmentOpener::onOpenAttachment(const AttachmentEvent& event)
{
    if (!event.attachment || !mainView_)
        return;
    // The old viewer closes before view_ takes the new one, because onCloseAttachment sets view_
    // to null.
    if (view_)
        view_->close();  // one viewer at a time
    const Attachment& attachment = *event.attachment;
    // The route depends on the item, the operating system and whether the item's file is already
    // on the device.
    const auto route = viewerfit::openingRoute(attachment, DeviceServices::os(),
                                               QFileInfo::exists(FileManager::getLocalFilePath(attachment.url)));
    if (route.target == viewerfit::OpeningRoute::PlatformPdfViewer) {
        openInPlatformPdfViewer(attachment);
        return;
    }
    auto* view = new AttachmentView;
    view->setAttachment(attachment);
    // Paging needs a list to page through. An item missing from that list (index -1) still opens,
    // and the selected position in the model stays as it was.
    if (attachment.isEventGallery && model_.attachments && !model_.attachments->isEmpty()) {
        const int index = indexIn(*model_.attachments, attachment);
        if (index >= 0)
            model_.selectedAttachmentSequence = index;
        new AttachmentViewMediator(view, model_);
        view->setTotal(int(model_.attachments->size()));
    }
    view_ = view;
    auto* events = EventDispatcher::of(view);
    // The event stops here, so nothing further up sees the viewer's own request.
    // onRotateAttachment decides where it goes next.
    events->listen<AttachmentEvent>(AttachmentEvent::ROTATE_ATTACHMENT, this, [this](const AttachmentEvent& e) {
        e.stopPropagation();
        onRotateAttachment(e);
    });
    connect(view, &AttachmentView::closed, this, &AttachmentOpener::onCloseAttachment);
    if (registerPopup_)
        registerPopup_(view);
    // Opening comes last because openOver starts loading the item: the listeners, the mediator and
    // the total must be in place by then.
    view->openOver(mainView_);
}

void AttachmentOpener::onRotateAttachment(const AttachmentEvent& event)
{
    if (!event.attachment)
        return;
    if (event.attachment->type == AttachmentType::VIDEO) {
        // onRotateAttachmentSuccess shows the viewer what is stored here, and does nothing if this
        // is empty.
        model_.selectedAttachment = *event.attachment;
        bus_.dispatch(AttachmentEvent(AttachmentEvent::ROTATE_ATTACHMENT, event.attachment, true));
    } else if (event.attachment->type == AttachmentType::PICTURE && updateAttachmentList_) {
        // The viewer turned its own copy; the composer's row takes the new rotation.
        updateAttachmentList_(event.attachment, event.attachment->url);
    }
}

void AttachmentOpener::onRotateAttachmentSuccess(const AttachmentEvent& event)
{
    // An answer that arrives after the viewer closed, or with no video noted in the model, changes
    // nothing.
    if (!view_ || !model_.selectedAttachment)
        return;
    // The viewer still shows the video as it was: its address finds the composer's row.
    const QString previousUrl = view_->attachment().url;
    view_->setAttachment(*model_.selectedAttachment);
    view_->reloadAttachmentVideo();
    // Cleared after use, so a second success without a new request is ignored.
    model_.selectedAttachment.reset();
    if (updateAttachmentList_ && event.attachment)
        updateAttachmentList_(event.attachment, previousUrl);
}

void AttachmentOpener::onRotateAttachmentFailed(const AttachmentEvent& event)
{
    LogManager::log(QStringLiteral("onRotateAttachmentFailed"));
    if (view_)
        view_->rotationFailed(event.message);
}

void AttachmentOpener::openInPlatformPdfViewer(const Attachment& attachment)
{
    // The row fetched the PDF before asking: it arrives with its device file.
    const QString source = attachment.file;
    const QString target = QDir(Paths::cache()).filePath(QFileInfo(source).fileName());
    bool started = !source.isEmpty() && QFileInfo(source).isFile();
    // If the PDF already lies in the cache folder, source and target are one file, and removing
    // the target would delete the very PDF to be opened.
    if (started && QFileInfo(target).absoluteFilePath() != QFileInfo(source).absoluteFilePath()) {
        QFile::remove(target);
        const FileResult copied = FileManager::copyFile(source, target);
        if (!copied) {
            LogManager::log(QStringLiteral("AttachmentOpener: PDF copy failed: ") + LogManager::shorten(copied.error));
            started = false;
        }
    }
    // openUrl returns false when the system could not start a program, which leads to the same
    // message as a missing file or a failed copy.
    if (started)
        started = QDesktopServices::openUrl(QUrl::fromLocalFile(target));
    LogManager::log(started ? QStringLiteral("AttachmentOpener: PDF viewer started")
                            : QStringLiteral("AttachmentOpener: PDF viewer did not start"));
    if (!started && mainView_) {
        auto* popup = new MessagePopUp(MessagePopUpType::OK);
        popup->setMessage(AppConfig::sys(msgkey::sys::Text60));
        popup->open(mainView_, true);
    }
}

void AttachmentOpener::onCloseAttachment()
{
    // The view may outlive its closing for a while; without its listeners it can no longer send
    // rotate requests here.
    if (view_)
        EventDispatcher::of(view_)->removeListeners(this);
    view_ = nullptr;
}
