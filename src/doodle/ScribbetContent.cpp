/*
 * Shows a work described in XML one page at a time and hands each outcome to its listeners as a
 * COMPLETE or FAILED event carrying the item to display. ScribbetContent fetches the XML if it was
 * not given, builds a Page per page element and starts the first. A Page turns its elements into
 * layers, loads the pictures, and once nothing is pending puts the layers on a centred holder and
 * reports back. Loaders are tied together by one loader name, through which a page knows what is
 * pending and the content can pause or resume. Pages and placeholder stay owned by the content, so
 * what an event delivers lasts only until clean().
 */
#include "doodle/ScribbetContent.h"

#include "animation/AS2Stream.h"
#include "animation/AS2SwfLoader.h"
#include "core/util/LogManager.h"
#include "doodle/ColouringPass.h"
#include "players/OrvuAssetBase.h"
#include "players/PlayerLibrary.h"
#include "players/OrvuSpriteBitmap.h"
#include "players/VideoPlayer.h"

#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QPainter>
#include <QTimer>

const QString orvuDoodlePlay::ScribbetContentEvent::COMPLETE = QStringLiteral("complete");
const QString orvuDoodlePlay::ScribbetContentEvent::FAILED = QStringLiteral("failed");

namespace orvuDoodlePlay {
namespace {

// These two take width before height, while the Manager is given height first; going through them
// keeps the order right in the rest of the code.
double fit(double w, double h, double refW, double refH) { return orvu::Manager::getScale(h, w, refH, refW); }
double cover(double w, double h, double refW, double refH) { return orvu::Manager::getScale2(h, w, refH, refW); }

// An animated graphic placed far off the page is left out.
bool ignored(const doodle::XmlElement& e, const QString& kind)
{
    // An element with no content makes no layer, whatever its kind.
    if (!e.hasContent())
        return true;
    // Both coordinates must lie below -100: an animated graphic at (-150, -150) is dropped, one at
    // (-150, 20) or at exactly (-100, -100) is kept.
    return kind == Layer::GRAPHIC && e.childText(QStringLiteral("type")) == Layer::ANIMATED &&
           e.childNumber(QStringLiteral("x")) < -100 && e.childNumber(QStringLiteral("y")) < -100;
}

}  // namespace

// ---- PageBackground

PageBackground::PageBackground(const doodle::XmlElement& e, double W, double H)
{
    const double s = fit(W, H, Page::DEFAULT_WIDTH, Page::DEFAULT_HEIGHT);
    // A graphic takes precedence: a video is looked for only when there is no graphic element, so
    // at most one of the two pointers is set.
    if (const doodle::XmlElement* g = e.child(Layer::GRAPHIC)) {
        graphic = std::make_unique<GraphicLayer>(*g, s);
        graphic->isBg = true;
        graphic->depth.reset();
        // A scaled graphic is stretched over the whole W by H area. Otherwise it keeps its
        // proportions, is enlarged by s and is placed by its centre; with s = 2 that point is
        // (664, 472).
        if (graphic->isScale) {
            graphic->positionX = graphic->positionY = 0;
            graphic->width = W;
            graphic->height = H;
            graphic->scaleMode = ScaleMode::Stretch;
        } else {
            graphic->width = graphic->height = 0;
            graphic->scaleMode = ScaleMode::None;
            graphic->scaleX = graphic->scaleY = s;
            graphic->centerRegistration = true;
            graphic->positionX = 332 * s;
            graphic->positionY = 236 * s;
        }
        graphic->rotation = g->childNumber(QStringLiteral("rotation"));
    } else if (const doodle::XmlElement* v = e.child(Layer::VIDEO)) {
        video = std::make_unique<VideoLayer>(*v, s);
        video->isBg = true;
        video->positionX = video->positionY = 0;
        video->width = W;
        video->height = H;
        video->scaleMode = ScaleMode::Stretch;
        video->rotation = v->childNumber(QStringLiteral("rotation"));
    }
}

PageBackground::~PageBackground() { clean(); }

// Page::clean() calls this and then destroys the background, whose destructor calls it again, so a
// layer's clean() has to bear being run twice.
void PageBackground::clean()
{
    if (graphic)
        graphic->clean();
    if (video)
        video->clean();
}

// ---- Page

Page::Page(std::shared_ptr<const doodle::XmlElement> work, const doodle::XmlElement* page, QString audioURL, double maxWidth,
           double maxHeight)
    : work_(std::move(work)), audioURL_(std::move(audioURL)), maxWidth_(maxWidth), maxHeight_(maxHeight)
{
    // s_ sizes and places the layers; cover_ serves only the white ground drawn in paint().
    s_ = fit(maxWidth_, maxHeight_, DEFAULT_WIDTH, DEFAULT_HEIGHT);
    cover_ = cover(maxWidth_, maxHeight_, DEFAULT_WIDTH, DEFAULT_HEIGHT);
    // Nothing outside the content area is seen.
    setFlag(ItemClipsChildrenToShape);
    no = page->childNumber(Layer::NO);
    if (const doodle::XmlElement* bg = page->child(Layer::BACKGROUND))
        background_ = std::make_unique<PageBackground>(*bg, maxWidth_, maxHeight_);
    // Layers are collected kind by kind, not in document order. show() sorts them stably, so this
    // order still decides between layers of equal depth: a text comes before a graphic of the same
    // depth.
    for (const QString& kind : {Layer::TEXT, Layer::GRAPHIC, Layer::SHAPE, Layer::SOUND_REC, Layer::BG_SOUND, Layer::MUSIC_SOUND,
                                Layer::REC_WITH_MUSIC, Layer::VIDEO}) {
        for (const doodle::XmlElement* e : page->childrenNamed(kind)) {
            if (ignored(*e, kind))
                continue;
            std::unique_ptr<Layer> layer;
            if (kind == Layer::TEXT)
                layer = std::make_unique<TextLayer>(*e, s_);
            else if (kind == Layer::GRAPHIC)
                layer = std::make_unique<GraphicLayer>(*e, s_);
            else if (kind == Layer::SHAPE)
                layer = std::make_unique<ShapeLayer>(*e, s_);
            else if (kind == Layer::SOUND_REC)
                layer = std::make_unique<SoundRecLayer>(*e, audioURL_);
            else if (kind == Layer::BG_SOUND)
                layer = std::make_unique<BgSoundLayer>(*e);
            else if (kind == Layer::MUSIC_SOUND)
                layer = std::make_unique<MusicSoundLayer>(*e);
            else if (kind == Layer::REC_WITH_MUSIC)
                layer = std::make_unique<RecWithMusicLayer>(*e);
            else
                layer = std::make_unique<VideoLayer>(*e, s_);
            layers_.push_back(std::move(layer));
        }
    }
}

Page::~Page() { clean(); }

void Page::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    // The white page, cut to the content area.
    painter->fillRect(QRectF(0, 0, DEFAULT_WIDTH * cover_, DEFAULT_HEIGHT * cover_) & boundingRect(), Qt::white);
}

