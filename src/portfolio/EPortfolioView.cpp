/*
 * Lists a child's portfolio items, plays the chosen one's video in a popup and shows its PDF in
 * another. The list keeps the items and gives the row widget callbacks that look them up by index.
 * A tap stores the selection, then raises an event on the list. The video popup runs in timed
 * steps: show, delay, build the widgets, fetch the file, start the player. Its guarded pointers
 * and the built_ and closing_ flags tell late timers and callbacks how far it has got, so the
 * order in which they change matters. The PDF popup opens its document on show and blanks it on
 * hide.
 */
#include "portfolio/EPortfolioView.h"

#include "classview/ChildRows.h"
#include "core/config/AppConfig.h"
#include "core/config/MyConstants.h"
#include "core/files/FileDownloader.h"
#include "core/files/FileEvent.h"
#include "core/files/FileLoader.h"
#include "core/util/ScreenManager.h"
#include "core/util/StringManager.h"
#include "inbox/InboxType.h"
#include "portfolio/PortfolioPdf.h"
#include "portfolio/PortfolioRows.h"
#include "view/ui/custom/base/Assets.h"
#include "view/ui/custom/base/Ui.h"
#include "view/ui/custom/buttons/ButtonIcon.h"
#include "view/ui/custom/buttons/SpriteButton.h"
#include "view/ui/custom/busy/ButtonIconSpinner.h"
#include "view/ui/custom/busy/Spinner.h"
#include "view/ui/custom/busy/StatusSpinner.h"
#include "viewer/VideoView.h"
#include "viewer/ViewerEvents.h"

#include <QHideEvent>
#include <QLabel>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

// ---- EPortfolioList

EPortfolioList::EPortfolioList(ViewBase* view, QWidget* group, int state)
    : PortfolioListPanel(view, group, state), subHeader(new ChildInfoSubHeader(MyConstants::SUB_HEADER_COLOR())),
      rows(new PortfolioRowList(this))
{
    Ui::setBackground(this, 0xFFFFFF);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(subHeader);
    column->addWidget(rows, 1);
    connect(rows, &PortfolioRowList::rowTapped, this, [this](int i) { tapped(i, false); });
    connect(rows, &PortfolioRowList::emailTapped, this, [this](int i) { tapped(i, true); });
}

void EPortfolioList::setEPortfolios(const std::optional<QList<EPortfolioPtr>>& items)
{
    items_ = items.value_or(QList<EPortfolioPtr>());
    selected_.reset();
    PortfolioRowList::Source source;
    // These callbacks read items_ by index at the time they are called, so items_ has to hold the
    // new list before setRows() receives them.
    source.data = [this](int i) {
        const EPortfolio& e = *items_.at(i);
        return PortfolioRowData{StringManager::removeMultipleSingleQoutes(e.title), e.createdDate, e.isNew, e.hasPdf()};
    };
    source.photo = [this](int i) { return items_.at(i)->photo(); };
    source.events = [this](int i) -> EventDispatcher* { return items_.at(i).get(); };
    source.load = [this](int i) { items_.at(i)->startThumbnail(0, 0); };
    source.mayLoad = [this](int i) { return items_.at(i)->mayLoad(); };
    rows->setRows(int(items_.size()), source);
    finishList(items_.isEmpty(), msgkey::sys::Text76);
}

void EPortfolioList::tapped(int index, bool email)
{
    if (index < 0 || index >= items_.size())
        return;
    // Stored before the dispatch, so that a listener can already read the item through
    // selectedItem().
    selected_ = items_.at(index);
    EventDispatcher::of(this)->dispatch(EPortfolioEvent(email ? EPortfolioEvent::EMAIL : EPortfolioEvent::PREVIEW, selected_));
}

void EPortfolioList::clearList()
{
    // The rows go first, because their callbacks index items_ with at(), which needs a valid
    // index.
    rows->clear();
    items_.clear();
    selected_.reset();
}

void EPortfolioList::cleanUp() { clearList(); }

void EPortfolioList::hideEvent(QHideEvent* e)
{
    ViewPanel::hideEvent(e);
    // A spontaneous hide comes from the window system, for example on minimising, and leaves the
    // thumbnails loading.
    if (e->spontaneous())
        return;
    for (const auto& item : std::as_const(items_))
        item->pauseThumbnail();
}

// ---- EPortfolioView

