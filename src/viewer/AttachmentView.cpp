/*
 * Shows one attachment full screen with its buttons, and lets the user turn it, save a copy or
 * swipe to a neighbour. Each item passes through initializeAttachment, which clears the last one
 * and starts the loader; the loader's answer ends in onLoaded, which picks a display by type, or
 * in onLoadFailed. The flags loaded_ and reloading_ and the label failure_ record how far that got
 * and decide which buttons are usable. A download works on its own copy of the item, so it can go
 * on while another is shown. Turning a video, and moving to the next item, are only asked for here
 * by events that others answer.
 */
#include "viewer/AttachmentView.h"

#include "attachments/AttachmentEvent.h"
#include "attachments/AttachmentLoader.h"
#include "core/config/AppConfig.h"
#include "core/config/MyConstants.h"
#include "core/files/AttachmentType.h"
#include "core/files/FileDownloader.h"
#include "core/files/FileEvent.h"
#include "core/files/FileLoader.h"
#include "core/files/FileManager.h"
#include "core/util/LogManager.h"
#include "core/util/Paths.h"
#include "core/util/ScreenManager.h"
#include "framework/EventDispatcher.h"
#include "view/ui/custom/base/Assets.h"
#include "view/ui/custom/base/Ui.h"
#include "view/ui/custom/busy/ButtonIconSpinner.h"
#include "view/ui/custom/busy/StatusSpinner.h"
#include "view/ui/custom/buttons/ButtonIcon.h"
#include "view/ui/custom/buttons/MyButton.h"
#include "view/ui/custom/buttons/SpriteButton.h"
#include "viewer/AudioView.h"
#include "viewer/PdfView.h"
#include "viewer/PictureView.h"
#include "viewer/SwipeWatch.h"
#include "viewer/ViewerText.h"
#include "viewer/VideoView.h"
#include "viewer/ViewerEvents.h"
#include "viewer/ViewerFit.h"

#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QUrl>

namespace {
constexpr quint32 BACKGROUND = 0x000000;

QString sys(SysKey key) { return AppConfig::sys(key); }
}  // namespace

AttachmentView::AttachmentView(QWidget* parent) : PopUpBase(parent)
{
    // Qt does not clear the background of such a widget, so paintEvent has to fill the whole
    // rectangle each time.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    display_ = new QWidget(this);
    loader_ = new AttachmentLoader(this);
    // The loader's listeners are set once, before any load, and serve every item shown later.
    listenToLoader();
    new SwipeWatch(this, [this](int dx) { swipe(dx); });
}

AttachmentView::~AttachmentView() = default;

bool AttachmentView::isBusy() const { return !busy_.isNull(); }

void AttachmentView::setAttachment(const Attachment& attachment)
{
    attachment_ = attachment;
    isLandscape_ = viewerfit::isLandscape(attachment);
}

void AttachmentView::openOver(QWidget* owner)
{
    open(owner, true);
    // Ends by starting the load. The buttons exist by then, so they can be switched off while the
    // item loads.
    buildControls();
}

void AttachmentView::initUI()
{
    // A desktop window keeps its shape: the buttons stay and the item loads at once.
    initializeAttachment();
}

void AttachmentView::place() { fillParent(); }

void AttachmentView::resizeEvent(QResizeEvent*)
{
    // The display takes the new size first, because picture, video and audio are its children and
    // copy its rectangle.
    display_->setGeometry(rect());
    for (QWidget* content : {static_cast<QWidget*>(picture_), static_cast<QWidget*>(video_), static_cast<QWidget*>(audio_)})
        if (content)
            content->setGeometry(display_->rect());
    // The PDF view is a child of this widget, not of the display, and gets a page area worked out
    // from the close button's bottom edge and the download button's height.
    if (pdf_)
        pdf_->setGeometry(viewerfit::pdfPageRect(size(), closeBottom(), download_ ? download_->height() : 0,
                                                 ScreenManager::px(viewerfit::MARGIN)));
    layoutControls();
}

void AttachmentView::paintEvent(QPaintEvent*) { QPainter(this).fillRect(rect(), Ui::colour(BACKGROUND)); }