// Starts one picture unless the layer already has its content or there is no file to load.
void Page::loadLayer(Layer* layer, const QString& file)
{
    if (layer->getContent(playerMode_) || file.isEmpty())
        return;
    // Marks the coming content as not yet attached, so that show() will put it on the holder.
    layer->displayed = false;
    // Success and failure are handled alike, so a picture that fails does not hold back the page.
    // The layer is disconnected first, which makes each load count once.
    auto settle = [this, layer] {
        layer->disconnect(this);
        checkComplete();
    };
    // Connected before load() is called, so an outcome signalled during that call is not missed.
    connect(layer, &Layer::loadComplete, this, settle);
    connect(layer, &Layer::loadFailed, this, settle);
    layer->load(file, loaderName_, playerMode_);
}

void Page::load(const QString& loaderName, const QString& audioURL)
{
    loaderName_ = loaderName;
    audioURL_ = audioURL;
    loading_ = true;
    // For a video background only its still picture is loaded here. The name is copied and then
    // cleared, so a later load() passes an empty name and loadLayer() returns at once.
    if (background_ && background_->video) {
        VideoLayer* v = background_->video.get();
        const QString picture = v->graphicFileName;
        v->graphicFileName.clear();
        loadLayer(v, picture);
    } else if (background_ && background_->graphic) {
        loadLayer(background_->graphic.get(), background_->graphic->fileName);
    }
    // Graphics go through the loader, while texts and shapes are built on the spot. Sounds and
    // videos are left alone until show().
    for (const auto& layer : layers_) {
        if (qobject_cast<GraphicLayer*>(layer.get()))
            loadLayer(layer.get(), layer->fileName);
        else if (qobject_cast<TextLayer*>(layer.get()) || qobject_cast<ShapeLayer*>(layer.get()))
            if (!layer->getContent(playerMode_))
                layer->init();
    }
    // A page with nothing to wait for, such as one holding only texts, gets no signal from a
    // layer, so completion is also checked here.
    checkComplete();
}