EPortfolioView::EPortfolioView(QWidget* parent) : ModuleScreen(InboxType::EPORTFOLIO, parent)
{
    addState(LIST_STATE, [](ModuleScreen* s, QWidget* g, int state) -> ViewPanel* { return new EPortfolioList(s, g, state); });
}

void EPortfolioView::removedFromNavigator(MediatorMap& mediators)
{
    if (auto* l = ePortfolioList())
        l->cleanUp();
    ModuleScreen::removedFromNavigator(mediators);
}

// ---- EPortfolioPreview

namespace {

// The sheet's two-state button, or, without the sheet, a plain grey one of the same touch
// size: a popup must always keep a way to close it.
SpriteButton* button(const QString& name, QWidget* parent = nullptr)
{
    if (SpriteButton* b = Assets::button(name, ScreenManager::scale(), parent))
        return b;
    QPixmap up(Ui::px(64), Ui::px(64)), down(up.size());
    up.fill(QColor(0x888888));
    down.fill(QColor(0x555555));
    auto* b = new SpriteButton(up, down, parent);
    b->setAccessibleName(name);
    return b;
}

ButtonIconSpinner* sheetButton(const QString& name, QWidget* parent)
{
    auto* b = new ButtonIconSpinner(button(name), parent);
    // Disabled from the start; loadVideo() enables the button once a local video file is there.
    b->buttonIcon()->setEnabled(false);
    return b;
}

}  // namespace

EPortfolioPreview::EPortfolioPreview(QWidget* parent)
    : PopUpBase(parent), buildTimer_(new QTimer(this)), videoTimer_(new QTimer(this))
{
    Ui::setBackground(this, 0x000000);
    buildTimer_->setSingleShot(true);
    buildTimer_->setInterval(BUILD_DELAY_MS);
    connect(buildTimer_, &QTimer::timeout, this, [this] { build(); });
    videoTimer_->setSingleShot(true);
    videoTimer_->setInterval(ANDROID_VIDEO_DELAY_MS);
    connect(videoTimer_, &QTimer::timeout, this, [this] { loadVideo(); });
}

EPortfolioPreview::~EPortfolioPreview() { releaseLoader(); }

void EPortfolioPreview::place()
{
    // Over the whole window (the phone's stage turned landscape).
    if (parentWidget())
        setGeometry(parentWidget()->rect());
}

void EPortfolioPreview::showEvent(QShowEvent* e)
{
    PopUpBase::showEvent(e);
    // A further show while the delay runs, after the content is built or after closing must not
    // start the sequence again.
    if (built_ || closing_ || buildTimer_->isActive())
        return;
    auto* s = new Spinner(0xFFFFFF, this);
    s->setScale(ScreenManager::scale());
    s->move((width() - s->width()) / 2, (height() - s->height()) / 2);
    s->show();
    s->playAnim();
    stageSpinner_ = s;
    buildTimer_->start();
}

void EPortfolioPreview::build()
{
    if (closing_ || built_)
        return;
    // Set before layoutContent(), which returns at once while this is false. From here on that
    // method dereferences the display and the three buttons, so all four are created before it is
    // called.
    built_ = true;
    display_ = new QWidget(this);
    display_->show();
    close_ = button(QStringLiteral("Close"), this);
    close_->show();
    connect(close_, &SpriteButton::clicked, this, [this] { onClosePopup(); });
    save_ = sheetButton(QStringLiteral("Download"), this);
    pdf_ = sheetButton(QStringLiteral("PDF_attachment"), this);
    save_->show();
    pdf_->show();
    connect(save_, &ButtonIconSpinner::clicked, this, [this] { saveVideo(); });
    connect(pdf_, &ButtonIconSpinner::clicked, this, [this] { askPdf(); });
    layoutContent();
    startVideo();
}

// Places the buttons from the bottom right corner upwards and gives the video what is left beside
// the close button. With a 1000 x 600 popup, 64 x 64 buttons and an unscaled gap of 10, the PDF
// button sits at 926, 526 and the save button at 926, 452. The video is then 1000 - 64 - 5 = 931
// wide.
void EPortfolioPreview::layoutContent()
{
    if (!built_)
        return;
    display_->setGeometry(rect());
    close_->move(width() - close_->width(), 0);
    const int gap = Ui::px(10);
    pdf_->move(width() - pdf_->width() - gap, height() - pdf_->height() - gap);
    save_->move(width() - save_->width() - gap, pdf_->y() - save_->height() - gap);
    if (video_) {
        video_->setGeometry(0, 0, width() - close_->width() - Ui::px(5), height());
    }
    if (busy_)
        busy_->setGeometry(rect());
    // The busy cover is created after the buttons and would lie above them, so they are raised
    // again on each layout.
    close_->raise();
    save_->raise();
    pdf_->raise();
}

