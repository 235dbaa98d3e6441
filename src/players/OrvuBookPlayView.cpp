/*
 * Plays a book: it fetches a work or theme, shows its pages one at a time and runs the navigation
 * buttons. Entering a scene builds the board, and outside the editor also starts the loading. Each
 * page goes from loadPage() through its description and loadTemplate() to onLayerLoaded(), where
 * the new layer replaces the old one. defaultPlay() then decides when the page counts as played,
 * and only then do the controls unlock. release() ends everything for good, on leaving the scene
 * or on destruction.
 */
#include "players/OrvuBookPlayView.h"

#include "players/OrvuAssetBase.h"
#include "players/Button.h"
#include "players/PageTemplate.h"
#include "players/PlayerLibrary.h"
#include "players/Spinner.h"
#include "players/OrvuSpriteBitmap.h"
#include "players/ThemeBook.h"

#include <QCursor>
#include <QFont>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QPen>

const QString orvu::PlayViewEvent::DECRYPT_PAGE = QStringLiteral("decryptPage");
const QString orvu::PlayViewEvent::PAGE_LOAD_START = QStringLiteral("pageLoadStart");
const QString orvu::PlayViewEvent::PAGE_LOAD_COMPLETE = QStringLiteral("pageLoadComplete");
const QString orvu::PlayViewEvent::PAGE_LOAD_FAILED = QStringLiteral("pageLoadFailed");
const QString orvu::PlayViewEvent::SOUND_PLAY_COMPLETE = QStringLiteral("soundPlayComplete");
const QString orvu::PlayViewEvent::EXIT = QStringLiteral("exit");
const QString orvu::PlayViewEvent::PLAY_NARRATION = QStringLiteral("playNarration");
const QString orvu::PlayViewEvent::INIT_PLAY_RECORDING = QStringLiteral("initPlayRecording");
const QString orvu::PlayViewEvent::ENABLE_UI = QStringLiteral("enableUI");

