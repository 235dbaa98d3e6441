/*
 * Runs the way from a menu choice to a picked attachment. The menu's events lead to a system
 * picker, the camera or the recorder, and most answers arrive later through callbacks. Files from
 * the single-file pickers pass through answered() and accept(), and pictures may go on to a worker
 * thread in fixPicture(); camera photos and recordings go straight to deliver(). The shared
 * counter request_ ties these steps together: a step that waits takes a new number, and its answer
 * counts only while that number is still the newest.
 */
#include "picking/AttachmentPicker.h"

#include "attachments/AttachmentEvent.h"
#include "attachments/ImageManager.h"
#include "core/config/AppConfig.h"
#include "core/files/AttachmentType.h"
#include "core/files/FileManager.h"
#include "core/util/LogManager.h"
#include "framework/EventDispatcher.h"
#include "picking/PickedFiles.h"
#include "picking/PickerChoice.h"
#include "picking/SelectAttachmentTypePopup.h"
#include "platform/DeviceServices.h"
#include "platform/FilePicker.h"
#include "platform/NativeServices.h"
#include "platform/PictureSource.h"
#include "recorder/RecordAudioView.h"
#include "recorder/RecorderEvent.h"
#include "view/ui/custom/popups/MessagePopUp.h"

#include <QBuffer>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>
#include <QImageReader>

using PickerChoice::Picker;

AttachmentPicker::AttachmentPicker(QObject* parent) : QObject(parent) {}

// The popups are created without this object as their parent, so they are closed here explicitly.
AttachmentPicker::~AttachmentPicker() { closeAll(); }

void AttachmentPicker::open(QWidget* owner, const QStringList& fileTypes)
{
    // The test is on the pointer and not on isOpen(): a further call does nothing for as long as
    // the menu object exists.
    if (menu_ || !owner)
        return;
    owner_ = owner;
    auto* menu = new SelectAttachmentTypePopup;
    menu_ = menu;
    menu->setTypes(fileTypes);
    const PictureSource* camera = DeviceServices::get<PictureSource>();
    menu->setCameraAvailable(camera && camera->hasCamera());
    EventDispatcher* d = EventDispatcher::of(menu);
    d->listen<AttachmentEvent>(AttachmentEvent::SELECT_FILE, this, [this](const AttachmentEvent&) { selectFile(); });
    d->listen<AttachmentEvent>(AttachmentEvent::OPEN_PHOTO_CAPTURE, this, [this](const AttachmentEvent&) { capturePhoto(); });
    d->listen<AttachmentEvent>(AttachmentEvent::OPEN_RECORD_AUDIO, this, [this](const AttachmentEvent&) { openRecorder(); });
    // Whichever way the menu closes, this handler runs, so closing it also ends the recording
    // popup and outdates the answers still awaited. Code that needs a valid request number must
    // therefore draw it after closing the menu.
    connect(menu, &PopUpBase::closed, this, [this, menu] {
        EventDispatcher::of(menu)->removeListeners(this);
        // A picker or the camera still open answers into nothing.
        ++request_;
        if (recorder_)
            recorder_->close();
    });
    menu->open(owner, true);
    emit menuOpened(menu);
}

bool AttachmentPicker::closeTopmost()
{
    // One popup per call: with recorder and menu both open, the first call closes the recorder and
    // the second the menu. False tells the caller that nothing here used the key.
    if (recorder_ && recorder_->isOpen()) {
        recorder_->close();
        return true;
    }
    if (menu_ && menu_->isOpen()) {
        menu_->close();
        return true;
    }
    return false;
}

void AttachmentPicker::closeAll()
{
    // Raised here as well as in the menu's closed handler, because work can be pending with no
    // menu open: browseMedia() never shows one, and fixPicture() runs after it was closed.
    ++request_;
    if (recorder_ && recorder_->isOpen())
        recorder_->close();
    if (menu_ && menu_->isOpen())
        menu_->close();
    if (notice_ && notice_->isOpen())
        notice_->close();
}

void AttachmentPicker::closeMenu()
{
    if (menu_ && menu_->isOpen())
        menu_->close();
}

// ---- files

