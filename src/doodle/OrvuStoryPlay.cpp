/*
 * Plays a story of several pages by itself. The work XML becomes a list of PageVo; all pictures
 * are loaded, then all stamps, and two counters decide when the next phase may begin, with
 * failures counted as settled so that the story goes on. initUI then builds the pages and the bar,
 * and a timer takes the shown page through colouring, stamping and recording. When a page is done,
 * a second timer waits before turning to the next, until the last page. Callbacks hold pointers to
 * this player and its pages, so cleanUp drops fetches and loaders before the pages.
 */
#include "doodle/OrvuStoryPlay.h"

#include "animation/Clip.h"
#include "core/net/ServerHosts.h"
#include "core/util/LogManager.h"
#include "doodle/DoodleServices.h"
#include "platform/SoundPlayer.h"

#include <QGraphicsRectItem>
#include <QGraphicsSimpleTextItem>
#include <QPainter>

// The steps of a page, in the order intervalMode_ takes them. A cleared mode is the last state:
// the page is done.
const QString OrvuStoryPlay::COLORING = QStringLiteral("Coloring");
const QString OrvuStoryPlay::STAMPING = QStringLiteral("Stamping");
const QString OrvuStoryPlay::RECORDING = QStringLiteral("Recording");

namespace orvustory {
// Qt does not call paint() on an item flagged as having no contents, so the flag has to be off
// here.
DrawnClip::DrawnClip(Kind kind, QGraphicsItem* parent) : TapHolder(parent), kind_(kind) { setFlag(ItemHasNoContents, false); }

void DrawnClip::paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*)
{
    p->setRenderHint(QPainter::Antialiasing);
    p->setPen(QPen(QColor(0x663300), 2));
    p->setBrush(QColor(0xFFCC33));
    // Drawn around the origin, so setPos places the button by its centre.
    p->drawEllipse(QRectF(-20, -20, 40, 40));
    p->setPen(QPen(QColor(0x663300), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p->setBrush(Qt::NoBrush);
    switch (kind_) {
    case Kind::Reset:
        // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock. The
        // arc starts at 60 degrees and runs 300, leaving a gap at the upper right, where the short
        // line forms the arrow's tip.
        p->drawArc(QRectF(-10, -10, 20, 20), 60 * 16, 300 * 16);
        p->drawLine(QPointF(5, -9), QPointF(10, -4));
        break;
    case Kind::FullScreen:
        p->drawRect(QRectF(-10, -8, 20, 16));
        p->drawLine(QPointF(-10, -8), QPointF(-4, -8));
        break;
    case Kind::Shrink:
        p->drawRect(QRectF(-6, -5, 12, 10));
        break;
    }
}

IconHolder::IconHolder(QGraphicsItem* parent) : QGraphicsObject(parent)
{
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(26);
    f.setBold(true);
    txtCurrentPage = new QGraphicsSimpleTextItem(this);
    txtTotalPages = new QGraphicsSimpleTextItem(this);
    for (auto* t : {txtCurrentPage, txtTotalPages}) {
        t->setFont(f);
        t->setBrush(QColor(0x663300));
    }
    // Right of the reset and full-screen buttons, which the bar places over the plate.
    txtCurrentPage->setPos(184, 22);
    txtTotalPages->setPos(224, 22);
}

void IconHolder::paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*)
{
    p->setRenderHint(QPainter::Antialiasing);
    p->setPen(Qt::NoPen);
    p->setBrush(QColor(255, 255, 255, 200));
    p->drawRoundedRect(boundingRect(), 16, 16);
    p->setPen(QPen(QColor(0x663300), 2));
    // The slash between the two numbers: it runs from x 210 at the bottom to 218 at the top,
    // between the texts starting at 184 and 224.
    p->drawLine(QPointF(218, 26), QPointF(210, 52));
}

}  // namespace orvustory

using orvustory::PageVo;

// Stores the two addresses; nothing is fetched before start().
OrvuStoryPlay::OrvuStoryPlay(QString workURL, QString audioURL, QGraphicsItem* parent)
    : StagePlayer(parent), xmlFileName_(std::move(workURL)), audioPath_(std::move(audioURL))
{
}

OrvuStoryPlay::~OrvuStoryPlay()
{
    // Within a destructor a virtual call stops at the class being destroyed, so the base
    // destructor could not reach this cleanUp; it has to be called here.
    if (!released_)
        cleanUp();
}

