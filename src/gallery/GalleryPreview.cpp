/*
 * Takes one gallery item at a time from loading to either shown or failed, with a pause before it
 * when the stage has to turn. openOver() and initUI() choose between that pause and going straight
 * on; both ways end in showMedia(), whose loader answers to onLoaded() or showFailure(). The flags
 * hearsSwipes_, shown_ and failed_ are reset for each load and decide what a swipe or a download
 * click may do. Controls and views come and go on the way, so a null pointer means that the part
 * is not there now. closeEvent() ends the pause, the load and the save.
 */
#include "gallery/GalleryPreview.h"

#include "attachments/AttachmentLoader.h"
#include "attachments/MediaSave.h"
#include "core/config/AppConfig.h"
#include "core/files/AttachmentType.h"
#include "core/util/ScreenManager.h"
#include "framework/EventDispatcher.h"
#include "gallery/GalleryEvent.h"
#include "gallery/GalleryThumbnails.h"
#include "view/ui/custom/base/Assets.h"
#include "view/ui/custom/base/Ui.h"
#include "view/ui/custom/busy/ButtonIconSpinner.h"
#include "view/ui/custom/busy/Spinner.h"
#include "view/ui/custom/busy/StatusSpinner.h"
#include "view/ui/custom/buttons/ButtonIcon.h"
#include "view/ui/custom/buttons/SpriteButton.h"
#include "viewer/PictureView.h"
#include "viewer/SwipeWatch.h"
#include "viewer/ViewerText.h"
#include "viewer/VideoView.h"
#include "viewer/ViewerEvents.h"
#include "viewer/ViewerFit.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPainter>
#include <QTimer>
#include <QUrl>

namespace {
int m() { return ScreenManager::px(viewerfit::MARGIN); }
}  // namespace

GalleryPreview::GalleryPreview(QWidget* parent) : PopUpBase(parent), display_(new QWidget(this)), turnPause_(new QTimer(this))
{
    // Qt does not clear the background with this set, so paintEvent() has to fill the whole
    // rectangle itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    turnPause_->setSingleShot(true);
    turnPause_->setInterval(TURN_PAUSE_MS);
    connect(turnPause_, &QTimer::timeout, this, [this] { buildControls(); });
    new SwipeWatch(this, [this](int dx) { swipe(dx); });
}

GalleryPreview::~GalleryPreview() = default;

// Only stores the item; nothing on screen changes until openOver() or initUI(). The test is
// strict: a 400 x 300 thumbnail sets the flag, a 300 x 300 one clears it.
void GalleryPreview::setMedia(const Media& item)
{
    media_ = item;
    const QImage thumbnail = GalleryThumbnails::cached(item);
    if (!thumbnail.isNull())
        isLandscape_ = thumbnail.width() > thumbnail.height();
}

void GalleryPreview::openOver(QWidget* owner)
{
    open(owner, true);
    setFocus();
    // turned_ is false here, at first and again after each close, so a landscape item goes through
    // the pause at every opening.
    if (isLandscape_)
        turnThenBuild(true);
    else
        buildControls();
}

void GalleryPreview::initUI()
{
    // A change of shape in either direction costs the pause: going from a landscape item to an
    // upright one calls turnThenBuild(false). Two items of one shape keep their controls.
    if (isLandscape_ != turned_)
        turnThenBuild(isLandscape_);
    else
        showMedia();
}

// The controls go, the stage takes the item's shape (a phone turns; a desktop window keeps
// its own) and they come back after the pause, behind a spinner in the centre.
void GalleryPreview::turnThenBuild(bool landscape)
{
    removeControls();
    turned_ = landscape;
    hearsSwipes_ = false;
    shown_ = false;
    // Nothing of the previous item stays, nor comes in, while the stage turns.
    if (loader_)
        loader_->unLoadAttachment();
    removeBusy();
    clearDisplay();
    // A second turn during the pause keeps the spinner that is already there, and start() below
    // makes the timer count its full time again.
    if (!stageSpinner_) {
        stageSpinner_ = new Spinner(0xFF0000, this);
        stageSpinner_->setScale(ScreenManager::scale());
        stageSpinner_->adjustSize();
        stageSpinner_->show();
        stageSpinner_->playAnim();
    }
    layoutControls();
    turnPause_->start();
}

void GalleryPreview::buildControls()
{
    if (stageSpinner_) {
        stageSpinner_->cleanAnim();
        delete stageSpinner_;
        stageSpinner_ = nullptr;
    }
    // Clears what an earlier build left, so building twice does not leave two sets of buttons.
    removeControls();
    place();
    close_ = new ButtonIcon(Assets::button(QStringLiteral("Close"), ScreenManager::scale()), this);
    if (close_->icon())
        connect(close_->icon(), &QAbstractButton::clicked, this, [this] { close(); });
    download_ = new ButtonIconSpinner(Assets::button(QStringLiteral("Download"), ScreenManager::scale()), this);
    // Stays off until updateDownload() finds the item shown.
    download_->buttonIcon()->setEnabled(false);
    connect(download_, &ButtonIconSpinner::clicked, this, [this] { download(); });
    counter_ = Ui::plainLabel(QStringLiteral("0/0"), this);
    counter_->setFont(Ui::font(36, true));
    Ui::setTextColour(counter_, 0xFFFFFF);
    for (QWidget* w : {static_cast<QWidget*>(close_), static_cast<QWidget*>(download_), static_cast<QWidget*>(counter_)})
        w->show();
    layoutControls();
    showMedia();
}

