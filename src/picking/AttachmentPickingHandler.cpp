/*
 * Turns a bus event into an open attachment menu and hands each picked file to whichever screen is
 * on top at that moment. The constructor sets up these links and then starts the clean-up of
 * leftover files. postEnded() runs a narrower clean-up, limited to the files of one ended job.
 */
#include "picking/AttachmentPickingHandler.h"

#include "attachments/AttachmentEvent.h"
#include "framework/EventDispatcher.h"
#include "picking/AttachmentPicker.h"
#include "picking/AttachmentReceiver.h"
#include "picking/PickedFiles.h"

AttachmentPickingHandler::AttachmentPickingHandler(EventDispatcher& bus, QWidget* mainView, TopScreen topScreen,
                                                   const BackgroundProcessModel& queues, UploadStore& store, QObject* parent)
    : QObject(parent), bus_(bus), main_(mainView), top_(std::move(topScreen)), queues_(queues), store_(store),
      picker_(new AttachmentPicker(this))
{
    bus_.listen<AttachmentEvent>(AttachmentEvent::SELECT_ATTACHMENT, this, [this](const AttachmentEvent& e) {
        if (main_)
            picker_->open(main_, e.fileTypes);
    });
    connect(picker_, &AttachmentPicker::picked, this, [this](const Attachment& a) {
        // The top screen is asked for at the time of the pick, since it may have changed while the
        // menu was open. With no screen, or one that is no AttachmentReceiver, the pick is not
        // passed on.
        if (auto* receiver = dynamic_cast<AttachmentReceiver*>(top_ ? top_() : nullptr))
            receiver->addAttachmentToList(a.file);
    });
    connect(picker_, &AttachmentPicker::focusBack, this, [this] {
        if (QWidget* screen = top_ ? top_() : nullptr)
            screen->setFocus(Qt::OtherFocusReason);
    });
    PickedFiles::removeUnused(queues, store);
}

void AttachmentPickingHandler::postEnded(const QStringList& files)
{
    if (!files.isEmpty())
        PickedFiles::removeReleased(files, queues_, store_);
}

AttachmentPickingHandler::~AttachmentPickingHandler()
{
    // The listener captures this, so it must be off the bus before the object is gone.
    bus_.removeListeners(this);
    picker_->closeAll();
}