void OrvuStoryPlay::start()
{
    connect(&doodle::Services::stage(), &doodle::StageDisplay::displayStateChanged, this, &OrvuStoryPlay::onFullScreenEvent);
    // Must exist before the fetch: the pictures and stamps that arrive later are parented to it
    // until initUI moves them to their pages.
    mainHolderMC_ = new orvucanvas::Holder(this);
    workFetch_ = doodle::Services::fetcher().get(
        xmlFileName_, doodle::kMaxWorkXmlBytes, [this](std::optional<QByteArray> bytes, const QString&) {
            if (!bytes)
                return LogManager::log(QStringLiteral("Can't load Work XML. Please check for the correct path."));
            onWorkLoaded(*bytes);
        });
}

void OrvuStoryPlay::onWorkLoaded(const QByteArray& bytes)
{
    doodle::XmlReadResult xml = doodle::readXml(bytes);
    const doodle::XmlElement* content = xml ? xml.root->child(QStringLiteral("content")) : nullptr;
    if (!content) {
        LogManager::log(QStringLiteral("OrvuStoryPlay: the work cannot be read: ") + LogManager::shorten(xml.reason));
        return;
    }
    // Keeps the tree alive: stampsXML in each page is a plain pointer into it and is read again
    // once the pictures have settled.
    work_ = xml.root;
    for (const doodle::XmlElement* p : content->childrenNamed(QStringLiteral("page"))) {
        // Each page has its own allocation, so its address holds while pages_ grows, and the
        // callbacks can keep a plain pointer to it.
        auto page = std::make_unique<PageVo>();
        page->pageid = int(pages_.size());
        page->picturePath =
            p->path(QStringLiteral("picture/picPath")) ? p->path(QStringLiteral("picture/picPath"))->text : QString();
        page->pass.colours = orvucanvas::readBlockColours(p->path(QStringLiteral("picture/blocks")));
        // White, 0xFFFFFF, counts as not coloured. Blocks of white and 0xFF0000 give true; all
        // white, or no blocks, gives false and the colouring step is skipped.
        page->hasColoring =
            std::any_of(page->pass.colours.begin(), page->pass.colours.end(), [](int c) { return c != 0xFFFFFF; });
        page->stampsXML = p->child(QStringLiteral("stamps"));
        // recording is set whenever the element exists, even with an empty file name;
        // playRecording deals with that case.
        if (const doodle::XmlElement* rec = p->child(QStringLiteral("recording")))
            page->recording = rec->childText(QStringLiteral("file"));
        pages_.push_back(std::move(page));
    }
    // A loop of its own, so that the page list is complete before the first fetch callback can
    // compare its counter with it.
    for (auto& page : pages_) {
        PageVo* vo = page.get();
        vo->pictureFetch = doodle::Services::fetcher().get(
            vo->picturePath, doodle::kMaxMediaBytes, [this, vo](std::optional<QByteArray> bytes, const QString&) {
                QString reason;
                anim::Clip* clip = bytes ? orvucanvas::lineArtClip(*bytes, &reason) : nullptr;
                if (!clip)
                    LogManager::log(QStringLiteral("Can't load the Picture. Please check for the correct path."));
                // A picture that cannot be had leaves its page empty; the story goes on.
                vo->pictureMC = clip;
                // Hidden for now, or the pictures would show on top of each other while the rest
                // loads.
                if (clip)
                    clip->setParentItem(mainHolderMC_), clip->setVisible(false);
                vo->pictureSettled = true;
                onPictureSettled();
            });
    }
}

void OrvuStoryPlay::onPictureSettled()
{
    // Each page reports once, whether its picture loaded or failed; with 3 pages the third report
    // starts the stamps.
    if (++pagesCounter_ == totalPages())
        loadStamps();
}