void EPortfolioPreview::resizeEvent(QResizeEvent* e)
{
    PopUpBase::resizeEvent(e);
    if (stageSpinner_)
        stageSpinner_->move((width() - stageSpinner_->width()) / 2, (height() - stageSpinner_->height()) / 2);
    layoutContent();
}

void EPortfolioPreview::startVideo()
{
    // The guarded pointer turns null by itself after the delete, which is what resizeEvent() and
    // hasStageSpinner() test. Deleting a null pointer does nothing.
    delete stageSpinner_.data();
    auto* busy = new StatusSpinner(this);
    busy->setMessage(AppConfig::sys(msgkey::sys::Text9));
    busy->setModal(false);
    busy->updateMessage();
    busy->setGeometry(rect());
    busy->show();
    busy_ = busy;
    if (video_) {
        // Announced while the video view still exists; the delete comes after it.
        EventDispatcher::bubble(this, VideoViewEvent(VideoViewEvent::REMOVE_STAGE_VIDEO_VIEW));
        delete video_.data();
    }
    releaseLoader();
    // On Android the player is created only after a further 500 ms, by videoTimer_. Elsewhere it
    // follows at once, within build().
    if (ScreenManager::isAndroid())
        videoTimer_->start();
    else
        loadVideo();
}

void EPortfolioPreview::loadVideo()
{
    // Without an item there is nothing to fetch: the busy cover goes and the save and PDF buttons
    // stay disabled.
    if (closing_ || !item_) {
        removeBusy();
        return;
    }
    auto* video = new VideoView(true, display_);
    video->setPaddingTop(5);
    video->setPaddingBottom(5);
    video->setPaddingSides(5);
    video->setMinVideoControlHeight(true);
    video->show();
    video_ = video;
    layoutContent();
    auto* loader = new FileLoader(this);
    // Stored before load(), so that a result arriving during that call still finds the loader to
    // release.
    loader_ = loader;
    loader->listen<FileEvent>(FileEvent::FILE_LOAD_COMPLETE, this, [this](const FileEvent& e) {
        releaseLoader();
        removeBusy();
        localVideo_ = e.localFile();
        // The view may have been deleted while the file was on its way. In that case, or without a
        // local path, the save and PDF buttons stay disabled.
        if (localVideo_.isEmpty() || !video_)
            return;
        video_->init(QUrl::fromLocalFile(localVideo_));
        video_->setControlsEnabled(true);
        save_->buttonIcon()->setEnabled(true);
        pdf_->buttonIcon()->setEnabled(item_ && item_->hasPdf());
    });
    loader->listen<FileEvent>(FileEvent::FILE_LOAD_ERROR, this, [this](const FileEvent&) {
        // No video: only the close button acts.
        releaseLoader();
        removeBusy();
    });
    loader->load(item_->url);
}

void EPortfolioPreview::removeBusy()
{
    if (StatusSpinner* b = busy_) {
        // Cleared at once, because deleteLater() removes the widget only when control is back in
        // the event loop, and isBusy() has to be false before that.
        busy_ = nullptr;
        b->hide();
        b->deleteLater();
    }
}

// Drops the running fetch, if there is one. The method is also called from the loader's own
// events, so the object is left to deleteLater() instead of being deleted under its caller. The
// member is cleared first, which makes a second call harmless.
void EPortfolioPreview::releaseLoader()
{
    if (FileLoader* l = loader_) {
        loader_ = nullptr;
        l->removeListeners(this);
        l->cleanUp();
        l->deleteLater();
    }
}

void EPortfolioPreview::saveVideo()
{
    // One save at a time: saver_ stays set until the download completes or fails. Closing and
    // hiding do not touch it, so neither cancels a running save.
    if (!item_ || saver_)
        return;
    save_->showSpinner();
    auto* saver = new FileDownloader(this);
    saver_ = saver;
    // Success and failure share this handler. Both end the spinner and allow another save, and
    // neither shows a message here.
    auto done = [this, saver](const Event&) {
        saver->removeListeners(this);
        saver->deleteLater();
        saver_ = nullptr;
        save_->removeSpinner();
    };
    saver->listen<Event>(FileDownloader::COMPLETE, this, done);
    saver->listen<Event>(FileDownloader::ERROR, this, done);
    saver->saveToPhoneGallery(item_->url);
}

