/*
 * Shows one gallery item large, with its caption, tag, rotate, approve, delete and download
 * controls, and turns clicks, keys and swipes into gallery events. Items come in through setMedia,
 * which refreshes the labels and starts loadPicture when the picture is not there yet. The actions
 * leave item_ alone: rotating or editing a caption sends a changed copy, and the panel shows the
 * change when setMedia brings it. Rotating, saving a caption and asking to delete switch the
 * controls off; a later setMedia or a finished load switches them on again. The flags loaded_,
 * failed_ and controlsEnabled_ decide what is possible meanwhile.
 */
#include "gallery/GalleryDetails.h"

#include "attachments/AttachmentLoader.h"
#include "attachments/MediaSave.h"
#include "classes/TeacherRole.h"
#include "core/config/AppConfig.h"
#include "core/files/AttachmentType.h"
#include "core/util/ScreenManager.h"
#include "framework/EventDispatcher.h"
#include "gallery/GalleryCommands.h"
#include "gallery/GalleryEdit.h"
#include "gallery/GalleryEvent.h"
#include "gallery/GalleryStates.h"
#include "gallery/GalleryThumbnails.h"
#include "view/ui/custom/base/Assets.h"
#include "view/ui/custom/base/Ui.h"
#include "view/ui/custom/base/ViewBase.h"
#include "view/ui/custom/busy/ButtonIconSpinner.h"
#include "view/ui/custom/buttons/ImageButton.h"
#include "view/ui/custom/buttons/SpriteButton.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include <utility>

namespace {
SpriteButton* downloadSprite(QWidget* parent)
{
    // Four fifths of the symbol at the screen scale (a scale other than 1.0 is absolute).
    if (SpriteButton* b = Assets::button(QStringLiteral("Download"), 0.8 * ScreenManager::scale(), parent))
        return b;
    // Without the Download symbol a plain coloured square serves as the button, so the constructor
    // has one to wrap in either case.
    QPixmap up(Ui::px(64), Ui::px(64));
    up.fill(QColor(0x33, 0x99, 0xCC));
    return new SpriteButton(up, up, parent);
}
}  // namespace

GalleryDetails::GalleryDetails(ViewBase* parentView, QWidget* group, int stateIndex)
    : ViewPanel(parentView, group, stateIndex), banner_(new QLabel(this)), caption_(new CaptionInput(this)),
      display_(new QWidget(this)), picture_(new QLabel(display_)), number_(new QLabel(display_)), likes_(new QLabel(display_)),
      tag_(new QToolButton(display_)), download_(new ButtonIconSpinner(downloadSprite(nullptr), display_))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    banner_->setTextFormat(Qt::PlainText);
    banner_->setAlignment(Qt::AlignCenter);
    banner_->setAutoFillBackground(true);
    QPalette grey = banner_->palette();
    grey.setColor(QPalette::Window, QColor(0x99, 0x99, 0x99));
    grey.setColor(QPalette::WindowText, Qt::white);
    banner_->setPalette(grey);
    banner_->setFixedHeight(Ui::px(50));
    banner_->hide();
    column->addWidget(banner_);
    auto* captionRow = new QVBoxLayout;
    const int pad = Ui::px(10);
    captionRow->setContentsMargins(pad, pad, pad, pad);
    captionRow->addWidget(caption_);
    column->addLayout(captionRow);
    display_->setAutoFillBackground(true);
    QPalette tint = display_->palette();
    tint.setColor(QPalette::Window, QColor(0xF2, 0xF2, 0xF2));
    display_->setPalette(tint);
    // The display takes all the height that the banner and caption leave. Its children overlap, so
    // they are in no layout and resizeEvent places them.
    column->addWidget(display_, 1);

    picture_->setAlignment(Qt::AlignCenter);
    picture_->setTextFormat(Qt::PlainText);
    // A label reports no swipes itself; its mouse events are read in eventFilter.
    picture_->installEventFilter(this);
    QFont big = number_->font();
    big.setBold(true);
    big.setPixelSize(Ui::px(36));
    number_->setFont(big);
    number_->setTextFormat(Qt::PlainText);
    QFont mid = likes_->font();
    mid.setPixelSize(Ui::px(28));
    likes_->setFont(mid);
    likes_->setTextFormat(Qt::PlainText);
    tag_->setAutoRaise(true);
    tag_->setIconSize(QSize(Ui::px(56), Ui::px(56)));
    // A click can arrive while the controls are off, since the tag stays enabled during a caption
    // save. It is only noted then, and setControlsEnabled raises EDIT once the save has ended.
    connect(tag_, &QToolButton::clicked, this, [this] {
        if (controlsEnabled_)
            raise(GalleryEvent::EDIT);
        else if (captionSaving_)
            tagAsked_ = true;  // the press took the focus from the caption and began its save
    });
    connect(download_->button(), &QAbstractButton::clicked, this, [this] { download(); });
    connect(caption_, &CaptionInput::focusLeft, this, [this] { saveCaption(); });
    // Lets the panel itself hold the focus, so that the arrow keys reach keyPressEvent.
    setFocusPolicy(Qt::StrongFocus);
}