void OrvuStoryPlay::loadStamps()
{
    for (auto& page : pages_) {
        PageVo* vo = page.get();
        // A page without stamps must report at once, or the counter would never reach the number
        // of pages.
        if (!vo->stampsXML || vo->stampsXML->children.empty()) {
            onPageStampsSettled();
            continue;
        }
        for (const auto& element : vo->stampsXML->children) {
            orvucanvas::Stamp stamp;
            // Numbered from 1 within the page: the first stamp gets 1 and fills slot 0 when it
            // settles. The entry is added before loading, so the order follows the XML and not the
            // order of arrival.
            stamp.SeqId = int(vo->pass.stamps.size()) + 1;
            vo->pass.stamps.push_back(stamp);
            auto loader = std::make_unique<orvucanvas::StampLoader>(true);
            connect(loader.get(), &orvucanvas::StampLoader::settled, this, [this, vo](QGraphicsObject* wrapper, int seqId) {
                // A null wrapper stays in the list as an empty slot, which keeps the other numbers
                // valid; initUI skips it.
                vo->pass.stamps[seqId - 1].Content = wrapper;
                if (wrapper) {
                    wrapper->setVisible(false);
                    wrapper->setParentItem(mainHolderMC_);
                }
                // A stamp that failed counts as settled: it is left out.
                if (++vo->stampsSettled == int(vo->pass.stamps.size()))
                    onPageStampsSettled();
            });
            loader->loadStamp(*element, stamp.SeqId);
            vo->stampLoaders.push_back(std::move(loader));
        }
    }
}

void OrvuStoryPlay::onPageStampsSettled()
{
    // The last stamps may settle after the player has left the scene, and then no display is
    // built.
    if (++pagesWithStampsCounter_ == totalPages() && scene() && !released_)
        initUI();
}

void OrvuStoryPlay::initUI()
{
    for (auto& page : pages_) {
        PageVo* vo = page.get();
        // Picture and stamps hang under one holder, so a single setVisible shows or hides the
        // page. The stamps' container is made after the picture's and is therefore drawn above it.
        vo->pageHolderMC = new orvucanvas::Holder(mainHolderMC_);
        vo->picHolder = new orvucanvas::Holder(vo->pageHolderMC);
        if (vo->pictureMC) {
            vo->pictureMC->setParentItem(vo->picHolder);
            vo->pictureMC->setVisible(true);
            vo->pictureMC->setPos(4, 4);
            // Width and height are scaled separately, so the picture is stretched to the board: a
            // frame half as wide as DEFAULT_WIDTH gets 2 across, whatever its height needs. An
            // empty frame is left alone to avoid dividing by zero.
            const QRectF frame = vo->pictureMC->movie()->frameRect;
            if (frame.width() > 0 && frame.height() > 0)
                vo->pictureMC->setTransform(
                    QTransform::fromScale(DEFAULT_WIDTH / frame.width(), DEFAULT_HEIGHT / frame.height()));
            // The first child is the clip whose blocks are coloured. If it is missing or not a
            // Clip, mainMC is null and the timer passes over colouring.
            const QList<anim::Node*> children = vo->pictureMC->children();
            vo->pass.mainMC = children.isEmpty() ? nullptr : qobject_cast<anim::Clip*>(children.first());
        }
        vo->pass.stampsContainer = new orvucanvas::Holder(vo->pageHolderMC);
        for (orvucanvas::Stamp& s : vo->pass.stamps)
            if (s.Content)
                s.Content->setParentItem(vo->pass.stampsContainer);
        vo->pageHolderMC->setVisible(false);
    }
    selectedPage_ = selectPage(0);

    fullscreen_ = new orvustory::DrawnClip(orvustory::DrawnClip::Kind::FullScreen);
    shrink_ = new orvustory::DrawnClip(orvustory::DrawnClip::Kind::Shrink);
    reset_ = new orvustory::DrawnClip(orvustory::DrawnClip::Kind::Reset);
    // Both buttons share one place, so just one of them may be visible at a time.
    fullscreen_->setPos(150, 47);
    shrink_->setPos(150, 47);
    reset_->setPos(72, 50);
    connect(reset_, &orvucanvas::TapHolder::tapped, this, &OrvuStoryPlay::onButtonResetClicked);
    connect(fullscreen_, &orvucanvas::TapHolder::tapped, this, [this] {
        fullscreen_->setVisible(false);
        shrink_->setVisible(true);
        doodle::Services::stage().setFullScreen(true);
    });
    connect(shrink_, &orvucanvas::TapHolder::tapped, this, [this] {
        fullscreen_->setVisible(true);
        shrink_->setVisible(false);
        doodle::Services::stage().setFullScreen(false);
    });
    iconHolder_ = new orvustory::IconHolder;
    bar_ = new orvucanvas::Holder;
    // The plate comes first in the list so that the buttons, added after it, are drawn over it.
    for (QGraphicsItem* item : std::initializer_list<QGraphicsItem*>{iconHolder_, reset_, fullscreen_, shrink_})
        item->setParentItem(bar_);
    shrink_->setVisible(false);
    iconHolder_->txtCurrentPage->setText(QStringLiteral("1"));
    iconHolder_->txtTotalPages->setText(QString::number(totalPages()));
    // Measured before the bar joins mainHolderMC_, or the bar would count towards the size it is
    // placed against.
    const QRectF holder = mainHolderMC_->childrenBoundingRect();
    const QRectF bar = bar_->childrenBoundingRect();
    // Subtracting left and top allows for contents that do not begin at 0. With a holder 808 wide
    // and a bar 260 wide from -1, x is 808 - 260 + 2 + 1 = 551, so its right edge is at 810.
    bar_->setPos(holder.width() - bar.width() + 2 - bar.left(), holder.height() - bar.height() + 1 - bar.top());
    bar_->setParentItem(mainHolderMC_);
    bar_->setZValue(10);
    startSteps();
}

