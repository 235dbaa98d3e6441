#pragma once

#include "attachments/Attachment.h"
#include "viewer/AttachmentView.h"

#include <QObject>
#include <QPointer>

#include <functional>

class AttachmentEvent;
class AttachmentModel;
class EventBus;
class Injector;
class PopUpBase;

// The main screen's handling of open requests: every OPEN_ATTACHMENT on the bus opens the
// full-screen viewer over the main screen (one at a time), with the gallery's mediator when
// an event's pictures are paged; the viewer's rotate requests go on (a video to the server,
// a picture's new rotation goes to the open composer's list) and a server rotation's success
// reloads the video and points the composer's row at the turned file. On Android a PDF goes to the system's PDF viewer instead. A desktop has no video plane: videos are drawn in the viewer's own widget, so
// no see-through holes are cut.
class AttachmentOpener : public QObject {
    Q_OBJECT
public:
    // registerPopup: the main mediator's popup registry entry, so that the back key closes
    // the viewer like any other popup.
    AttachmentOpener(QObject* parent, QWidget* mainView, Injector& injector, std::function<void(PopUpBase*)> registerPopup);
    ~AttachmentOpener() override;

    AttachmentView* attachmentView() const { return view_; }

    // Tells the open composer, if any, that an attachment of its list was turned: a picture
    // with its new rotation, a video with its turned file on the server. The viewer works on
    // a copy, so without this the composer would send the item unturned. previousUrl: the
    // address the attachment had before (a picture's stays the same).
    using ListUpdater = std::function<void(const std::optional<Attachment>&, const QString& previousUrl)>;
    void setAttachmentListUpdater(ListUpdater updater) { updateAttachmentList_ = std::move(updater); }

private:
    void onOpenAttachment(const AttachmentEvent& event);
    void onRotateAttachment(const AttachmentEvent& event);
    void onRotateAttachmentSuccess(const AttachmentEvent& event);
    void onRotateAttachmentFailed(const AttachmentEvent& event);
    void onCloseAttachment();
    // Android's PDFs: a copy in the cache folder (replacing one of that name) opened by the
    // system's viewer; Text60 over the main screen when none starts.
    void openInPlatformPdfViewer(const Attachment& attachment);

    QPointer<QWidget> mainView_;
    EventBus& bus_;
    AttachmentModel& model_;
    std::function<void(PopUpBase*)> registerPopup_;
    ListUpdater updateAttachmentList_;
    QPointer<AttachmentView> view_;
};