// Not the widget's own raise(), which resizeEvent calls on the labels. EDIT goes out in two forms:
// without an item from the tag button, and with the edited copy from saveCaption.
void GalleryDetails::raise(const QString& type, std::optional<Media> item)
{
    EventDispatcher::of(this)->dispatch(GalleryEvent(type, std::move(item)));
}

void GalleryDetails::createHeader()
{
    ViewBase* screen = parentView();
    screen->addBackButton([this] { parentView()->setSelectedState(GalleryStates::LIST); });
    // The buttons and their connections are made once and reused when the header is built again; a
    // second connection would run each action twice per click. A null rotate_ also tells
    // loadActionButtons that there is no header yet.
    if (!rotate_) {
        rotate_ = new ImageButton(QStringLiteral("Rotate"), this);
        approve_ = new ImageButton(QStringLiteral("Tick2"), this);
        delete_ = new ImageButton(QStringLiteral("Delete"), this);
        connect(rotate_, &QAbstractButton::clicked, this, [this] { rotate(); });
        connect(approve_, &QAbstractButton::clicked, this, [this] { approve(); });
        connect(delete_, &QAbstractButton::clicked, this, [this] { askDelete(); });
        for (QWidget* b : {static_cast<QWidget*>(rotate_), static_cast<QWidget*>(approve_), static_cast<QWidget*>(delete_)})
            b->hide();
    }
    loadActionButtons();
}

void GalleryDetails::rescale()
{
    rescaleContents();
    showPicture();
}

bool GalleryDetails::offersApproval() const { return TeacherRole::approves(roleId_) && item_.approve == 0 && !item_.isLocal(); }

// Wider than offersApproval: someone who cannot approve still sees the banner on an unapproved
// item that is shared and not read-only, but gets no approve button for it.
bool GalleryDetails::bannerShown() const
{
    if (item_.approve != 0 || item_.isLocal())
        return false;
    return TeacherRole::approves(roleId_) || (item_.shared() && !item_.readOnly);
}

void GalleryDetails::loadActionButtons()
{
    if (!rotate_)
        return;
    // Approve and delete share one place: while approval is offered, delete is not.
    if (offersApproval())
        parentView()->setActionContent({rotate_, approve_});
    else
        parentView()->setActionContent({rotate_, delete_});
    // The item may have changed while the on or off state did not, and what each button allows
    // depends on both.
    setControlsEnabled(controlsEnabled_);
}

void GalleryDetails::setControlsEnabled(bool enabled)
{
    // Set before any widget is disabled: if disabling the caption makes it lose the focus,
    // saveCaption runs again and must find the controls off.
    controlsEnabled_ = enabled;
    const bool own = !item_.readOnly;
    if (rotate_)
        rotate_->setEnabled(enabled && own && item_.canRotate && !failed_);
    if (delete_)
        delete_->setEnabled(enabled && own);
    caption_->setEnabled(enabled && own);
    // The tag stays tappable while a caption goes out: the tap that ended the typing is kept
    // and answered once the caption's save has ended.
    tag_->setEnabled((enabled || captionSaving_) && own);
    // Both notes are cleared as they are read, so a kept tap raises EDIT once. The call is queued
    // to let the caller, such as setMedia, finish first, and it looks at controlsEnabled_ again
    // because the controls may have gone off in between.
    if (enabled && std::exchange(captionSaving_, false) && std::exchange(tagAsked_, false))
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (controlsEnabled_)
                    raise(GalleryEvent::EDIT);
            },
            Qt::QueuedConnection);
}