void AttachmentPicker::selectFile()
{
    if (!menu_ || !menu_->selectedAttachmentType())
        return;
    // Copied out of the menu, since the callbacks that carry it may run when the menu is gone.
    const QString kind = menu_->selectedAttachmentType()->type;
    FilePicker* picker = DeviceServices::get<FilePicker>();
    const bool cameraRoll = picker && picker->cameraRollAvailable();
    startPicker(int(PickerChoice::pickerFor(kind, DeviceServices::os(), cameraRoll)), kind);
}

// Each way has a fallback when it cannot start: the camera roll falls back to the dialog, the
// version query to the chooser, the chooser to the dialog. The version query only decides the
// picker, so its answer enters this method again with the new choice.
void AttachmentPicker::startPicker(int choice, const QString& kind)
{
    FilePicker* picker = DeviceServices::get<FilePicker>();
    if (!picker) {
        emit focusBack();
        return;
    }
    // A fallback draws a number of its own. If the camera roll got 4 and did not start, the dialog
    // waits on 5, and a late answer carrying 4 is dropped.
    const quint64 request = ++request_;
    switch (Picker(choice)) {
    case Picker::CameraRoll:
        if (!picker->browseCameraRoll(this, QStringLiteral("video"), [this, request, kind](const FilePicker::Pick& p) {
                answered(request, kind, int(p.outcome), p.path, true);
            }))
            openDialog(kind);
        return;
    case Picker::AskOsVersion:
        if (!picker->readOsVersion(this, [this, request, kind](const QString& version) {
                if (request == request_)
                    startPicker(int(PickerChoice::pickerForAndroidVersion(version)), kind);
            }))
            openChooser(kind);
        return;
    case Picker::FileChooser:
        return openChooser(kind);
    case Picker::FileDialog:
        return openDialog(kind);
    }
}

void AttachmentPicker::openChooser(const QString& kind)
{
    // Not tested for null: the calls come by way of startPicker(), which returns early without a
    // FilePicker. The same holds for openDialog().
    FilePicker* picker = DeviceServices::get<FilePicker>();
    const quint64 request = ++request_;
    const bool started = picker->chooseByMime(
        this, PickerChoice::mimeType(kind), PickerChoice::chooserTitle(kind),
        [this, request, kind](const FilePicker::Pick& p) { answered(request, kind, int(p.outcome), p.path, false); });
    if (!started)
        openDialog(kind);
}

void AttachmentPicker::openDialog(const QString& kind)
{
    FilePicker* picker = DeviceServices::get<FilePicker>();
    const quint64 request = ++request_;
    const bool opened = picker->browse(
        this, AppConfig::sys(msgkey::sys::Text14), PickerChoice::DIALOG_FILTER_NAME, PickerChoice::dialogPatterns(kind),
        [this, request, kind](const FilePicker::Pick& p) { answered(request, kind, int(p.outcome), p.path, false); });
    // The last fallback: nothing is left to try, so the focus goes back at once instead of after
    // an answer.
    if (!opened)
        emit focusBack();
}

void AttachmentPicker::browseMedia(const QString& title, std::function<void(const QStringList&)> chosen)
{
    FilePicker* picker = DeviceServices::get<FilePicker>();
    if (!picker)
        return;
    const quint64 request = ++request_;
    // Handles the answer of either picker below. A pick may fill the list or only the single path:
    // with paths empty and path "a.jpg", the caller gets a list of one.
    auto answer = [this, request, chosen](const FilePicker::Pick& p) {
        if (request != request_ || p.outcome != FilePicker::Outcome::Chosen)
            return;
        QStringList files = p.paths;
        if (files.isEmpty() && !p.path.isEmpty())
            files << p.path;
        if (!files.isEmpty())
            chosen(files);
    };
    // The second attempt can reuse the handler and its number, because it is made only when the
    // first was not started.
    if (picker->cameraRollAvailable() && picker->browseCameraRoll(this, PickerChoice::CAMERA_ROLL_ALL, answer))
        return;
    if (!picker->browseSeveral(this, title, PickerChoice::DIALOG_FILTER_NAME, PickerChoice::GALLERY_PATTERNS, answer))
        LogManager::log(QStringLiteral("the file dialog could not be opened"));
}