// Counts by loader name, not by layer, so any unfinished loader of that name holds the page back.
// A paused loader counts as unfinished. Animations still being loaded by a layer's own loader are
// added separately.
bool Page::isLoadComplete() const
{
    int pending = 0;
    for (QueueLoader* l : ScribbetLoader::getChildrenByName(loaderName_))
        pending += l->status() == LoadStatus::Ready || l->status() == LoadStatus::Loading || l->status() == LoadStatus::Paused;
    if (background_ && background_->graphic && background_->graphic->isAS2SwfLoading())
        ++pending;
    if (background_ && background_->video && background_->video->isAS2SwfLoading())
        ++pending;
    for (const auto& layer : layers_)
        pending += qobject_cast<GraphicLayer*>(layer.get()) && layer->isAS2SwfLoading();
    return pending == 0;
}

// loading_ is cleared before show(), so signals that arrive later cannot show the page a second
// time for the same load.
void Page::checkComplete()
{
    if (loading_ && isLoadComplete()) {
        loading_ = false;
        show();
    }
}

// Attaches the content on the first showing and afterwards only restarts the animation. The layer
// is marked displayed even when it has no content.
void Page::showGraphic(Layer* layer)
{
    QGraphicsItem* content = layer->getContent(playerMode_);
    // Animation needs player mode and an animated layer whose visible content is the animation
    // itself; if another picture is shown in its place, nothing is started.
    const bool animate =
        playerMode_ && layer->type == Layer::ANIMATED && layer->as2SwfLoader && content == layer->as2SwfLoader->content();
    if (!layer->displayed) {
        if (content)
            content->setParentItem(contents_);
        if (animate)
            layer->as2SwfLoader->animate();
        layer->displayed = true;
    } else if (animate) {
        layer->as2SwfLoader->animate();
    }
}

void Page::show()
{
    // Everything visible goes under this one holder, so the page can be centred by moving a single
    // item.
    auto* contents = new orvucanvas::Holder(this);
    contents_ = contents;
    if (background_ && background_->video) {
        VideoLayer* v = background_->video.get();
        if (playerMode_) {
            if (!v->displayed) {
                v->player()->setParentItem(contents_);
                // The loader of the still picture is no longer needed once the player itself is on
                // the page.
                if (v->loader && ScribbetLoader::queue())
                    ScribbetLoader::queue()->disposeLoader(v->loader, true);
                v->displayed = true;
            } else {
                v->player()->playVideo();
            }
        } else if (!v->thumbnailDisplayed) {
            showGraphic(v);
            // showGraphic() has just set this flag for the thumbnail. It is taken back so that a
            // later showing in player mode still attaches the player.
            v->displayed = false;
            v->thumbnailDisplayed = true;
        }
    } else if (background_ && background_->graphic) {
        showGraphic(background_->graphic.get());
    }
    // Sorts plain pointers and leaves layers_ as it is. A layer without a depth counts as 0, so
    // depths 2, none and 1 are shown as none, 1, 2, and later ones are attached on top.
    std::vector<Layer*> order;
    for (const auto& l : layers_)
        order.push_back(l.get());
    std::stable_sort(order.begin(), order.end(), [](Layer* a, Layer* b) { return a->depth.value_or(0) < b->depth.value_or(0); });
    for (Layer* layer : order) {
        if (qobject_cast<GraphicLayer*>(layer)) {
            showGraphic(layer);
        } else if (qobject_cast<TextLayer*>(layer) || qobject_cast<ShapeLayer*>(layer)) {
            QGraphicsItem* c = layer->getContent(playerMode_);
            if (!layer->displayed && c) {
                c->setParentItem(contents_);
                layer->displayed = true;
            }
        } else if (!playerMode_) {
            // Outside player mode the page is a still picture: sounds and video layers are passed
            // over.
            continue;
        } else if (auto* bg = qobject_cast<BgSoundLayer*>(layer)) {
            // Background sound plays at 0.25, against 1 for the other sound layers, and only if it
            // is switched on.
            if (bg->soundOn)
                bg->playSound(0.25);
        } else if (auto* video = qobject_cast<VideoLayer*>(layer)) {
            // Asked before player() is called: a new player is only attached, one that already
            // exists is told to play.
            if (!video->existingPlayer()) {
                video->player()->setParentItem(contents_);
            } else {
                video->player()->playVideo();
            }
        } else {
            layer->playSound(1);
        }
    }
    // Centres the content horizontally only. With a width of 800 and content from 100 to 500, the
    // centre is 300 and the holder moves to x = 100. The bounds are taken before the white ground
    // is added.
    const QRectF bounds = contents_->childrenBoundingRect();
    contents_->setX(maxWidth_ / 2 - bounds.center().x());
    auto* white = new QGraphicsRectItem(bounds, contents_);
    white->setBrush(Qt::white);
    white->setPen(Qt::NoPen);
    // The ground is added last, so it needs a lower z value to lie behind the layers.
    white->setZValue(-1);
    emit complete();
}