// QRect::bottom() is the last row inside the rectangle, hence the 1: a button at y 0 with height
// 60 has bottom 59, and 60 is the first free row. Without a close button the result is 0.
int AttachmentView::closeBottom() const { return close_ ? close_->geometry().bottom() + 1 : 0; }

// ---- controls

void AttachmentView::buildControls()
{
    // A second call replaces the controls instead of stacking new ones over the old.
    removeControls();
    auto button = [this](const char* name) {
        return new ButtonIcon(Assets::button(QString::fromLatin1(name), ScreenManager::scale()), this);
    };
    close_ = button("Close");
    if (close_->icon())
        connect(close_->icon(), &QAbstractButton::clicked, this, [this] { close(); });
    const viewerfit::ViewerButtons allowed = viewerfit::buttonsFor(attachment_);
    if (allowed.rotate) {
        rotate_ = button("Rotate");
        // Stays off until something is on show that can be turned; enableRotate switches it on.
        rotate_->setEnabled(false);
        if (rotate_->icon())
            connect(rotate_->icon(), &QAbstractButton::clicked, this, [this] { onRotate(); });
    }
    if (allowed.download) {
        download_ = new ButtonIconSpinner(Assets::button(QStringLiteral("Download"), ScreenManager::scale()), this);
        download_->buttonIcon()->setEnabled(false);
        connect(download_, &ButtonIconSpinner::clicked, this, [this] { startDownload(); });
    }
    // Without a total set by the opener there is nothing to count, so a single item has no
    // counter.
    if (total_ > 0) {
        counter_ = Ui::plainLabel({}, this);
        counter_->setFont(Ui::font(36, true));
        Ui::setTextColour(counter_, 0xFFFFFF);
        counter_->setFixedWidth(ScreenManager::px(250));
    }
    for (QWidget* w : {static_cast<QWidget*>(close_), static_cast<QWidget*>(rotate_), static_cast<QWidget*>(download_),
                       static_cast<QWidget*>(counter_)})
        if (w)
            w->show();
    layoutControls();
    initializeAttachment();
}

void AttachmentView::removeControls()
{
    for (QWidget* w : {static_cast<QWidget*>(close_), static_cast<QWidget*>(rotate_), static_cast<QWidget*>(download_),
                       static_cast<QWidget*>(counter_)})
        delete w;
    // layoutControls and the loading code test these pointers to learn which controls exist, so
    // none may be left pointing at a deleted widget.
    close_ = nullptr;
    rotate_ = nullptr;
    download_ = nullptr;
    counter_ = nullptr;
}

// Places whatever exists at the moment, so it can be called after any change of size, text or
// controls. Each widget is raised as well, since content created later would otherwise cover it.
void AttachmentView::layoutControls()
{
    const int m = ScreenManager::px(viewerfit::MARGIN);
    if (close_) {
        close_->adjustSize();
        close_->move(width() - m - close_->width(), 0);
        close_->raise();
    }
    if (rotate_) {
        rotate_->adjustSize();
        rotate_->move(m, 0);
        rotate_->raise();
    }
    if (download_) {
        download_->move(width() - m - download_->width(), height() - m - download_->height());
        download_->raise();
    }
    if (counter_) {
        counter_->adjustSize();
        counter_->setFixedWidth(ScreenManager::px(250));
        counter_->move(m, height() - ScreenManager::px(45));
        counter_->raise();
    }
    if (place_) {
        // The line with the saved file's place stops short of the download button. With a width of
        // 1000, a margin of 20 and a button 80 wide it gets 1000 - 40 - 100 = 860. The lower limit
        // of 0 keeps a very narrow window from giving a negative width.
        place_->setFixedWidth(std::max(0, width() - 2 * m - (download_ ? download_->width() + m : 0)));
        place_->adjustSize();
        // With a counter, the line moves up by 50 design pixels, because the counter's row begins
        // 45 above the bottom edge.
        place_->move(m, height() - m - place_->height() - (counter_ ? ScreenManager::px(50) : 0));
        place_->raise();
    }
    if (notShown_) {
        notShown_->setFixedWidth(width() - 2 * m);
        notShown_->adjustSize();
        const int gap = ScreenManager::px(30);
        const int buttonHeight = openElsewhere_ ? ScreenManager::px(80) : 0;
        // Text, gap and button are centred as one block. With a height of 1000, text 100, gap 30
        // and button 80, the top is (1000 - 210) / 2 = 395 and the button starts at 525. Without a
        // button its height counts as 0, but the gap still counts.
        const int top = (height() - notShown_->height() - gap - buttonHeight) / 2;
        notShown_->move(m, top);
        notShown_->raise();
        if (openElsewhere_) {
            const int w = std::min(width() - 2 * m, ScreenManager::px(420));
            openElsewhere_->setGeometry((width() - w) / 2, top + notShown_->height() + gap, w, buttonHeight);
            openElsewhere_->raise();
        }
    }
    if (failure_) {
        failure_->setFixedWidth(width());
        failure_->adjustSize();
        failure_->move(0, (height() - failure_->height()) / 2);
        failure_->raise();
    }
    if (busy_) {
        busy_->adjustSize();
        busy_->move((width() - busy_->width()) / 2, (height() - busy_->height()) / 2);
        busy_->raise();
    }
}