void GalleryDetails::setMedia(const Media& item)
{
    // Must be compared before item_ is overwritten. The key is included so that a changed picture
    // under the same id is loaded again.
    const bool same = item.id == item_.id && GalleryThumbnails::keyOf(item) == GalleryThumbnails::keyOf(item_);
    item_ = item;
    // bannerShown reads item_, so this has to come after the assignment.
    banner_->setVisible(bannerShown());
    banner_->setText(AppConfig::ui(msgkey::ui::Label119));
    caption_->input()->setText(CaptionInput::shownCaption(item.description));
    number_->setText(QStringLiteral("%1/%2").arg(item.no).arg(total_));
    number_->adjustSize();
    const QString mark = item.tags.isEmpty() ? QStringLiteral("Tagging")
                         : item.shared()     ? QStringLiteral("ShareWithParent")
                                             : QStringLiteral("Tagged");
    const QPixmap icon = Assets::bitmap(mark, 1.0);
    tag_->setIcon(icon);
    // Without an icon a character stands in: a plus for an untagged item, a flag for a tagged one.
    tag_->setText(icon.isNull() ? (item.tags.isEmpty() ? QStringLiteral("+") : QStringLiteral("\u2691")) : QString());
    tag_->setVisible(!item.readOnly);
    if (bannerShown()) {
        likes_->hide();
    } else {
        QString row = AppConfig::ui(msgkey::ui::Label182) + QStringLiteral(":  \u2665 %1").arg(item.likes);
        if (!AppConfig::isPellan())
            row += QStringLiteral("   \u21AA %1").arg(item.shares);
        likes_->setText(row);
        likes_->adjustSize();
        likes_->show();
    }
    loadActionButtons();
    // The same item keeps its picture and only gets its controls back, which is how a rotate,
    // caption save or delete question ends. A picture that failed is not tried again for the same
    // item.
    if (!same || (!loaded_ && !failed_))
        loadPicture();
    else
        setControlsEnabled(true);
    // The texts may have changed the labels' sizes, so they are placed anew; the handler does not
    // use its argument.
    resizeEvent(nullptr);
}

void GalleryDetails::loadPicture()
{
    if (loader_)
        loader_->deleteLater();
    // Until the new picture is there, step does nothing, so fast key presses cannot run ahead of
    // the loading.
    loaded_ = false;
    failed_ = false;
    photo_ = QImage();
    picture_->clear();
    setControlsEnabled(false);
    parentView()->showSpinner();
    auto* loader = new AttachmentLoader(this);
    loader_ = loader;
    const bool video = item_.fileType == AttachmentType::VIDEO;
    // Never below 640 on either side, even before the display has its real size: 400 x 900 asks
    // for 640 x 900.
    loader->setDecodeSize(display_->size().expandedTo(QSize(640, 640)));
    loader->listen<AttachmentLoadEvent>(AttachmentLoadEvent::COMPLETE, loader,
                                        [this, loader, video](const AttachmentLoadEvent& e) {
                                            loader->deleteLater();
                                            parentView()->removeSpinner();
                                            loaded_ = true;
                                            // A video shows its cached thumbnail. Without one
                                            // showPicture returns early, and the play sign set
                                            // below stays.
                                            photo_ = video ? GalleryThumbnails::cached(item_) : e.attachment.photo;
                                            if (video && photo_.isNull())
                                                picture_->setText(QStringLiteral("\u25B6"));
                                            showPicture();
                                            setControlsEnabled(true);
                                        });
    loader->listen<AttachmentLoadEvent>(AttachmentLoadEvent::IO_ERROR, loader, [this, loader, video](const AttachmentLoadEvent&) {
        loader->deleteLater();
        parentView()->removeSpinner();
        // Set before the controls come back on, because setControlsEnabled keeps rotate off for a
        // failed picture.
        failed_ = true;
        picture_->setPixmap(QPixmap());
        picture_->setText(AppConfig::sys(video ? msgkey::sys::Text65 : msgkey::sys::Text11));
        setControlsEnabled(true);
    });
    loader->loadAttachment(GalleryThumbnails::attachmentOf(item_));
}