// Tests for the same things that replaySounds() restarts, so a change to one belongs in the other
// too. Background sound and recordings with music count in neither.
bool Page::soundsToReplay() const
{
    if (background_ && background_->graphic && background_->graphic->type == Layer::ANIMATED &&
        background_->graphic->as2SwfLoader)
        return true;
    for (const auto& l : layers_)
        if (qobject_cast<MusicSoundLayer*>(l.get()) || qobject_cast<SoundRecLayer*>(l.get()))
            return true;
    return false;
}

void Page::replaySounds()
{
    if (background_ && background_->graphic && background_->graphic->type == Layer::ANIMATED &&
        background_->graphic->as2SwfLoader)
        background_->graphic->as2SwfLoader->animate();
    for (const auto& l : layers_)
        if (qobject_cast<MusicSoundLayer*>(l.get()) || qobject_cast<SoundRecLayer*>(l.get()))
            l->playSound(1);
}

void Page::stopPlayback()
{
    if (background_ && background_->graphic)
        background_->graphic->stopPlayback();
    if (background_ && background_->video)
        background_->video->stopPlayback();
    for (const auto& l : layers_)
        l->stopPlayback();
}

void Page::clean()
{
    // Cleared first, so that a signal arriving during the clean-up cannot make checkComplete()
    // show the page again.
    loading_ = false;
    // Layers first: they let go of what they show; the containers then go with what is left.
    if (background_)
        background_->clean();
    for (const auto& l : layers_) {
        l->disconnect(this);
        l->clean();
    }
    // childItems() returns a list of its own, so deleting the items does not disturb the loop. The
    // holder goes here, which is why contents_ is reset next.
    for (QGraphicsItem* child : childItems())
        delete child;
    contents_ = nullptr;
    background_.reset();
    layers_.clear();
    // Released last, after the layers that were built from its elements.
    work_.reset();
}

// ---- ScribbetContent

ScribbetContent::ScribbetContent(std::shared_ptr<const doodle::XmlElement> workXML, QString workURL, QString audioURL,
                                 QString type, bool isEBlog, double width, double height, QObject* parent)
    : EventDispatcher(parent), workXML_(std::move(workXML)), workURL_(std::move(workURL)), audioURL_(std::move(audioURL)),
      type_(std::move(type)), isEBlog_(isEBlog)
{
    // The work keeps the proportions of its reference size: a factor of 0.5 turns 1280 by 800 into
    // 640 by 400. Pages and placeholder use this fitted size, not the one passed in.
    const double refW = isEBlog_ ? Page::DEFAULT_WIDTH : 1280;
    const double refH = isEBlog_ ? Page::DEFAULT_HEIGHT : 800;
    const double f = fit(width, height, refW, refH);
    width_ = refW * f;
    height_ = refH * f;
    logoScale_ = fit(width_, height_, Page::DEFAULT_WIDTH, Page::DEFAULT_HEIGHT);
}

ScribbetContent::~ScribbetContent() { clean(); }