namespace orvu {

using book::PageTemplate;
using book::PageTemplateEvent;
using book::Theme;
using book::ThemeContent;
using book::ThemeContentEvent;

OrvuBookPlayView::OrvuBookPlayView(Options options, const PlayerServices& services, anim::FrameClock* frames,
                                   QGraphicsItem* parent)
    : QGraphicsObject(parent), options_(std::move(options)), services_(services), frames_(frames),
      scale_(Manager::getScale(options_.height, options_.width, DEFAULT_HEIGHT, DEFAULT_WIDTH))
{
    // The view paints nothing itself; its child items do.
    setFlag(ItemHasNoContents);
}

OrvuBookPlayView::~OrvuBookPlayView()
{
    // Leaving the scene may already have released everything, and release() is meant to run once.
    if (!released_)
        release();
}

QVariant OrvuBookPlayView::itemChange(GraphicsItemChange change, const QVariant& value)
{
    if (change == ItemSceneHasChanged) {
        // Since released_ is never set back, a view that has left its scene builds nothing when it
        // is added again.
        if (scene() && !built_ && !released_) {
            buildBoard();
            if (!options_.isEditor)
                start();
        } else if (!scene() && built_ && !released_) {
            release();
        }
    }
    return QGraphicsObject::itemChange(change, value);
}

// Positions are given in units of the default board size: x 1132.4 at scale 0.5 lands at 566.2.
// The result is null when the sheet or one of the button's images is missing, so every button
// member may be null.
Button* OrvuBookPlayView::addButton(const QString& symbol, double x, double y, void (OrvuBookPlayView::*action)())
{
    OrvuAssetBase* sheet = OrvuBookPlayerUIAtlas::assetBase;
    std::unique_ptr<Button> b = sheet ? sheet->getButtonAsset(symbol, scale_) : nullptr;
    if (!b)
        return nullptr;
    Button* button = b.release();
    // From here the board owns the button and deletes it along with itself.
    button->setParentItem(board_);
    button->setPos(x * scale_, y * scale_);
    connect(button, &Button::clicked, this, [this, action] {
        if (!released_)
            (this->*action)();
    });
    return button;
}

void OrvuBookPlayView::buildBoard()
{
    built_ = true;
    const double w = DEFAULT_WIDTH * scale_;
    const double h = DEFAULT_HEIGHT * scale_;
    OrvuAssetBase* sheet = OrvuBookPlayerUIAtlas::assetBase;
    // A missing symbol gives null, and that piece of decoration is simply left out.
    auto bitmap = [&](const QString& symbol, QGraphicsItem* parent) -> OrvuSpriteBitmap* {
        std::unique_ptr<OrvuSpriteBitmap> b = sheet ? sheet->getAsset(symbol, scale_) : nullptr;
        if (!b)
            return nullptr;
        b->setParentItem(parent);
        return b.release();
    };

    board_ = new QGraphicsRectItem(QRectF(0, 0, w, h), this);
    board_->setPen(Qt::NoPen);
    board_->setBrush(Qt::white);
    // The page layer is clipped to the board.
    pageMask_ = new QGraphicsRectItem(QRectF(0, 0, w, h), board_);
    // As the board's first child, the mask lies beneath the bitmaps and buttons added later, so
    // pages do not cover the controls.
    pageMask_->setPen(Qt::NoPen);
    pageMask_->setFlag(QGraphicsItem::ItemClipsChildrenToShape);
    if (!options_.pageMode)
        if (OrvuSpriteBitmap* bg = bitmap(QStringLiteral("BoardBg"), board_))
            bg->setPos(0, h - bg->height());
    if (options_.isClose) {
        if (OrvuSpriteBitmap* strip = bitmap(QStringLiteral("Strip_bg"), board_))
            strip->setPos(1176.1 * scale_, 700.05 * scale_);
        quit_ = addButton(QStringLiteral("Quit"), 1255.85, 773.85, &OrvuBookPlayView::pressQuit);
    }
    // Page mode goes without the counter, Speaker, Start and End. It gets RePlay instead, and its
    // Previous and Next sit further right.
    if (!options_.pageMode) {
        auto* counter = new QGraphicsRectItem(board_);
        counter->setPen(Qt::NoPen);
        counter->setPos(895.95 * scale_, 715.65 * scale_);
        if (OrvuSpriteBitmap* pageBg = bitmap(QStringLiteral("PageBg"), counter))
            counter->setRect(QRectF(0, 0, pageBg->width(), pageBg->height()));
        counter_ = counter;
        speaker_ = addButton(QStringLiteral("Speaker"), 64, 750, &OrvuBookPlayView::pressSpeaker);
        start_ = addButton(QStringLiteral("Start"), 756.4, 750, &OrvuBookPlayView::pressStart);
    }
    previous_ =
        addButton(QStringLiteral("Previous"), options_.pageMode ? 1035.35 : 840.35, 750, &OrvuBookPlayView::pressPrevious);
    next_ = addButton(QStringLiteral("Next"), options_.pageMode ? 1132.4 : 1055.4, 750, &OrvuBookPlayView::pressNext);
    if (!options_.pageMode)
        end_ = addButton(QStringLiteral("End"), 1139.95, 750, &OrvuBookPlayView::pressEnd);
    if (options_.pageMode) {
        replay_ = addButton(QStringLiteral("RePlay"), 938.45, 750, &OrvuBookPlayView::pressReplay);
        if (replay_)
            replay_->setCursor(Qt::PointingHandCursor);
    }
    if (options_.isFooterText) {
        footer_ = new QGraphicsSimpleTextItem(this);
        footer_->setBrush(Qt::white);
        QFont f = footer_->font();
        // A font size must be positive: at scale 0.1, 7 becomes 0.7 and is cut to 0, so it is
        // raised to 1.
        f.setPointSize(std::max(1, int((options_.pageMode ? 7 : 10) * scale_)));
        footer_->setFont(f);
        footer_->setPos((options_.pageMode ? 1196 : 1205) * scale_, (options_.pageMode ? 787 : 783) * scale_);
        footer_->setText(options_.footerText);
    }
    // Nothing can be pressed until a page has played or failed; checkPageControls() unlocks the
    // buttons.
    setEnableButtons(false);
}

QList<QGraphicsObject*> OrvuBookPlayView::controls() const
{
    QList<QGraphicsObject*> list;
    for (QGraphicsObject* o :
         {static_cast<QGraphicsObject*>(quit_), static_cast<QGraphicsObject*>(speaker_), static_cast<QGraphicsObject*>(start_),
          static_cast<QGraphicsObject*>(end_), static_cast<QGraphicsObject*>(previous_), static_cast<QGraphicsObject*>(next_),
          static_cast<QGraphicsObject*>(replay_)})
        if (o)
            list << o;
    return list;
}

void OrvuBookPlayView::setEnableButtons(bool enabled)
{
    for (QGraphicsObject* o : controls())
        Manager::enableButton(o, enabled);
    // The counter is a plain item that controls() does not list, so it is locked and dimmed by
    // hand.
    if (counter_) {
        counter_->setEnabled(enabled);
        counter_->setOpacity(enabled ? 1 : 0.5);
    }
}

void OrvuBookPlayView::showSpinner()
{
    if (released_)
        return;
    // Made on first use and then reused. The high z value puts it above the board, which is its
    // sibling.
    if (!spinner_) {
        spinner_ = new Spinner(QColor(0x990000), this);
        spinner_->setScale(1.5);
        spinner_->setPos(640 * scale_, 400 * scale_);
        spinner_->setZValue(100);
    }
    spinner_->setVisible(true);
    spinner_->playAnim();
}

void OrvuBookPlayView::hideSpinner()
{
    if (!spinner_)
        return;
    spinner_->setVisible(false);
    spinner_->stopAnim();
}

// With a work URL the work is fetched first, and the theme URL is either given or built from the
// work's code. Without one the theme is loaded directly. With neither URL nothing happens.
void OrvuBookPlayView::start()
{
    if (released_)
        return;
    if (!options_.workUrl.isEmpty()) {
        showSpinner();
        workFetch_ = services_.fetcher->get(
            options_.workUrl, kMaxWorkXmlBytes, [this](std::optional<QByteArray> body, const QString& why) {
                workFetch_.reset();
                XmlResult xml = body ? readWorkXml(*body) : XmlResult{std::nullopt, why};
                if (!xml.root) {
                    qCDebug(lcPlayers) << "Loading Work Failed!" << xml.error;
                    hideSpinner();
                    return;
                }
                work_ = std::move(xml.root);
                QString themeUrl = options_.themeUrl;
                // Base "themes/" and code "T7" give "themes/T7.xml".
                if (themeUrl.isEmpty())
                    themeUrl = options_.themeBase + work_->textAt(QStringLiteral("info/code")) + QStringLiteral(".xml");
                loadTheme(themeUrl);
            });
    } else if (!options_.themeUrl.isEmpty()) {
        showSpinner();
        loadTheme(options_.themeUrl);
    }
}

void OrvuBookPlayView::loadTheme(const QString& url)
{
    delete theme_;
    theme_ = new Theme(options_.themeBase, url, services_.fetcher, this);
    theme_->listen<book::LoadEvent>(Theme::COMPLETE, this, [this](const book::LoadEvent&) { onThemeLoaded(); });
    theme_->listen<book::LoadEvent>(Theme::ERROR, this, [this](const book::LoadEvent&) {
        qCDebug(lcPlayers) << "Theme:"
                           << "Loading Theme XML Failed!";
        hideSpinner();
    });
    // Called after the listeners are in place, so that even an immediate outcome is heard.
    theme_->load();
}

void OrvuBookPlayView::onThemeLoaded()
{
    // Without this check loadPage(1) would return at its range test and leave the spinner turning.
    if (entryCount() == 0) {
        // A theme without pages has nothing to show: down as for a theme that failed.
        qCDebug(lcPlayers) << "Theme: no page entries";
        hideSpinner();
        return;
    }
    // Done before the first page is loaded, because hasRecording() is asked about pages later on.
    if (work_)
        theme_->matchRecordings(*work_);
    // The editor reads graphics, sounds and videos from three local folders; otherwise all three
    // come from the theme's base.
    if (options_.isEditor) {
        graphicsBase_ = theme_->LocalGraphicsPath;
        soundBase_ = theme_->LocalSoundPath;
        videoBase_ = theme_->LocalVideoPath;
    } else {
        graphicsBase_ = soundBase_ = videoBase_ = options_.themeBase;
    }
    loadPage(1);
}

int OrvuBookPlayView::entryCount() const { return theme_ ? int(theme_->Contents.size()) : 0; }

// Opens page n, counted from 1. The page on show stays visible, but silent, until the new one has
// loaded. A number out of range sends no event and leaves the shown page alone.
void OrvuBookPlayView::loadPage(int n)
{
    if (released_)
        return;
    pageNo_ = n;
    if (n < 1 || n > entryCount())
        return;
    events_.dispatch(PlayViewEvent(PlayViewEvent::PAGE_LOAD_START));
    setEnableButtons(false);
    stopNarration();
    showSpinner();
    // The entry asked for before may still be loading; without this its late result would act on
    // the page wanted now.
    if (loading_)
        loading_->removeListeners(this);
    // Page 1 is entry 0.
    loading_ = theme_->Contents[size_t(n - 1)];
    if (!loading_->isLoaded()) {
        ThemeContent* entry = loading_;
        // Captures its own entry pointer, because loading_ may have moved on by the time the event
        // comes. Either outcome removes both listeners, so an entry that is loaded again is not
        // heard twice.
        entry->listen<ThemeContentEvent>(ThemeContentEvent::COMPLETE, this, [this, entry](const ThemeContentEvent&) {
            entry->removeListeners(this);
            afterDescription();
        });
        entry->listen<ThemeContentEvent>(ThemeContentEvent::ERROR, this, [this, entry](const ThemeContentEvent& e) {
            entry->removeListeners(this);
            // The busy indicator comes down and the controls come back for the page still
            // shown, so that a reader is never left with a spinner and a locked board.
            hideSpinner();
            checkPageControls();
            events_.dispatch(PlayViewEvent(PlayViewEvent::PAGE_LOAD_FAILED, {}, e.message));
        });
        entry->load();
    } else {
        afterDescription();
    }
}

void OrvuBookPlayView::afterDescription()
{
    // In the editor the class does not go on by itself: the event carries the page's paths, and
    // loadTemplate() waits to be called.
    if (options_.isEditor) {
        events_.dispatch(PlayViewEvent(PlayViewEvent::DECRYPT_PAGE,
                                       loading_->getPaths(graphicsBase_, soundBase_, videoBase_, options_.recordingBase)));
        return;
    }
    loadTemplate();
}

void OrvuBookPlayView::loadTemplate()
{
    // This also covers a call that comes when no page is being loaded.
    if (released_ || !loading_)
        return;
    // A layer still loading belongs to a page no longer wanted. Its listeners go first, so that
    // its deletion cannot report back here.
    if (loadingLayer_) {
        loadingLayer_->events().removeListeners(this);
        delete loadingLayer_;
        loadingLayer_ = nullptr;
    }
    // onLayerFailed() parks a failed layer here, and the next load disposes of it.
    delete failedLayer_;
    failedLayer_ = nullptr;
    loadingLayer_ =
        new PageTemplate(loading_, graphicsBase_, soundBase_, videoBase_, options_.recordingBase, DEFAULT_WIDTH * scale_,
                         DEFAULT_HEIGHT * scale_, options_.isEditor, services_, frames_.data());
    PageTemplate* layer = loadingLayer_;
    layer->events().listen<PageTemplateEvent>(PageTemplateEvent::LOAD_COMPLETE, this,
                                              [this](const PageTemplateEvent&) { onLayerLoaded(); });
    layer->events().listen<PageTemplateEvent>(PageTemplateEvent::LOAD_FAILED, this,
                                              [this](const PageTemplateEvent& e) { onLayerFailed(e.message); });
    // Without a footer text of its own, the footer shows the page's Background string.
    if (footer_ && options_.footerText.isEmpty() && loading_->ContentPage)
        footer_->setText(loading_->ContentPage->Background);
    // Comes last, since both outcome handlers clear loadingLayer_.
    layer->load();
}

void OrvuBookPlayView::onLayerLoaded()
{
    hideSpinner();
    // The old layer is deleted only now, when its successor is ready, so the board does not go
    // blank between pages.
    if (layer_) {
        layer_->events().removeListeners(this);
        delete layer_;
        layer_ = nullptr;
    }
    current_ = loading_;
    loading_ = nullptr;
    layer_ = loadingLayer_;
    loadingLayer_ = nullptr;
    // Drops the two load listeners; from here on only the end of the sound matters.
    layer_->events().removeListeners(this);
    layer_->events().listen<PageTemplateEvent>(PageTemplateEvent::SOUND_PLAY_COMPLETE, this, [this](const PageTemplateEvent&) {
        // A sound may also end while a page delay is running, and then it must not count as the
        // page's end. The flag is set only when the sound is what the controls are waiting for.
        if (awaitingSound_) {
            awaitingSound_ = false;
            pagePlayed();
        }
    });
    layer_->setParentItem(pageMask_);
    updateCounter();
    if (options_.isEditor) {
        events_.dispatch(PlayViewEvent(PlayViewEvent::PAGE_LOAD_COMPLETE));
        // A recording in the editor is announced to the listener instead of going through
        // defaultPlay().
        if (current_->hasRecording()) {
            events_.dispatch(PlayViewEvent(PlayViewEvent::INIT_PLAY_RECORDING));
            return;
        }
    }
    defaultPlay();
}

void OrvuBookPlayView::onLayerFailed(const QString& message)
{
    if (loading_)
        loading_->removeListeners(this);
    // current_ and layer_ are left alone, so the page shown before stays and its controls come
    // back.
    loading_ = nullptr;
    if (loadingLayer_) {
        loadingLayer_->events().removeListeners(this);
        // The failure is reported from inside the layer's own event, so deleting it here would
        // destroy an object still in use. It is kept for loadTemplate() or release() to delete.
        failedLayer_ = loadingLayer_;
        loadingLayer_ = nullptr;
    }
    hideSpinner();
    checkPageControls();
    events_.dispatch(PlayViewEvent(PlayViewEvent::PAGE_LOAD_FAILED, {}, message));
}

// Decides when the page counts as played: after its Delay in seconds if it has one, else when its
// narration ends, else at once. A delay wins over narration, so a page with both unlocks by the
// clock even if the sound runs longer.
void OrvuBookPlayView::defaultPlay()
{
    awaitingSound_ = false;
    delayCall_.reset();
    const bool narration = current_->ContentPage && current_->ContentPage->hasAudio();
    if (current_->Delay > 0) {
        delayLeft_ = current_->Delay;
        delayCall_ = services_.clock->at(services_.clock->nowMs() + 1000, [this] { delayTick(); });
    } else if (narration) {
        // Set before playSound(), so that a sound which ends at once is not missed.
        awaitingSound_ = true;
    } else {
        pagePlayed();
    }
    layer_->playSound();
}

void OrvuBookPlayView::delayTick()
{
    if (released_)
        return;
    // One tick a second: a Delay of 3 goes to 2, then 1, and at 0 on the third tick the page
    // counts as played.
    if (--delayLeft_ > 0) {
        delayCall_ = services_.clock->at(services_.clock->nowMs() + 1000, [this] { delayTick(); });
        return;
    }
    delayCall_.reset();
    pagePlayed();
}

void OrvuBookPlayView::pagePlayed()
{
    checkPageControls();
    // The event is sent only for a page with narration or a recording; a silent page just unlocks
    // its controls.
    if (current_ && ((current_->ContentPage && current_->ContentPage->hasAudio()) || current_->hasRecording()))
        events_.dispatch(PlayViewEvent(PlayViewEvent::SOUND_PLAY_COMPLETE));
}

void OrvuBookPlayView::checkPageControls()
{
    // Everything is enabled first and the exceptions are switched off after; the other way round,
    // this call would undo them.
    setEnableButtons(true);
    // No page has been shown yet, as when the first one failed. The navigation buttons stay usable
    // and count from pageNo_.
    if (!current_) {
        Manager::enableButton(speaker_, false);
        return;
    }
    const int count = entryCount();
    Manager::enableButton(speaker_, current_->ContentPage && current_->ContentPage->hasAudio());
    // On page 1 of 5 Start and Previous are off. On page 5 Next and End are off, and in a book of
    // one page all four are.
    Manager::enableButton(start_, current_->PageNum != 1);
    Manager::enableButton(previous_, current_->PageNum != 1);
    // The last page (also the only one) has nowhere further to go.
    Manager::enableButton(next_, current_->PageNum != count);
    Manager::enableButton(end_, current_->PageNum != count);
}

void OrvuBookPlayView::updateCounter()
{
    if (!counter_)
        return;
    // The cast holds because buildBoard() only ever stores a rectangle item in counter_.
    const QRectF bg = static_cast<QGraphicsRectItem*>(counter_)->rect();
    auto make = [&](const QColor& colour) {
        auto* label = new QGraphicsSimpleTextItem(counter_);
        label->setBrush(colour);
        QFont f = label->font();
        f.setPointSize(std::max(1, int(32 * scale_)));
        label->setFont(f);
        return label;
    };
    // Both labels are made together for the first page shown, so testing one is enough. Later
    // pages only change the text.
    if (!counterNo_) {
        counterNo_ = make(QColor(0xFF0000));
        counterCount_ = make(QColor(0x666666));
    }
    counterNo_->setText(QString::number(pageNo_));
    counterCount_->setText(QString::number(entryCount()));
    const double half = bg.width() / 2;
    auto centre = [&](QGraphicsSimpleTextItem* label, double left) {
        const QRectF r = label->boundingRect();
        // Each number is centred in its half: on a background 200 wide, a label 40 wide sits at 30
        // in the left half and at 130 in the right.
        label->setPos(left + (half - r.width()) / 2, (bg.height() - r.height()) / 2);
    };
    centre(counterNo_, 0);
    centre(counterCount_, half);
}

QString OrvuBookPlayView::pageCounterText() const
{
    // Reads like "3/12"; empty in page mode, which has no counter, and before the first page is
    // shown.
    return counterNo_ ? counterNo_->text() + QLatin1Char('/') + counterCount_->text() : QString();
}

QString OrvuBookPlayView::footer() const { return footer_ ? footer_->text() : QString(); }

void OrvuBookPlayView::stopNarration()
{
    if (layer_)
        layer_->stopSound();
}

void OrvuBookPlayView::pressStart() { loadPage(1); }

// In an empty book this asks for page 0, which loadPage() turns down.
void OrvuBookPlayView::pressEnd() { loadPage(entryCount()); }

// Counts from the page on show, since pageNo_ already names the page last asked for. If page 3 is
// shown and page 4 failed, Next tries 4 again rather than 5.
void OrvuBookPlayView::pressNext() { loadPage(current_ ? current_->PageNum + 1 : pageNo_ + 1); }

void OrvuBookPlayView::pressPrevious() { loadPage(current_ ? current_->PageNum - 1 : pageNo_ - 1); }

// Goes through the full page load again, so the delay and the sound start from the beginning.
void OrvuBookPlayView::pressReplay() { loadPage(current_ ? current_->PageNum : pageNo_); }

void OrvuBookPlayView::pressSpeaker()
{
    if (!layer_)
        return;
    events_.dispatch(PlayViewEvent(PlayViewEvent::PLAY_NARRATION));
    // Locked until the narration ends; the layer's SOUND_PLAY_COMPLETE listener then unlocks
    // through pagePlayed(), which needs the flag set below.
    setEnableButtons(false);
    awaitingSound_ = true;
    layer_->playSound();
}

void OrvuBookPlayView::pressQuit() { events_.dispatch(PlayViewEvent(PlayViewEvent::EXIT)); }

void OrvuBookPlayView::release()
{
    // Set first, so that presses, ticks and page loads arriving during the teardown return early.
    released_ = true;
    workFetch_.reset();
    delayCall_.reset();
    awaitingSound_ = false;
    if (theme_)
        theme_->removeListeners(this);
    if (loading_)
        loading_->removeListeners(this);
    // Deleted by hand before the child items. The shown layer hangs under pageMask_ and would
    // otherwise be deleted with it while layer_ still pointed there; the other two were given no
    // parent here that would delete them.
    for (PageTemplate* l : {layer_, loadingLayer_, failedLayer_}) {
        if (l) {
            l->events().removeListeners(this);
            delete l;
        }
    }
    layer_ = loadingLayer_ = failedLayer_ = nullptr;
    if (spinner_)
        spinner_->cleanAnim();
    // Cuts the click connections while the buttons still exist.
    for (QGraphicsObject* o : controls())
        o->disconnect(this);
    // Works on a copy, because each deletion takes the item out of the view's own child list.
    const QList<QGraphicsItem*> children = childItems();
    for (QGraphicsItem* c : children)
        delete c;
    // These items went with the children above. Methods called later, such as footer() and
    // hideSpinner(), test for null and do nothing.
    board_ = pageMask_ = nullptr;
    counter_ = nullptr;
    counterNo_ = counterCount_ = nullptr;
    footer_ = nullptr;
    speaker_ = start_ = previous_ = next_ = end_ = replay_ = quit_ = nullptr;
    spinner_ = nullptr;
    loading_ = current_ = nullptr;
    // Goes last, because the layers were built on its entries.
    delete theme_;
    theme_ = nullptr;
}

}  // namespace orvu