void EPortfolioPreview::askPdf()
{
    if (!item_ || !item_->hasPdf())
        return;
    // The spinner starts before the event, so a host that answers during the dispatch can already
    // end it. It turns until the host calls onPDFDonwloaded(), whether or not the PDF was
    // obtained.
    pdf_->showSpinner();
    EventDispatcher::of(this)->dispatch(EPortfolioEvent(EPortfolioEvent::DOWNLOAD_PDF, item_));
}

void EPortfolioPreview::onPDFDonwloaded()
{
    // The button does not exist until build() has run.
    if (pdf_)
        pdf_->removeSpinner();
}

void EPortfolioPreview::stopPreview()
{
    if (video_)
        video_->stop();
}

void EPortfolioPreview::setControlsEnabled(bool enabled)
{
    if (video_)
        video_->setControlsEnabled(enabled);
}

void EPortfolioPreview::onClosePopup()
{
    if (closing_)
        return;
    // Nothing here sets this back, so a closed popup does not build or load again. It is set
    // before the timers and loader are stopped, so that a late call to build() or loadVideo()
    // finds it.
    closing_ = true;
    buildTimer_->stop();
    videoTimer_->stop();
    releaseLoader();
    removeBusy();
    delete stageSpinner_.data();
    // The view is gone before close(), so the hide event that follows finds no video and does not
    // raise its own event as well.
    if (video_) {
        EventDispatcher::bubble(this, VideoViewEvent(VideoViewEvent::REMOVE_STAGE_VIDEO_VIEW));
        delete video_.data();
    }
    close();
}

void EPortfolioPreview::hideEvent(QHideEvent* e)
{
    PopUpBase::hideEvent(e);
    if (e->spontaneous())
        return;
    // Covers a hide that did not pass through onClosePopup(); after that method these calls find
    // nothing left to stop.
    releaseLoader();
    buildTimer_->stop();
    videoTimer_->stop();
    if (video_)
        // Closed other than by its close operation: the host clears the video holes.
        EventDispatcher::bubble(this, VideoViewEvent(VideoViewEvent::SET_STAGE_VIDEO_VIEW));
}

// ---- EPortfolioPDFPreview

EPortfolioPDFPreview::EPortfolioPDFPreview(QWidget* parent)
    : PopUpBase(parent), document_(new PortfolioPdf), close_(button(QStringLiteral("Close"))), failure_(Ui::plainLabel())
{
    Ui::setBackground(this, 0x000000);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(Ui::px(20));
    // The widgets were created without a parent; adding them to this popup's layout makes them its
    // children.
    column->addWidget(close_, 0, Qt::AlignRight);
    column->addWidget(document_, 1);
    column->addWidget(failure_);
    failure_->setAlignment(Qt::AlignCenter);
    failure_->setFont(Ui::font(28, true));
    Ui::setTextColour(failure_, 0xFFFFFF);
    failure_->hide();
    connect(close_, &SpriteButton::clicked, this, [this] { close(); });
}

// isVisible() is also false while the popup itself is hidden, so a failure text can be read only
// while it is on screen.
QString EPortfolioPDFPreview::failure() const { return failure_->isVisible() ? failure_->text() : QString(); }

void EPortfolioPDFPreview::place()
{
    if (parentWidget())
        setGeometry(parentWidget()->rect());
}

void EPortfolioPDFPreview::showEvent(QShowEvent* e)
{
    PopUpBase::showEvent(e);
    // Coming back from minimised, or a show while the document is opening or already shown, must
    // not open it a second time.
    if (e->spontaneous() || document_->isOpening() || shown_)
        return;
    document_->open(pdf_, [this](bool shown, const QString& why) {
        shown_ = shown;
        failure_->setText(why);
        failure_->setVisible(!shown);
    });
}

void EPortfolioPDFPreview::hideEvent(QHideEvent* e)
{
    PopUpBase::hideEvent(e);
    // Minimising keeps the document; only a real hide drops the address and blanks the view.
    if (e->spontaneous())
        return;
    pdf_.clear();
    document_->blank();
}