void AttachmentView::showBusy()
{
    // One spinner serves all stages, so a later stage may call this again without checking.
    if (busy_)
        return;
    busy_ = new StatusSpinner(this);
    busy_->setModal(false);
    busy_->setMessage(sys(msgkey::sys::Text9));
    busy_->show();
    layoutControls();
}

void AttachmentView::removeBusy()
{
    if (busy_)
        busy_->remove();
    // isBusy() reads this pointer, so it is emptied at once and does not depend on when the
    // spinner itself goes.
    busy_ = nullptr;
}

// ---- loading

void AttachmentView::listenToLoader()
{
    loader_->listen<AttachmentLoadEvent>(AttachmentLoadEvent::COMPLETE, this, [this](const AttachmentLoadEvent& e) {
        // The loader reports a full load and a thumbnail load by the same event; the flag tells
        // them apart. After a thumbnail only the new preview is taken over, then the whole item is
        // loaded in the usual way, which comes back here with the flag off.
        if (reloading_) {
            reloading_ = false;
            attachment_.thumbPhoto = e.attachment.thumbPhoto;
            initializeAttachment();
            return;
        }
        onLoaded(e.attachment);
    });
    loader_->listen<AttachmentLoadEvent>(AttachmentLoadEvent::IO_ERROR, this, [this](const AttachmentLoadEvent&) {
        // Reset on failure too, or the next item's full load would be taken for a thumbnail.
        reloading_ = false;
        onLoadFailed();
    });
}

void AttachmentView::clearContent()
{
    // An item has one type, so a picture and a video are not on show together. Listeners on this
    // view's dispatcher are told when a video goes.
    if (picture_) {
        picture_->cleanUp();
        delete picture_;
        picture_ = nullptr;
    } else if (video_) {
        delete video_;
        video_ = nullptr;
        EventDispatcher::of(this)->dispatch(VideoViewEvent(VideoViewEvent::REMOVE_STAGE_VIDEO_VIEW));
    }
    delete audio_;
    audio_ = nullptr;
    delete pdf_;
    pdf_ = nullptr;
    // The text of a failed item does not stay over the next one.
    delete failure_;
    failure_ = nullptr;
    // The place of a saved copy belongs to the item shown before, so it goes with the content.
    delete place_;
    place_ = nullptr;
    delete notShown_;
    notShown_ = nullptr;
    delete openElsewhere_;
    openElsewhere_ = nullptr;
}

void AttachmentView::initializeAttachment()
{
    showBusy();
    // closeEvent cancels the load while this is false, and endDownload keeps the download button
    // off.
    loaded_ = false;
    if (counter_)
        counter_->setText(viewerfit::counterText(attachment_.no, total_));
    // Old content has to go before the load starts: showPicture and showVideo reuse an existing
    // view, and a failure label left over would keep the download button off in onLoaded.
    clearContent();
    if (download_)
        download_->buttonIcon()->setEnabled(false);
    if (rotate_)
        rotate_->setEnabled(false);
    // Called last, so that an answer finds the state of the new item already set up.
    loader_->loadAttachment(attachment_);
}

