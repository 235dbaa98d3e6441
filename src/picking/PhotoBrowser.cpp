/*
 * Lets the user choose one picture, keeps it unturned and shows it in a box with the current
 * rotation. browse() asks the device's picker, whose answer goes to take(); there the file is
 * checked and decoded, and updatePhoto() stores the result and emits changed(). A failure on that
 * way ends in tell() and leaves the members as they were. Each change of the photo or the
 * rotation, and clean(), finishes with render(), which works out the box's content from the
 * members.
 */
#include "picking/PhotoBrowser.h"

#include "attachments/ImageManager.h"
#include "classes/ProfileEvent.h"
#include "core/config/AppConfig.h"
#include "core/util/LogManager.h"
#include "core/util/ScreenManager.h"
#include "framework/EventDispatcher.h"
#include "picking/PickerChoice.h"
#include "platform/DeviceServices.h"
#include "platform/FilePicker.h"
#include "platform/NativeServices.h"
#include "view/ui/custom/base/Assets.h"
#include "view/ui/custom/base/Ui.h"
#include "view/ui/custom/buttons/ButtonIcon.h"
#include "view/ui/custom/buttons/SpriteButton.h"
#include "view/ui/custom/popups/MessagePopUp.h"

#include <QEvent>
#include <QFile>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>

namespace {
constexpr double BOX_SIDE = 150;
}  // namespace

double PhotoBrowser::boxSide() { return BOX_SIDE * ScreenManager::scale(); }

PhotoBrowser::PhotoBrowser(QWidget* parent) : QWidget(parent)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(Ui::px(20));
    box_ = Ui::noPhotoBox(BOX_SIDE, 24, this, false);  // the app's one missing-photo square
    // A QLabel has no clicked signal, so taps on the box are caught in eventFilter().
    box_->installEventFilter(this);
    browse_ = new ButtonIcon(Assets::button(QStringLiteral("Browse"), ScreenManager::scale()), this);
    row->addWidget(box_, 0, Qt::AlignVCenter);
    row->addWidget(browse_, 0, Qt::AlignVCenter);
    row->addStretch(1);
    if (browse_->icon())
        connect(browse_->icon(), &QAbstractButton::clicked, this, &PhotoBrowser::browse);
    render();
}

// Unlike updatePhoto(), this leaves rotation_ alone and does not emit changed(), so a photo and
// its rotation can be set in either order.
void PhotoBrowser::setPhoto(const QPixmap& photo)
{
    photo_ = photo;
    cleaned_ = false;
    render();
}

void PhotoBrowser::updatePhoto(const QImage& picture)
{
    // The fit is made before a member is touched, so a picture that cannot be resized leaves the
    // old photo and its rotation in place.
    const QImage fitted = ImageManager::resizeBitmap(picture, boxSide(), boxSide());
    if (fitted.isNull())
        return;
    photo_ = QPixmap::fromImage(fitted);
    rotation_ = 0;
    cleaned_ = false;
    render();
    emit changed();
}

QString PhotoBrowser::encodedImg() const
{
    return photo_.isNull() ? QString() : ImageManager::bitmapDataToString(photo_.toImage());
}

void PhotoBrowser::setImgRotation(int degrees)
{
    rotation_ = degrees;
    render();
}

// The rotation is kept and changed() is not emitted; cleaned_ is what makes render() leave out the
// placeholder text.
void PhotoBrowser::clean()
{
    photo_ = QPixmap();
    cleaned_ = true;
    render();
}

void PhotoBrowser::render()
{
    if (photo_.isNull()) {
        box_->setPixmap(QPixmap());
        box_->setText(cleaned_ ? QString() : AppConfig::ui(msgkey::ui::Label229));
        return;
    }
    // The turn starts from photo_ each time, so going from 90 to 180 degrees does not smooth the
    // pixels twice. Whole turns, such as 0, 360 or -360, skip the transform.
    const QPixmap turned =
        rotation_ % 360 == 0 ? photo_ : photo_.transformed(QTransform().rotate(rotation_), Qt::SmoothTransformation);
    // Scaled after the turn, because a quarter turn swaps the sides: a photo of 150 x 100 becomes
    // 100 x 150 and must still fit the box.
    box_->setPixmap(turned.scaled(box_->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

bool PhotoBrowser::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == box_ && event->type() == QEvent::MouseButtonRelease && !photo_.isNull()) {
        // The photo goes out unturned with its rotation beside it, so the receiver has to apply
        // the turn itself. On an empty box the release takes the normal way below.
        EventDispatcher::bubble(this, ProfileEvent::viewFullPhoto(photo_, editable_, rotation_));
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void PhotoBrowser::browse()
{
    FilePicker* picker = DeviceServices::get<FilePicker>();
    if (!picker)
        return;
    // If browse() runs twice, the requests are numbered 1 and 2, and an answer carrying 1 no
    // longer matches request_. The dialog used when the camera roll fails to open shares the
    // number of that attempt.
    const quint64 request = ++request_;
    // Makes the callback for either picker; the flag decides whether take() tests the upload
    // limit, which it does for the camera roll only.
    auto answer = [this, request](bool sizeTested) {
        return [this, request, sizeTested](const FilePicker::Pick& p) {
            // Only the answer of the latest request counts.
            if (request != request_ || p.outcome != FilePicker::Outcome::Chosen)
                return;
            take(p.path, sizeTested);
        };
    };
    const bool phone =
        (ScreenManager::isMobile() || DeviceServices::os() != DeviceOs::Desktop) && !DeviceServices::isDebugRuntime();
    if (phone && picker->cameraRollAvailable()) {
        if (picker->browseCameraRoll(this, QStringLiteral("image"), answer(true)))
            return;
        LogManager::log(QStringLiteral("PhotoBrowser.onBrowseImage: the camera roll could not be opened"));
    }
    if (!picker->browse(this, QStringLiteral("Image File"), QStringLiteral("Images"), QStringLiteral("*.jpg;*.gif;*.png"),
                        answer(false)))
        LogManager::log(QStringLiteral("PhotoBrowser: the file dialog could not be opened"));
}

void PhotoBrowser::take(const QString& path, bool sizeTested)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return tell(msgkey::sys::pickUnreadable);
    // Tested before decoding, so an oversized picture is never loaded into memory.
    if (sizeTested && !PickerChoice::withinUploadLimit(file.size()))
        return tell(msgkey::sys::Text66);
    QImage picture;
    if (PickerChoice::isHeic(path)) {
        // A phone's camera roll may hand over HEIC, which only the converter reads.
        HeicConverter* converter = DeviceServices::get<HeicConverter>();
        // The converter is given the path, not this open file, so the handle is let go first.
        file.close();
        // A missing converter and bytes that are no JPEG both give a null image, which leads to
        // the pickNotPicture notice below.
        picture = converter ? QImage::fromData(converter->jpegBytes(path), "JPG") : QImage();
    } else {
        QImageReader reader(&file);
        // The photo is shown as its pixels are stored; no EXIF turn.
        reader.setAutoTransform(false);
        picture = reader.read();
    }
    if (picture.isNull())
        return tell(msgkey::sys::pickNotPicture);
    updatePhoto(picture);
}

void PhotoBrowser::tell(SysKey sysKey)
{
    // A new notice replaces one still open. notice_ is a QPointer, so a popup deleted in the
    // meantime reads as null here.
    if (notice_ && notice_->isOpen())
        notice_->close();
    auto* popup = new MessagePopUp(MessagePopUpType::OK);
    popup->setMessage(AppConfig::sys(sysKey));
    notice_ = popup;
    popup->open(this, true);
}