void AttachmentPicker::answered(quint64 request, const QString& kind, int outcome, const QString& path, bool cameraRoll)
{
    // Tested before the outcome, so that an outdated cancel does not pull the focus away from
    // whatever came after it.
    if (request != request_)
        return;
    if (FilePicker::Outcome(outcome) != FilePicker::Outcome::Chosen || path.isEmpty()) {
        emit focusBack();
        return;
    }
    // Must come before accept(): closing raises request_, and a number drawn earlier by
    // fixPicture() would be outdated by it. For example, answer 5 arrives, closing makes it 6, and
    // the fix then waits on 7.
    closeMenu();
    // A camera-roll video needs no turning; pictures from the other pickers may.
    accept(kind, path, kind == AttachmentType::PICTURE && !cameraRoll);
}

void AttachmentPicker::accept(const QString& kind, const QString& path, bool fix)
{
    Q_UNUSED(kind);
    QFile file(path);
    // An empty file opens without error but is refused like an unreadable one.
    if (!file.open(QIODevice::ReadOnly) || file.size() == 0) {
        LogManager::log(QStringLiteral("a picked file cannot be read: ") + LogManager::shorten(file.errorString()));
        return tell(msgkey::sys::pickUnreadable);
    }
    if (!PickerChoice::withinUploadLimit(file.size()))
        return tell(msgkey::sys::Text66);
    // Closed before the worker thread opens the same file by its path.
    file.close();
    if (fix)
        return fixPicture(path);
    deliver(path);
}

namespace {
// What the fix of a picked picture gives: the file to attach, or the text that says why there
// is none (with the line for the log).
struct Fixed {
    // Decides how the rest is read: with a path the notice is a default value and is ignored,
    // without one the notice is shown.
    std::optional<QString> path;
    SysKey notice;
    QString logLine;
};

Fixed refused(SysKey notice, const QString& logLine = QString()) { return {std::nullopt, notice, logLine}; }

// Off the UI thread: reading, decoding, turning and encoding a large picture takes a while.
Fixed fixPictureFile(const QString& path, HeicConverter* converter)
{
    // HEIC is handled before the canRead() test below, so it does not depend on Qt having a reader
    // for that format. Without a converter the bytes stay empty and the picture is refused.
    if (PickerChoice::isHeic(path)) {
        const QByteArray jpeg = converter ? converter->jpegBytes(path) : QByteArray();
        if (jpeg.isEmpty())
            return refused(msgkey::sys::pickNotPicture);
        // completeBaseName() drops only the last suffix: "trip.may.heic" becomes "trip.may.jpg".
        const PickedFiles::Slot slot = PickedFiles::newSlot(QFileInfo(path).completeBaseName() + QStringLiteral(".jpg"));
        const FileResult written = slot.path ? FileManager::writeFile(*slot.path, jpeg) : FileResult::failed(slot.error);
        if (!written)
            return refused(msgkey::sys::pickUnreadable,
                           QStringLiteral("a converted picture could not be written: ") + written.error);
        return {slot.path, SysKey(), QString()};
    }
    if (!QImageReader(path).canRead())
        return refused(msgkey::sys::pickNotPicture);
    const UprightResult upright = ImageManager::uprightCopy(path);
    if (!upright.path)
        return refused(msgkey::sys::pickNotPicture, QStringLiteral("a picked picture was not attached: ") + upright.error);
    // Nothing was redrawn, so the path is passed on as it came and needs no slot.
    if (!upright.turned)
        return {upright.path, SysKey(), QString()};
    // The turned copy takes the picked file's name (the title the teacher sees), in a folder
    // of its own so that another picture of that name cannot replace it before it is sent.
    const PickedFiles::Slot slot = PickedFiles::newSlot(QFileInfo(path).fileName());
    // Without a slot the rename is not tried. Either failure deletes the turned copy, which would
    // otherwise be left behind.
    if (!slot.path || !QFile::rename(*upright.path, *slot.path)) {
        QFile::remove(*upright.path);
        return refused(msgkey::sys::pickUnreadable, QStringLiteral("a turned picture could not be kept: ") + slot.error);
    }
    return {slot.path, SysKey(), QString()};
}
}  // namespace