void AttachmentView::reloadAttachmentVideo()
{
    // The old video stays on show while the new thumbnail loads; initializeAttachment removes it
    // afterwards.
    showBusy();
    reloading_ = true;
    loader_->loadAttachmentThumbnail(attachment_);
}

void AttachmentView::onLoaded(const Attachment& loaded)
{
    loaded_ = true;
    // Only the pixels and the file are taken over. Other fields, such as the rotation, stay as
    // this view has them.
    attachment_.photo = loaded.photo;
    attachment_.file = loaded.file;
    // A load without a thumbnail does not wipe out one that is already there, such as the one just
    // fetched by a reload.
    if (!loaded.thumbPhoto.isNull())
        attachment_.thumbPhoto = loaded.thumbPhoto;
    const QString& kind = attachment_.type;
    if (kind == AttachmentType::PICTURE)
        showPicture();
    else if (kind == AttachmentType::VIDEO)
        showVideo();
    else if (kind == AttachmentType::AUDIO)
        showAudio();
    else if (kind == AttachmentType::PDF)
        showPdf();
    else
        showNotShown();
    // A show method may have failed already, for instance on a picture without pixels. Its failure
    // label then keeps the button off. Failures reported later by an event switch the button off
    // in showFailure.
    if (download_ && !failure_)
        download_->buttonIcon()->setEnabled(true);
}

void AttachmentView::onLoadFailed()
{
    removeBusy();
    showFailure(sys(attachment_.type == AttachmentType::VIDEO ? msgkey::sys::Text65 : msgkey::sys::Text11));
}

// For an item that cannot be shown: both buttons go off. A message that leaves the item usable
// goes through showText alone, as in rotationFailed.
void AttachmentView::showFailure(const QString& text)
{
    removeBusy();
    showText(text);
    if (download_)
        download_->buttonIcon()->setEnabled(false);
    if (rotate_)
        rotate_->setEnabled(false);
    layoutControls();
}

void AttachmentView::showText(const QString& text)
{
    // The label is made once and reused, so a second message replaces the first.
    if (!failure_)
        failure_ = viewerText(this);
    failure_->setText(text);
    failure_->show();
    layoutControls();
}

void AttachmentView::showPicture()
{
    removeBusy();
    // A load can succeed and still bring no image; that counts as a failure.
    if (attachment_.photo.isNull()) {
        showFailure(sys(msgkey::sys::Text11));
        return;
    }
    if (!picture_) {
        picture_ = new PictureView(attachment_.photo, display_);
        picture_->setGeometry(display_->rect());
        picture_->show();
    }
    // Applies the stored rotation, so a picture turned earlier opens turned.
    picture_->fit(attachment_.rotation, attachment_.isLocal() || attachment_.isDraft);
    enableRotate();
}

void AttachmentView::showVideo()
{
    if (!video_) {
        QWidget* win = window();
        // The control layout is chosen from the window's size, or from this view's own size if
        // there is no window, and is fixed for the life of this video view.
        video_ = new VideoView(viewerfit::sideControls(win ? win->size() : size()), display_);
        const int m = ScreenManager::px(viewerfit::MARGIN);
        // Keeps the top of the video view clear of the close button, with one margin between them.
        video_->setPaddingTop(closeBottom() + m);
        video_->setPaddingSides(m);
        video_->setGeometry(display_->rect());
        auto* events = EventDispatcher::of(video_);
        // The spinner stays until the player reports. Either this event or SET_STAGE_VIDEO_VIEW
        // means that the video is there, so both do the same.
        events->listen<VideoViewEvent>(VideoViewEvent::VIDEO_VIEW_READY, this, [this](const VideoViewEvent&) {
            removeBusy();
            enableRotate();
        });
        events->listen<VideoViewEvent>(VideoViewEvent::SET_STAGE_VIDEO_VIEW, this, [this](const VideoViewEvent&) {
            removeBusy();
            enableRotate();
        });
        events->listen<VideoViewEvent>(VideoViewEvent::VIDEO_VIEW_FAILED, this, [this](const VideoViewEvent& e) {
            // The failure is dealt with here and goes no further up.
            e.stopPropagation();
            showFailure(sys(msgkey::sys::Text65));
        });
        video_->show();
    }
    if (attachment_.file.isEmpty()) {
        showFailure(sys(msgkey::sys::Text65));
        return;
    }
    // The listeners above are set before this call, so an early report from the player is not
    // lost.
    video_->init(QUrl::fromLocalFile(attachment_.file));
}