// Hides the pages before the match and stops there, so later pages keep their state. That suits
// moving forward; a caller going back must hide the current page itself. Without a match it
// returns null.
PageVo* OrvuStoryPlay::selectPage(int n)
{
    for (auto& page : pages_) {
        if (page->pageid == n) {
            page->pageHolderMC->setVisible(true);
            return page.get();
        }
        page->pageHolderMC->setVisible(false);
    }
    return nullptr;
}

void OrvuStoryPlay::startSteps()
{
    intervalMode_ = COLORING;
    intervalTimer_ = doodle::Services::newTimer();
    connect(intervalTimer_.get(), &doodle::StepTimer::timeout, this, &OrvuStoryPlay::onIntervalTimer);
    intervalTimer_->start(INTERVAL);
}

void OrvuStoryPlay::onIntervalTimer()
{
    // Each tick does one step of the current mode. A change of mode takes effect on the next tick.
    PageVo* page = selectedPage_;
    if (!page)
        return;
    if (intervalMode_ == COLORING) {
        // The order matters: stepColouring runs only when there is something to colour and a clip
        // to colour it in.
        if (!page->hasColoring || !page->pass.mainMC || page->pass.stepColouring())
            intervalMode_ = STAMPING;
    } else if (intervalMode_ == STAMPING) {
        if (page->pass.stepStamping())
            intervalMode_ = RECORDING;
    } else if (intervalMode_ == RECORDING) {
        // While the sound loads or plays, the ticks pass without effect; the end or failure of the
        // sound clears the mode, and the next tick finishes the page.
        if (!page->recording)
            intervalMode_.clear();
        else if (!isPageRecordingPlaying_)
            playRecording();
    } else {
        intervalTimer_->stop();
        // The last page stays on show until the reset button is tapped.
        if (selectedPageNo_ >= totalPages() - 1)
            return;
        const bool narration = page->recording.has_value();
        const double pause =
            page->hasColoring
                ? (narration ? pageIntervalForPageWithColoringAndNarration : pageIntervalForPageWithColoringAndNoNarration)
                : (narration ? pageIntervalForPageWithNoColoringAndNarration : pageIntervalForPageWithNoColoringAndNoNarration);
        pageIntervalTimer_ = doodle::Services::newTimer();
        connect(pageIntervalTimer_.get(), &doodle::StepTimer::timeout, this, [this] {
            pageIntervalTimer_->stop();
            loadNextPage();
        });
        // The pause is in seconds and the timer takes milliseconds: 2.5 becomes 2500.
        pageIntervalTimer_->start(int(pause * 1000), true);
    }
}

void OrvuStoryPlay::playRecording()
{
    // Set before loading, because the ticks go on meanwhile and each would otherwise start another
    // player.
    isPageRecordingPlaying_ = true;
    sound_ = doodle::Services::newSound();
    auto ended = [this] {
        intervalMode_.clear();
        isPageRecordingPlaying_ = false;
    };
    auto failed = [ended] {
        LogManager::log(QStringLiteral("Can't load sound. Please check for the correct path."));
        ended();
    };
    connect(sound_.get(), &SoundPlayer::loaded, this, [this] { sound_->play(); });
    connect(sound_.get(), &SoundPlayer::ended, this, ended);
    connect(sound_.get(), &SoundPlayer::failed, this, failed);
    const QString url = audioPath_ + selectedPage_->recording.value_or(QString());
    // An empty name or an address that may not be fetched ends the step like a failed load, so the
    // story moves on.
    if (selectedPage_->recording->isEmpty() || !ServerHosts::mayFetchByItself(url))
        return failed();
    sound_->load(QUrl(url));
}