// Joins the student names, as in "Ann / Ben". Without a work, a roles element or students the
// result is a null string.
QString ScribbetContent::users() const
{
    if (!workXML_)
        return {};
    const doodle::XmlElement* roles = workXML_->child(QStringLiteral("roles"));
    if (!roles)
        return {};
    QStringList names;
    for (const doodle::XmlElement* student : roles->childrenNamed(QStringLiteral("student")))
        names << student->childText(QStringLiteral("name"));
    return names.isEmpty() ? QString() : names.join(QStringLiteral(" / "));
}

void ScribbetContent::init()
{
    loaderName_ = ScribbetLoader::newLoaderName(type_);
    if (workXML_) {
        workLoaded_ = true;
        buildPages();
        return;
    }
    // The work's loader carries the same name as the picture loaders, so pause() and resume()
    // reach it as well.
    auto* loader = new QueueLoader(LoadKind::Xml, workURL_, loaderName_, true);
    workLoader_ = loader;
    connect(loader, &QueueLoader::completed, this, [this, loader] {
        workXML_ = loader->xml();
        workLoaded_ = true;
        // Forgotten once it has finished, because clean() disposes of whatever loader is still
        // held here.
        workLoader_ = nullptr;
        buildPages();
    });
    connect(loader, &QueueLoader::failed, this, [this, loader] {
        // Set on failure too: a later loadPage() then goes on to startPage(), which finds no pages
        // and reports the failure instead of waiting for a work that will not come.
        workLoaded_ = true;
        workLoader_ = nullptr;
        if (ScribbetLoader::queue())
            ScribbetLoader::queue()->disposeLoader(loader, true);
        reportFailure();
    });
    if (!ScribbetLoader::append(loader)) {
        // No queue started: the content fails, after this call as every outcome does.
        workLoader_ = nullptr;
        QTimer::singleShot(0, this, [this] {
            // clean() empties the loader name, so a content cleaned before the timer fires reports
            // nothing. Passing this as the context drops the call if the object is destroyed.
            if (!workLoaded_ && !loaderName_.isEmpty()) {
                workLoaded_ = true;
                reportFailure();
            }
        });
    }
}

void ScribbetContent::buildPages()
{
    if (const doodle::XmlElement* content = workXML_->child(QStringLiteral("content")))
        for (const doodle::XmlElement* p : content->childrenNamed(QStringLiteral("page")))
            pages_.push_back(std::make_unique<Page>(workXML_, p, audioURL_, width_, height_));
    // A work without pages fails here, since index 0 is then out of range.
    startPage(0);
}

void ScribbetContent::loadPage(int index)
{
    requested_ = index;
    if (!workLoaded_)
        return;
    // A page in the middle of loading is left to finish, and only the latest request is kept:
    // asking for 2 and then 4 opens 4 once the current page completes.
    if (current_ && current_->isLoading()) {
        waiting_ = true;
        return;
    }
    startPage(index);
}

void ScribbetContent::startPage(int index)
{
    requested_ = index;
    waiting_ = false;
    // The previous page must not report any more. This also keeps a page that is started again
    // from being connected twice.
    if (current_)
        current_->disconnect(this);
    if (index < 0 || index >= totalPages()) {
        current_ = nullptr;
        return reportFailure();
    }
    current_ = pages_[index].get();
    connect(current_, &Page::complete, this, &ScribbetContent::onPageComplete);
    connect(current_, &Page::error, this, &ScribbetContent::onPageError);
    // The mode has to be set before load(), which uses it to decide whether a layer already has
    // its content.
    current_->setPlayerMode(playerMode_);
    current_->load(loaderName_, audioURL_);
}

void ScribbetContent::onPageComplete()
{
    Page* page = current_;
    page->disconnect(this);
    dispatch(ScribbetContentEvent(ScribbetContentEvent::COMPLETE,
                                  page->childItems().size() > 0 ? static_cast<QGraphicsItem*>(page) : setEmptyContent(),
                                  workXML_));
    // A listener may have changed page or cleaned up during the dispatch. The pointer is therefore
    // only compared, and the waiting page starts only if this one is still current.
    if (waiting_ && current_ == page)
        startPage(requested_);
}

void ScribbetContent::onPageError()
{
    if (current_)
        current_->disconnect(this);
    // An error drops a waiting request; only a completed page goes on to it.
    waiting_ = false;
    isError_ = true;
    dispatch(ScribbetContentEvent(ScribbetContentEvent::FAILED, setEmptyContent()));
}