void AttachmentView::showAudio()
{
    // Usually the spinner from initializeAttachment is still up and this does nothing; it goes on
    // AUDIO_LOADED or AUDIO_FAILED.
    showBusy();
    audio_ = new AudioView(display_);
    audio_->setGeometry(display_->rect());
    auto* events = EventDispatcher::of(audio_);
    events->listen<AudioViewEvent>(AudioViewEvent::AUDIO_LOADED, this, [this](const AudioViewEvent&) { removeBusy(); });
    events->listen<AudioViewEvent>(AudioViewEvent::AUDIO_FAILED, this, [this](const AudioViewEvent& e) {
        // A device without sound output gets its own message, since the file itself may be fine.
        showFailure(sys(e.noSoundOutput ? msgkey::sys::soundOutputMissing : msgkey::sys::Text11));
    });
    audio_->show();
    audio_->load(QUrl::fromLocalFile(attachment_.file));
}

void AttachmentView::showPdf()
{
    // A child made after its parent is visible stays hidden until show(), so the page area appears
    // only on PDF_LOADED and the spinner remains until then.
    pdf_ = new PdfView(this);
    pdf_->setGeometry(
        viewerfit::pdfPageRect(size(), closeBottom(), download_ ? download_->height() : 0, ScreenManager::px(viewerfit::MARGIN)));
    auto* events = EventDispatcher::of(pdf_);
    events->listen<PdfViewEvent>(PdfViewEvent::PDF_LOADED, this, [this](const PdfViewEvent&) {
        pdf_->show();
        removeBusy();
    });
    events->listen<PdfViewEvent>(PdfViewEvent::PDF_FAILED, this, [this](const PdfViewEvent&) {
        pdf_->hide();
        showFailure(sys(msgkey::sys::Text11));
    });
    pdf_->load(attachment_.file);
}

// A kind the viewer cannot show was fetched: say so, and offer another program (and, through
// the download button, a saved copy) instead of an empty screen.
void AttachmentView::showNotShown()
{
    removeBusy();
    notShown_ = viewerText(this);
    notShown_->setText(sys(msgkey::sys::fileNotShownHere));
    notShown_->show();
    openElsewhere_ = new MyButton(0xFFFFFF, QStringLiteral("center"), this);
    openElsewhere_->setLabel(sys(msgkey::sys::openWithSystem));
    openElsewhere_->setTextStyle(22, true);
    connect(openElsewhere_, &MyButton::clicked, this, [this] { openElsewhere(); });
    openElsewhere_->show();
    layoutControls();
}

void AttachmentView::openElsewhere()
{
    const QString file = attachment_.file;
    // The checks run from left to right: the system is asked only for a path that is not empty and
    // names an existing file.
    const bool opened = !file.isEmpty() && QFileInfo(file).isFile() && QDesktopServices::openUrl(QUrl::fromLocalFile(file));
    LogManager::log(QStringLiteral("AttachmentView: ") + LogManager::shorten(QFileInfo(file).fileName()) +
                    (opened ? QStringLiteral(" handed to another program") : QStringLiteral(" not opened: no program took it")));
    if (!opened && notShown_) {
        // The button stays, so the user can try again.
        notShown_->setText(sys(msgkey::sys::fileNotOpened));
        layoutControls();
    }
}

// ---- rotate