void GalleryDetails::showPicture()
{
    if (photo_.isNull())
        return;
    // Scaled each time from the kept photo_, so repeated resizing does not wear the picture down.
    // A display of 800 x 600 gives a box of 800 x 570, and a 1600 x 1200 photo is drawn at 760 x
    // 570.
    const QSize box(display_->width(), display_->height() * 95 / 100);
    picture_->setPixmap(QPixmap::fromImage(photo_.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

void GalleryDetails::resizeEvent(QResizeEvent*)
{
    const int m = Ui::px(10);
    picture_->setGeometry(display_->rect());
    number_->move(m, m);
    tag_->adjustSize();
    tag_->move(display_->width() - tag_->width() - m, m);
    download_->adjustSize();
    download_->move(display_->width() - download_->width() - m, display_->height() - download_->height() - m);
    likes_->move(Ui::px(20), display_->height() - likes_->height() - m);
    // The picture covers the whole display, so whatever lies over it has to be brought to the
    // front.
    number_->raise();
    tag_->raise();
    likes_->raise();
    download_->raise();
    showPicture();
}

void GalleryDetails::rotate()
{
    if (!controlsEnabled_ || item_.readOnly || !item_.canRotate)
        return;
    Media turned = item_;
    turned.rotation = UpdateRotation::turned(item_.rotation);
    // Off before the event goes out: a listener that answers within the dispatch switches the
    // controls on, and that must not be undone here.
    setControlsEnabled(false);
    raise(GalleryEvent::ROTATE, turned);
}

void GalleryDetails::saveCaption()
{
    if (!controlsEnabled_ || item_.readOnly || item_.id <= 0)
        return;
    const QString typed = caption_->input()->text().trimmed();
    // Leaving the field without a real change sends nothing; spaces at either end do not count as
    // one.
    if (typed == CaptionInput::shownCaption(item_.description).trimmed())
        return;
    Media edited = item_;
    edited.description = typed;
    // Must precede the call below, which keeps the tag enabled only when this is already set.
    captionSaving_ = true;
    setControlsEnabled(false);
    raise(GalleryEvent::EDIT, edited);
}

void GalleryDetails::askDelete()
{
    if (!controlsEnabled_ || item_.readOnly)
        return;
    setControlsEnabled(false);
    raise(GalleryEvent::DELETE_CONFIRM, item_);
}

void GalleryDetails::approve()
{
    if (offersApproval())
        raise(GalleryEvent::APPROVE_MEDIA, item_);
}

void GalleryDetails::download()
{
    if (downloading_ || item_.isLocal())
        return;
    // Shown before the save starts, so that a callback that comes at once still finds a spinner to
    // remove.
    download_->showSpinner();
    downloading_ = MediaSave::start(GalleryThumbnails::attachmentOf(item_), this, [this](bool) { download_->removeSpinner(); });
}

void GalleryDetails::step(int direction)
{
    if (!loaded_)
        return;  // no step while a picture loads or after it failed
    // The panel does not know the neighbouring items; it asks for one and shows what setMedia then
    // brings.
    raise(direction > 0 ? GalleryEvent::SHOW_NEXT : GalleryEvent::SHOW_PREVIOUS);
}

void GalleryDetails::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Right)
        step(1);
    else if (event->key() == Qt::Key_Left)
        step(-1);
    else
        ViewPanel::keyPressEvent(event);
}

bool GalleryDetails::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == picture_) {
        if (event->type() == QEvent::MouseButtonPress) {
            pressAt_ = static_cast<QMouseEvent*>(event)->position().toPoint();
            // Takes the focus from the caption, which saves what was typed there, and makes the
            // arrow keys work.
            setFocus();
        } else if (event->type() == QEvent::MouseButtonRelease) {
            // Only the sideways distance counts. Pressed at x 300 and released at 180, dx is -120;
            // beyond a threshold of 80 that is step(1), while a shorter drag does nothing.
            const int dx = static_cast<QMouseEvent*>(event)->position().toPoint().x() - pressAt_.x();
            if (std::abs(dx) > Ui::px(80))
                step(dx < 0 ? 1 : -1);  // a swipe towards the left shows the next item
        }
    }
    return ViewPanel::eventFilter(watched, event);
}

void GalleryDetails::cleanUp()
{
    if (loader_)
        loader_->deleteLater();
    // With a blank item and both flags cleared, the next setMedia loads its picture even when it
    // brings the item shown last.
    item_ = Media();
    photo_ = QImage();
    picture_->clear();
    loaded_ = failed_ = false;
}