void ScribbetContent::reportFailure()
{
    if (current_)
        current_->disconnect(this);
    isError_ = true;
    dispatch(ScribbetContentEvent(ScribbetContentEvent::FAILED, setEmptyContent()));
}

// Paused loaders still count as pending in Page::isLoadComplete(), so a page that waits for one
// completes only after resume().
void ScribbetContent::pause() { ScribbetLoader::pauseByName(loaderName_); }
void ScribbetContent::resume() { ScribbetLoader::resumeByName(loaderName_); }

// Built on first use and then reused. The content keeps ownership, and the event carries only a
// pointer. The rectangle is invisible but has the size of the page, so the host can lay it out
// like one.
QGraphicsItem* ScribbetContent::setEmptyContent()
{
    if (!placeholder_) {
        auto* rect = new QGraphicsRectItem(0, 0, width_, height_);
        rect->setPen(Qt::NoPen);
        rect->setBrush(Qt::NoBrush);
        placeholder_.reset(rect);
        orvu::OrvuAssetBase* sheet = ScribbetUIAtlas::assetBase;
        if (isEBlog_ && sheet) {
            if (std::unique_ptr<orvu::OrvuSpriteBitmap> logo = sheet->getAsset(QStringLiteral("OrvuBlog_logo"), logoScale_)) {
                // Centres the logo: 200 wide on a width of 800, it starts at x = 300.
                logo->setPos((width_ - logo->width()) / 2, (height_ - logo->height()) / 2);
                // Ownership passes to the rectangle, which deletes the logo with itself.
                logo.release()->setParentItem(rect);
            }
        }
    }
    return placeholder_.get();
}

bool ScribbetContent::soundToReplay() const { return current_ && current_->soundsToReplay(); }

void ScribbetContent::replaySounds()
{
    if (current_)
        current_->replaySounds();
}

void ScribbetContent::stopPlayback()
{
    if (current_)
        current_->stopPlayback();
}

void ScribbetContent::clean()
{
    if (workLoader_ && ScribbetLoader::queue())
        ScribbetLoader::queue()->disposeLoader(workLoader_, true);
    workLoader_ = nullptr;
    // Cleared before the pages are destroyed, so no pointer to a deleted page is left behind.
    current_ = nullptr;
    for (auto& p : pages_) {
        p->disconnect(this);
        // The host may have put the page under an item of its own, but pages_ owns it. It is
        // lifted out of parent and scene before being destroyed.
        p->setParentItem(nullptr);
        if (p->scene())
            p->scene()->removeItem(p.get());
    }
    pages_.clear();
    if (placeholder_) {
        placeholder_->setParentItem(nullptr);
        if (placeholder_->scene())
            placeholder_->scene()->removeItem(placeholder_.get());
    }
    placeholder_.reset();
    // The empty name also tells the delayed failure set up in init() to stay silent.
    loaderName_.clear();
    workXML_.reset();
    workURL_.clear();
    audioURL_.clear();
    type_.clear();
}

// Draws an item through a temporary scene and then puts it back where it was. Without an item the
// result is a fully transparent image.
QImage ScribbetContent::renderPicture(QGraphicsItem* contents, const QSizeF& size)
{
    QImage image(size.toSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    if (!contents)
        return image;
    QGraphicsScene scene;
    // Noted before the item is moved, because leaving its scene also takes it from its parent.
    QGraphicsItem* parent = contents->parentItem();
    QGraphicsScene* was = contents->scene();
    if (was)
        was->removeItem(contents);
    scene.addItem(contents);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The source starts at the item's own position, so its origin lands in the image's top left
    // corner: an item at (40, 30) is drawn from there, not from (0, 0).
    scene.render(&painter, QRectF(QPointF(0, 0), size), QRectF(contents->pos(), size));
    painter.end();
    // A scene deletes the items it still holds when it is destroyed, so the item must leave before
    // this function returns.
    scene.removeItem(contents);
    // A parent brings the item back into its scene by itself; only an item without one is added to
    // the scene directly.
    if (parent)
        contents->setParentItem(parent);
    else if (was)
        was->addItem(contents);
    return image;
}

}  // namespace orvuDoodlePlay