void AttachmentView::rotationFailed(const QString& text)
{
    // The video is still the one shown: it can be played and turned again.
    if (video_)
        video_->setControlsEnabled(true);
    enableRotate();
    // The text given by the caller is preferred; Text25 stands in when it is empty.
    showText(text.isEmpty() ? sys(msgkey::sys::Text25) : text);
}

void AttachmentView::enableRotate()
{
    // Having the button is not enough: the type must allow turning too. Called whenever content
    // becomes usable, it does nothing for other types.
    if (rotate_ && viewerfit::rotateCanEnable(attachment_.type))
        rotate_->setEnabled(true);
}

void AttachmentView::onRotate()
{
    if (attachment_.type == AttachmentType::PICTURE) {
        // A picture is turned here at once, without waiting for an answer.
        attachment_.rotation = viewerfit::nextRotation(attachment_.rotation);
        if (picture_)
            picture_->fit(attachment_.rotation, attachment_.isLocal() || attachment_.isDraft);
    } else if (attachment_.type == AttachmentType::VIDEO) {
        // A video is turned elsewhere. Button and player controls stay off until the reloaded
        // video is ready or rotationFailed switches them on again, so one request runs at a time.
        // The button is sure to exist, as this method runs from its click.
        rotate_->setEnabled(false);
        if (video_) {
            video_->pause();
            video_->setControlsEnabled(false);
        }
    }
    // Turned or not, the attachment goes out without its pixels: the opener needs its fields.
    Attachment raised = attachment_;
    // Sent for every type. The opener listens on this view and decides by type what to do with it.
    EventDispatcher::bubble(this, AttachmentEvent(AttachmentEvent::ROTATE_ATTACHMENT, raised, true));
}

// ---- download

void AttachmentView::startDownload()
{
    // A spinner on the button means that a download is running, so further clicks are ignored.
    if (!download_ || download_->spinner())
        return;
    download_->showSpinner();
    // A swipe can replace attachment_ before the file arrives; the copy keeps address and type of
    // the item the user asked for.
    downloading_ = attachment_;
    downloading_.photo = QImage();
    downloading_.thumbPhoto = QImage();
    // The viewer has usually fetched the file already, and then nothing is loaded again.
    if (!downloading_.file.isEmpty() && QFileInfo(downloading_.file).isFile()) {
        runDownload(downloading_.file);
        return;
    }
    // Made once with its listeners. They read downloading_ when they run, so they fit each later
    // download as well.
    if (!fileLoader_) {
        fileLoader_ = new FileLoader(this);
        fileLoader_->listen<FileEvent>(FileEvent::FILE_LOAD_COMPLETE, this, [this](const FileEvent&) {
            runDownload(FileManager::getLocalFilePath(downloading_.url));
        });
        fileLoader_->listen<FileEvent>(FileEvent::FILE_LOAD_ERROR, this, [this](const FileEvent& e) {
            LogManager::log(QStringLiteral("AttachmentView: download failed: ") + LogManager::shorten(e.errorMsg));
            endDownload({});
        });
    }
    fileLoader_->load(downloading_.url);
}