void AttachmentPicker::fixPicture(const QString& path)
{
    const quint64 request = ++request_;
    HeicConverter* converter = DeviceServices::get<HeicConverter>();
    // As a child of the picker, the watcher goes with it and the handler then never runs. The
    // worker itself is not stopped and goes on using the converter, which has to live until it
    // ends.
    auto* watcher = new QFutureWatcher<Fixed>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, request] {
        watcher->deleteLater();
        const Fixed fixed = watcher->result();
        // Logged before the request test, so a failure leaves its line even when the answer is
        // dropped.
        if (!fixed.logLine.isEmpty())
            LogManager::log(LogManager::shorten(fixed.logLine));
        // Closed meanwhile (closeAll, the main screen gone): the answer is dropped.
        if (request != request_)
            return;
        if (!fixed.path)
            return tell(fixed.notice);
        deliver(*fixed.path);
    });
    // Set after the connect, so that the finished signal of a very quick job is not missed.
    watcher->setFuture(QtConcurrent::run(fixPictureFile, path, converter));
}

// ---- camera

void AttachmentPicker::capturePhoto()
{
    PictureSource* camera = DeviceServices::get<PictureSource>();
    if (!camera || !camera->hasCamera()) {
        LogManager::log(QStringLiteral("Camera UI Not Supported"));
        return;
    }
    if (camera->cameraPermissionGranted())
        return takePicture();
    // This request takes no context object, unlike the picker calls, so the callback itself has to
    // notice that the picker is gone. self is tested first because request_ is read through it.
    QPointer<AttachmentPicker> self(this);
    const quint64 request = ++request_;
    camera->requestCameraPermission([self, request](bool granted) {
        if (!self || request != self->request_)
            return;
        if (granted)
            return self->takePicture();
        LogManager::log(QStringLiteral("Camera UI Permission Denied"));
        self->tell(msgkey::sys::cameraDenied);
    });
}

void AttachmentPicker::takePicture()
{
    PictureSource* camera = DeviceServices::get<PictureSource>();
    if (!camera)
        return;
    // Also reached from the permission callback; the new number replaces the one that callback was
    // waiting on.
    const quint64 request = ++request_;
    camera->takePicture(this, [this, request](std::optional<QImage> picture) {
        if (request != request_ || !picture || picture->isNull())
            return;  // cancelled or failed: the menu stays
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        picture->save(&buffer, "JPG");
        // The time in milliseconds keeps the names of successive photos apart, as in
        // photoCapture_1700000000000.jpg.
        const QString name =
            QStringLiteral("photoCapture_") + QString::number(QDateTime::currentMSecsSinceEpoch()) + QStringLiteral(".jpg");
        const FileResult saved = FileManager::saveCapturedPhoto(name, jpeg);
        if (!saved) {
            LogManager::log(QStringLiteral("a captured photo could not be written: ") + LogManager::shorten(saved.error));
            return tell(msgkey::sys::pickUnreadable);
        }
        // Reached only once the photo is on disk; a failed write returns above with the menu left
        // as it is.
        closeMenu();
        deliver(saved.path);
    });
}

// ---- voice recording

void AttachmentPicker::openRecorder()
{
    if (recorder_ || !owner_)
        return;
    auto* view = new RecordAudioView;
    recorder_ = view;
    EventDispatcher::of(view)->listen<RecorderEvent>(RecorderEvent::ATTACH_RECORDED_AUDIO, this, [this](const RecorderEvent& e) {
        // Copied first: closing the menu also closes the recorder that sent this event, and the
        // name must outlast both.
        const QString file = e.file;
        closeMenu();
        deliver(file);
    });
    view->open(owner_, true);
    emit recorderOpened(view);
}

// ---- answers

void AttachmentPicker::deliver(const QString& path) { emit picked(Attachment::fromDeviceFile(0, QFileInfo(path))); }

void AttachmentPicker::tell(SysKey sysKey)
{
    // Keeps a single notice on screen: a newer message replaces the older one.
    if (notice_ && notice_->isOpen())
        notice_->close();
    // owner_ turns null by itself when the owner's widget is destroyed; there is then no window to
    // show the message over.
    if (!owner_)
        return;
    auto* popup = new MessagePopUp(MessagePopUpType::OK);
    popup->setMessage(AppConfig::sys(sysKey));
    notice_ = popup;
    popup->open(owner_, true);
}