// Deletes at once, so it must not be reached from a click of one of these buttons. The pointers
// are nulled because layoutControls(), pictureArea(), updateDownload() and the end of a save test
// them.
void GalleryPreview::removeControls()
{
    delete close_;
    delete download_;
    delete counter_;
    close_ = nullptr;
    download_ = nullptr;
    counter_ = nullptr;
}

void GalleryPreview::place() { fillParent(); }

void GalleryPreview::resizeEvent(QResizeEvent*)
{
    // The display goes first, as the video and the picture take their geometry from its rectangle.
    display_->setGeometry(rect());
    if (video_)
        video_->setGeometry(display_->rect());
    if (picture_)
        picture_->setGeometry(pictureArea());
    layoutControls();
}

// The picture and its caption keep clear of the bottom row of the counter and download button.
QRect GalleryPreview::pictureArea() const
{
    // With a button 60 high and a margin of 10 the band is 80, so a display 600 high leaves 520
    // for the picture. Without the button, as during a turn, the band is 0.
    const int band = download_ ? download_->height() + 2 * m() : 0;
    return display_->rect().adjusted(0, 0, 0, -band);
}

void GalleryPreview::paintEvent(QPaintEvent*) { QPainter(this).fillRect(rect(), Qt::black); }

// Places whichever parts exist, so it can be called at any stage. Each part is raised as it is
// placed, which puts the failure text above the buttons and the spinners above both.
void GalleryPreview::layoutControls()
{
    if (close_) {
        close_->adjustSize();
        close_->move(width() - m() - close_->width(), 0);
        close_->raise();
    }
    if (download_) {
        download_->move(width() - m() - download_->width(), height() - m() - download_->height());
        download_->raise();
    }
    if (counter_) {
        counter_->adjustSize();
        // The fixed width comes after adjustSize(), which is needed only for the height used in
        // the next line.
        counter_->setFixedWidth(ScreenManager::px(250));
        counter_->move(m(), height() - ScreenManager::px(45) - counter_->height());
        counter_->raise();
    }
    if (failure_) {
        // The width is set before adjustSize(), so that the height used for centring belongs to
        // the full width.
        failure_->setFixedWidth(width());
        failure_->adjustSize();
        failure_->move(0, (height() - failure_->height()) / 2);
        failure_->raise();
    }
    for (QWidget* centred : {static_cast<QWidget*>(busy_.data()), static_cast<QWidget*>(stageSpinner_)})
        if (centred) {
            centred->adjustSize();
            centred->move((width() - centred->width()) / 2, (height() - centred->height()) / 2);
            centred->raise();
        }
}

void GalleryPreview::clearDisplay()
{
    if (picture_) {
        picture_->cleanUp();
        delete picture_;
        picture_ = nullptr;
    }
    if (video_) {
        delete video_;
        video_ = nullptr;
        // Sent after video_ is nulled, so a listener that asks for videoView() already gets null.
        EventDispatcher::of(this)->dispatch(VideoViewEvent(VideoViewEvent::REMOVE_STAGE_VIDEO_VIEW));
    }
    // The text of a failed item does not stay over the next one.
    delete failure_;
    failure_ = nullptr;
}

// The pointer is cleared here as well, so isBusy() turns false at once, whenever the indicator
// itself is destroyed.
void GalleryPreview::removeBusy()
{
    if (busy_)
        busy_->remove();
    busy_ = nullptr;
}

void GalleryPreview::showMedia()
{
    // Swipes stay off until this load has ended, so quick swipes cannot start loads one over
    // another.
    hearsSwipes_ = false;
    shown_ = false;
    failed_ = false;
    if (counter_) {
        counter_->setText(QStringLiteral("%1/%2").arg(media_.no).arg(total_));
        counter_->adjustSize();
    }
    clearDisplay();
    updateDownload();
    if (!busy_) {
        busy_ = new StatusSpinner(this);
        busy_->setModal(false);
        busy_->setMessage(AppConfig::sys(msgkey::sys::Text9));
        busy_->show();
    }
    layoutControls();
    if (!loader_) {
        loader_ = new AttachmentLoader(this);
        loader_->listen<AttachmentLoadEvent>(AttachmentLoadEvent::COMPLETE, this, [this](const AttachmentLoadEvent& e) {
            onLoaded(e.attachment.photo, e.attachment.file);
        });
        loader_->listen<AttachmentLoadEvent>(AttachmentLoadEvent::IO_ERROR, this,
                                             [this](const AttachmentLoadEvent&) { showFailure(); });
    }
    // Each side is at least 640: a popup of 400 x 800 asks for 640 x 800.
    loader_->setDecodeSize(size().expandedTo(QSize(640, 640)));
    loader_->loadAttachment(GalleryThumbnails::attachmentOf(media_));
}

