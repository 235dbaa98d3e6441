#pragma once

#include "attachments/Attachment.h"
#include "picking/SelectAttachmentTypePopup.h"
#include "recorder/RecordAudioView.h"
#include "view/ui/custom/popups/MessagePopUp.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

#include <functional>

// Adding a file to an item being written: the menu of kinds and what each kind opens (the
// picker of the system, the camera, the voice recorder), the upload size test, the upright
// redraw of a turned picture and the conversion of a HEIC picture to JPEG.
//
// open() shows the menu over the owner's window. Every file that passes comes out as
// picked(attachment): a new local attachment of the device file (id 0; the composer's list
// gives it its place and id). A pick that was cancelled or failed as it started leaves the
// menu open and emits focusBack() so the composer takes the focus again. A file that cannot
// be attached closes the menu and shows why (too large, unreadable, not a picture).
class AttachmentPicker : public QObject {
    Q_OBJECT
public:
    explicit AttachmentPicker(QObject* parent = nullptr);
    ~AttachmentPicker() override;

    // Opens the menu (fileTypes empty: the system's kinds); nothing when it is open already.
    void open(QWidget* owner, const QStringList& fileTypes = {});
    bool isOpen() const { return menu_ && menu_->isOpen(); }
    // The back key: the recording popup first, then the menu. True when one was closed.
    bool closeTopmost();
    // Closes whatever is open; an answer still to come is dropped.
    void closeAll();
    // Photos and videos, several at once, without the menu (the gallery's Browse): the camera
    // roll when the device has one, else (or when it cannot start) the file dialog for several
    // files with the gallery's patterns. `chosen` runs once with the chosen files, unchecked
    // (the caller tests them); a cancel or a failed pick calls nothing. A newer request, or
    // closeAll(), drops the answer.
    void browseMedia(const QString& title, std::function<void(const QStringList& files)> chosen);

    SelectAttachmentTypePopup* menu() const { return menu_; }
    RecordAudioView* recordingPopup() const { return recorder_; }
    // The information popup last opened (too large, unreadable...), while it is open.
    MessagePopUp* notice() const { return notice_; }

signals:
    void picked(const Attachment& attachment);
    void focusBack();
    // The menu and the recording popup as they open (for the back key's list of popups).
    void menuOpened(PopUpBase* menu);
    void recorderOpened(PopUpBase* popup);

private:
    void selectFile();
    void startPicker(int choice, const QString& kind);
    void openDialog(const QString& kind);
    void openChooser(const QString& kind);
    void answered(quint64 request, const QString& kind, int outcome, const QString& path, bool cameraRoll);
    void accept(const QString& kind, const QString& path, bool fixPicture);
    void fixPicture(const QString& path);
    void capturePhoto();
    void takePicture();
    void openRecorder();
    void deliver(const QString& path);
    void closeMenu();
    void tell(SysKey sysKey);

    QPointer<QWidget> owner_;
    QPointer<SelectAttachmentTypePopup> menu_;
    QPointer<RecordAudioView> recorder_;
    QPointer<MessagePopUp> notice_;
    // The request whose answer is awaited; older answers are dropped.
    quint64 request_ = 0;
};