// Chooses the destination by type: a PDF goes to the cache folder, device files and other types to
// a media folder, and pictures and videos with a server address to the gallery. Each route ends in
// endDownload, with the target path or, on failure, an empty one.
void AttachmentView::runDownload(const QString& localFile)
{
    const QString kind = downloading_.type;
    const QString name = QFileInfo(localFile).fileName();
    if (kind == AttachmentType::PDF) {
        // The copy in the application's cache folder, replacing one of that name.
        const QString target = QDir(Paths::cache()).filePath(name);
        // A PDF fetched into the cache already lies at its target, and copying a file onto itself
        // is avoided.
        if (QFileInfo(target).absoluteFilePath() != QFileInfo(localFile).absoluteFilePath()) {
            if (const FileResult copied = FileManager::copyFile(localFile, target); !copied) {
                LogManager::log(QStringLiteral("AttachmentView: PDF copy failed: ") + LogManager::shorten(copied.error));
                endDownload({});
                return;
            }
        }
        endDownload(target);
        return;
    }
    const bool galleryKind = kind == AttachmentType::PICTURE || kind == AttachmentType::VIDEO;
    const QString folder =
        FileManager::folder({MyConstants::MEDIA_FOLDER, kind == AttachmentType::VIDEO     ? MyConstants::VIDEOS_FOLDER
                                                        : kind == AttachmentType::PICTURE ? MyConstants::GRAPHICS_FOLDER
                                                                                          : MyConstants::OTHER_FILES_FOLDER});
    // cleanPath removes doubled separators and dot parts, so the comparison below is made on paths
    // of one form.
    const QString target = QDir::cleanPath(folder + QLatin1Char('/') + name);
    if (downloading_.isLocal() || !galleryKind) {
        // A device file of a composer, or a kind the gallery does not take, is saved as it is.
        // The copy replaces a file of that name only once it is whole.
        if (QDir::cleanPath(localFile) != target) {
            if (const FileResult copied = FileManager::copyFile(localFile, target); !copied) {
                LogManager::log(QStringLiteral("AttachmentView: save failed: ") + LogManager::shorten(copied.error));
                endDownload({});
                return;
            }
        }
        endDownload(target);
        return;
    }
    if (!downloader_)
        downloader_ = new FileDownloader(this);
    // The downloader is reused and its listener captures the target. Left in place, the listener
    // of an earlier download would also run and report the earlier path.
    downloader_->removeListeners(this);
    downloader_->listen<Event>(FileDownloader::COMPLETE, this, [this, target](const Event&) { endDownload(target); });
    downloader_->listen<Event>(FileDownloader::ERROR, this, [this](const Event&) { endDownload({}); });
    downloader_->saveToPhoneGallery(downloading_.url);
}

// The common end of a download. An empty place means that it failed: the button becomes usable
// again under the same rule, but no path is shown.
void AttachmentView::endDownload(const QString& place)
{
    if (download_) {
        download_->removeSpinner();
        // A swipe may have put another item on show meanwhile: its button is usable only once
        // that item has loaded, never while it loads or after it failed.
        download_->buttonIcon()->setEnabled(loaded_ && !failure_);
    }
    if (!place.isEmpty()) {
        if (!place_) {
            place_ = Ui::plainLabel({}, this);
            place_->setFont(Ui::font(20));
            Ui::setTextColour(place_, 0xFFFFFF);
            place_->setWordWrap(true);
        }
        // Shown with the separators of the platform, for example backslashes on Windows.
        place_->setText(QDir::toNativeSeparators(place));
        place_->show();
        layoutControls();
    }
    // Sent after success and failure alike; receivers tell them apart by whether the place is
    // empty.
    emit downloadFinished(place);
}

// ---- swipes and leaving

void AttachmentView::swipe(int dx)
{
    // Movements too short to be a swipe are dropped, so a slightly unsteady tap does not change
    // the item.
    if (!SwipeWatch::isSwipe(dx))
        return;
    // A negative dx is a movement to the left and asks for the next item: -200 gives next, 200
    // previous. This view only sends the request and does not change the item itself.
    EventDispatcher::of(this)->dispatch(
        AttachmentEvent(dx < 0 ? AttachmentEvent::SHOW_NEXT_ATTACHMENT : AttachmentEvent::SHOW_PREVIOUS_ATTACHMENT));
}

void AttachmentView::closeEvent(QCloseEvent* e)
{
    // Until onLoaded has run, a load may still be under way and would report to a closed viewer.
    if (!loaded_)
        loader_->unLoadAttachment();
    // Leaving also ends a download in progress; both helpers exist only if a download needed them.
    if (fileLoader_)
        fileLoader_->cleanUp();
    if (downloader_)
        downloader_->cleanUp();
    // The players go now and not with the view, which may be destroyed later, so sound and video
    // do not play on after closing. The pointers are emptied because resizeEvent and clearContent
    // still use them.
    delete video_;
    video_ = nullptr;
    delete audio_;
    audio_ = nullptr;
    PopUpBase::closeEvent(e);
}