// A video needs the file and a picture needs the decoded photo. A load that completes without the
// one it needs counts as a failure.
void GalleryPreview::onLoaded(const QImage& photo, const QString& file)
{
    removeBusy();
    if (media_.fileType == AttachmentType::VIDEO) {
        if (file.isEmpty()) {
            showFailure();
            return;
        }
        QWidget* win = window();
        video_ = new VideoView(viewerfit::sideControls(win ? win->size() : size()), display_);
        // QRect::bottom() is the last row inside the rectangle, hence the + 1: a close button at 0
        // and 50 high gives 49 + 1, then the margin.
        video_->setPaddingTop((close_ ? close_->geometry().bottom() + 1 : 0) + m());
        video_->setPaddingSides(m());
        video_->setDescription(media_.description);
        video_->setGeometry(display_->rect());
        // Listened to before init(), so that a failure raised during init() is heard too. The
        // event is stopped here, as this popup answers it with its own text.
        EventDispatcher::of(video_)->listen<VideoViewEvent>(VideoViewEvent::VIDEO_VIEW_FAILED, this,
                                                            [this](const VideoViewEvent& e) {
                                                                e.stopPropagation();
                                                                showFailure();
                                                            });
        video_->show();
        // showFailure() may have run inside this call and nulled video_, so nothing after it may
        // use the pointer.
        video_->init(QUrl::fromLocalFile(file));
    } else {
        if (photo.isNull()) {
            showFailure();
            return;
        }
        picture_ = new PictureViewDesc(photo, media_.description, display_);
        picture_->setGeometry(pictureArea());
        picture_->show();
    }
    // The video view may have failed already while it was made.
    if (!failed_) {
        // Without the test of failed_, a video that failed during init() would be marked as shown
        // and its download switched on.
        shown_ = true;
        updateDownload();
    }
    hearsSwipes_ = true;
    layoutControls();
}

// Reached from a load error, from an empty result and from the video view's own failure event,
// which can also come after the video was on show; hence shown_ is taken back.
void GalleryPreview::showFailure()
{
    removeBusy();
    shown_ = false;
    failed_ = true;
    if (video_) {
        video_->hide();
        // Deleted later because the call may come from inside an event of this very view; a plain
        // delete would destroy it while its code still runs.
        video_->deleteLater();
        video_ = nullptr;
        EventDispatcher::of(this)->dispatch(VideoViewEvent(VideoViewEvent::REMOVE_STAGE_VIDEO_VIEW));
    }
    if (!failure_)
        failure_ = viewerText(this);
    failure_->setText(AppConfig::sys(media_.fileType == AttachmentType::VIDEO ? msgkey::sys::Text65 : msgkey::sys::Text11));
    failure_->show();
    updateDownload();
    hearsSwipes_ = true;
    layoutControls();
}

void GalleryPreview::updateDownload()
{
    // Usable only for an item on show, and never twice at once.
    if (download_ && !downloading_)
        download_->buttonIcon()->setEnabled(shown_);
}

void GalleryPreview::download()
{
    // An item that is still local has nothing to fetch, and a save under way blocks a second one,
    // even after a swipe to another item.
    if (!download_ || downloading_ || !shown_ || media_.isLocal())
        return;
    download_->showSpinner();
    // The callback looks at download_ afresh, since a turn during the save removes the button and
    // later builds another. It sets the button directly because updateDownload() does nothing
    // while downloading_ still points to the save.
    downloading_ = MediaSave::start(GalleryThumbnails::attachmentOf(media_), this, [this](bool saved) {
        if (download_) {
            download_->removeSpinner();
            // A swipe may have put another item on show meanwhile.
            download_->buttonIcon()->setEnabled(shown_);
        }
        if (!saved)
            MediaSave::tellFailure();
    });
}

void GalleryPreview::swipe(int dx)
{
    if (!hearsSwipes_ || !SwipeWatch::isSwipe(dx))
        return;
    // Nothing changes here: the listener sets the next item and calls initUI().
    EventDispatcher::of(this)->dispatch(GalleryEvent(dx < 0 ? GalleryEvent::SHOW_NEXT : GalleryEvent::SHOW_PREVIOUS));
}

void GalleryPreview::closeEvent(QCloseEvent* e)
{
    hearsSwipes_ = false;
    // A pause still running would otherwise build the controls and start a load in a closed popup.
    turnPause_->stop();
    turned_ = false;
    removeBusy();
    clearDisplay();
    if (loader_) {
        // The listeners go before the load is dropped, so that dropping it cannot bring a result
        // or a failure text into the closing popup.
        loader_->removeListeners(this);
        loader_->unLoadAttachment();
    }
    // A save under way stops with the popup.
    delete downloading_.data();
    // The save has just been deleted, so its spinner is taken down here instead of being left to
    // the callback.
    if (download_)
        download_->removeSpinner();
    media_ = Media();
    PopUpBase::closeEvent(e);
}