void OrvuStoryPlay::stopNarration()
{
    if (sound_) {
        // Disconnected before stop(), so that an ended signal raised by it cannot clear
        // intervalMode_.
        sound_->disconnect(this);
        sound_->stop();
        sound_.reset();
    }
    isPageRecordingPlaying_ = false;
}

void OrvuStoryPlay::loadNextPage()
{
    // Counted from 0, shown from 1: leaving the first page makes this 1 and the text 2.
    ++selectedPageNo_;
    selectedPage_ = selectPage(selectedPageNo_);
    iconHolder_->txtCurrentPage->setText(QString::number(selectedPageNo_ + 1));
    startSteps();
}

void OrvuStoryPlay::onButtonResetClicked()
{
    if (intervalTimer_)
        intervalTimer_->stop();
    stopNarration();
    // selectPage(0) returns at the first page without touching later ones, so the page on show
    // must be hidden here.
    if (selectedPage_)
        selectedPage_->pageHolderMC->setVisible(false);
    // A pause still running would otherwise turn the page in the middle of the replay.
    if (pageIntervalTimer_)
        pageIntervalTimer_->stop();
    // Pages already played keep their colours and stamps while hidden, so the whole list is reset.
    for (auto& page : pages_)
        page->pass.reset();
    selectedPageNo_ = 0;
    selectedPage_ = selectPage(0);
    iconHolder_->txtCurrentPage->setText(QStringLiteral("1"));
    intervalMode_ = COLORING;
    intervalTimer_->start(INTERVAL);
}

void OrvuStoryPlay::onFullScreenEvent(bool fullScreen)
{
    // The stage can change mode before initUI has made the bar and its buttons.
    if (!bar_)
        return;
    double fit = 1;
    if (selectedPage_ && selectedPage_->pictureMC) {
        // The picture's size is the one it was stretched to.
        const QRectF r = selectedPage_->pictureMC->mapRectToParent(selectedPage_->pictureMC->movie()->frameRect);
        // mapRectToParent includes the stretch from initUI, so a stretched picture measures the
        // default size and fit comes to 1. The smaller ratio keeps both sides within the board.
        if (r.width() > 0 && r.height() > 0)
            fit = std::min(DEFAULT_WIDTH / r.width(), DEFAULT_HEIGHT / r.height());
    }
    mainHolderMC_->setScale(fit);
    // Full screen can end without a tap on shrink_, so the buttons are put right here as well.
    if (!fullScreen) {
        fullscreen_->setVisible(true);
        shrink_->setVisible(false);
    }
}

void OrvuStoryPlay::cleanUp()
{
    // Set first: it keeps the destructor from cleaning up twice and onPageStampsSettled from
    // building a display.
    released_ = true;
    disconnect(&doodle::Services::stage(), nullptr, this, nullptr);
    if (intervalTimer_)
        intervalTimer_->stop();
    if (pageIntervalTimer_)
        pageIntervalTimer_->stop();
    intervalTimer_.reset();
    pageIntervalTimer_.reset();
    stopNarration();
    // The fetch and stamp callbacks hold this player and a page by plain pointer, so they are
    // dropped while the pages still exist.
    workFetch_.reset();
    for (auto& page : pages_) {
        page->pictureFetch.reset();
        page->stampLoaders.clear();
    }
    // Cleared before the items they point to are deleted below; onFullScreenEvent takes a null
    // bar_ as nothing to do.
    selectedPage_ = nullptr;
    bar_ = nullptr;
    iconHolder_ = nullptr;
    reset_ = fullscreen_ = shrink_ = nullptr;
    for (QGraphicsItem* child : childItems())
        delete child;
    mainHolderMC_ = nullptr;
    // The pages go before work_, since their stampsXML points into its tree.
    pages_.clear();
    work_.reset();
}
