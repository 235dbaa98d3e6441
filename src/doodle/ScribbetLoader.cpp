/*
 * Runs the one process-wide load queue that content loads share, and fetches the theme list and
 * the shapes movie through it. A QueueLoader turns fetched bytes into XML, a picture or a movie
 * and signals the outcome; LoadQueue owns the loaders, starts ready ones while slots are free and
 * refills a slot as each settles. The ScribbetLoader functions work on a single Shared record and
 * select loaders by name. A queue must exist, through init() or setQueue(), before anything is
 * appended. Handlers connected before append() run ahead of the queue's own, and the theme
 * counting relies on that order.
 */
#include "doodle/ScribbetLoader.h"

#include "animation/Clip.h"
#include "animation/SwfReader.h"
#include "core/util/LogManager.h"
#include "core/util/Paths.h"
#include "doodle/DoodleLayers.h"
#include "doodle/DoodleServices.h"
#include "players/PlayerLibrary.h"

#include <QFile>
#include <QGraphicsPixmapItem>
#include <QTimer>

const QString orvuDoodlePlay::ScribbetLoaderEvent::THEMES_COMPLETE = QStringLiteral("themesComplete");
const QString orvuDoodlePlay::ScribbetLoaderEvent::LOAD_ERROR = QStringLiteral("loadError");
const QString orvuDoodlePlay::ScribbetLoaderEvent::CONTENTS_COMPLETE = QStringLiteral("contentsComplete");

namespace orvuDoodlePlay {
namespace {

QString& resourcePathSetting()
{
    static QString s;
    return s;
}
QString& contentHostSetting()
{
    static QString s;
    return s;
}

struct Shared {
    std::unique_ptr<LoadQueue> queue;
    bool themesLoaded = false;
    bool themesRequested = false;
    // Unset means the list has not been read; an empty vector means it was read and held no
    // themes.
    std::optional<std::vector<Theme>> themes;
    // The loaders the themes are waiting for; the themes are loaded once all have settled.
    std::vector<QPointer<QueueLoader>> themeLoaders;
    // Counts the list, the shapes file and every theme's own XML that have not yet completed or
    // failed.
    int pendingThemeLoads = 0;
    // Not reset by clean(), so names handed out earlier are not given again.
    quint64 nameCounter = 0;
};

Shared& shared()
{
    static Shared s;
    return s;
}

constexpr qsizetype kShapesFileBytes = 8 * 1024 * 1024;

// A local file read as a fetch, ending after the call returned as every fetch does.
class LocalFetch : public doodle::Fetch {
public:
    LocalFetch(const QString& path, doodle::ContentFetcher::Done done) : guard_(new QObject)
    {
        // The zero timer fires from the event loop, so start() has already stored this object in
        // fetch_ when done runs. The guard is the timer's context: once it is destroyed, by
        // cancel() or with this object, the pending callback is dropped.
        QTimer::singleShot(0, guard_.get(), [path, done = std::move(done)] {
            QFile f(path);
            if (!f.open(QIODevice::ReadOnly))
                return done(std::nullopt, f.errorString());
            // Checked before reading, so an oversized file is never pulled into memory; a file of
            // exactly 8388608 bytes still passes.
            if (f.size() > kShapesFileBytes)
                return done(std::nullopt, QStringLiteral("the file is too large"));
            done(f.readAll(), {});
        });
    }
    void cancel() override { guard_.reset(); }

private:
    std::unique_ptr<QObject> guard_;
};

void themesSettledOne();

}  // namespace

QString Constant::resourcePath() { return resourcePathSetting(); }
void Constant::setResourcePath(const QString& url) { resourcePathSetting() = url; }
QString Constant::contentHost() { return contentHostSetting(); }
void Constant::setContentHost(const QString& url) { contentHostSetting() = url; }
// The path brings its own leading slash, so the host is expected without a trailing one.
QString Constant::GLOBAL_THEME_URL() { return contentHost() + QStringLiteral("/orvuPlay/playback/mytheme_global.xml"); }

// ---- LoaderDisplay

LoaderDisplay::LoaderDisplay(const DisplayOptions& options, QGraphicsItem* parent) : QGraphicsObject(parent), options_(options)
{
    // The display paints nothing itself; only its child content is drawn. Position and rotation
    // sit on the display, so the content turns around the display's origin, while scaling goes on
    // the content in place().
    setFlag(ItemHasNoContents);
    setPos(options_.position);
    setRotation(options_.rotation);
}

void LoaderDisplay::place(QGraphicsItem* item, const QSizeF& own)
{
    content_ = item;
    item->setParentItem(this);
    double sx = options_.scaleX, sy = options_.scaleY;
    QPointF at(0, 0);
    // Fitting divides by the item's own size and needs a target box, so all four lengths must be
    // positive. Otherwise the plain scaleX and scaleY apply, as they do for ScaleMode::None.
    const bool box = options_.width > 0 && options_.height > 0 && own.width() > 0 && own.height() > 0;
    if (box && options_.scaleMode == ScaleMode::Stretch) {
        sx = options_.width / own.width();
        sy = options_.height / own.height();
    } else if (box && options_.scaleMode == ScaleMode::ProportionalInside) {
        // The smaller ratio keeps the whole item inside the box, and the spare room is split
        // evenly. A 200x100 picture in a 100x100 box gets min(0.5, 1) = 0.5, is drawn 100x50 and
        // moves down by 25.
        sx = sy = std::min(options_.width / own.width(), options_.height / own.height());
        at = QPointF((options_.width - own.width() * sx) / 2, (options_.height - own.height() * sy) / 2);
    }
    // Shifts by half the scaled size, so where no centring offset was added the item's middle
    // lands on the display's origin.
    if (options_.centerRegistration)
        at -= QPointF(own.width() * sx / 2, own.height() * sy / 2);
    // Qt applies the left factor first: the item is scaled, then moved, so the offset is in the
    // display's units and is not scaled itself.
    item->setTransform(QTransform::fromScale(sx, sy) * QTransform::fromTranslate(at.x(), at.y()));
}

void LoaderDisplay::showPicture(const QImage& image)
{
    unload();
    auto* pixmap = new QGraphicsPixmapItem(QPixmap::fromImage(image));
    pixmap->setTransformationMode(Qt::SmoothTransformation);
    place(pixmap, image.size());
}

void LoaderDisplay::showClip(anim::Clip* clip, const QSizeF& ownSize)
{
    unload();
    place(clip, ownSize);
}

// Deleting the item also detaches it from this display and its scene. The display stays in place
// and can be filled again.
void LoaderDisplay::unload()
{
    delete content_;
    content_ = nullptr;
}

// ---- QueueLoader

QueueLoader::QueueLoader(LoadKind kind, QString url, QString name, bool autoDispose, const DisplayOptions& display)
    : kind_(kind), url_(std::move(url)), name_(std::move(name)), autoDispose_(autoDispose)
{
    // XML and local animations get no display; display() is null for them and their result is read
    // from xml() or movie().
    if (kind_ == LoadKind::Picture || kind_ == LoadKind::Animation)
        display_ = new LoaderDisplay(display);
}

QueueLoader::~QueueLoader()
{
    fetch_.reset();
    // A display nobody took onto a page is ours to free.
    if (display_ && !displayTaken_ && !display_->parentItem() && !display_->scene())
        delete display_.data();
}

void QueueLoader::start()
{
    status_ = LoadStatus::Loading;
    // The callback holds a bare pointer to this loader, which is why pausing, disposing and
    // destroying all drop fetch_ first.
    auto done = [this](std::optional<QByteArray> bytes, const QString& reason) { settle(std::move(bytes), reason); };
    if (kind_ == LoadKind::LocalAnimation)
        fetch_ = std::make_unique<LocalFetch>(url_, done);
    else
        fetch_ = doodle::Services::fetcher().get(url_, kind_ == LoadKind::Xml ? doodle::kMaxWorkXmlBytes : doodle::kMaxMediaBytes,
                                                 done);
}

void QueueLoader::pause()
{
    // A load under way cannot be held: it is dropped and made again on resume.
    fetch_.reset();
    status_ = LoadStatus::Paused;
}

// Only marks the loader ready again; the queue's next pump() starts it, from the first byte.
void QueueLoader::resume()
{
    if (status_ == LoadStatus::Paused)
        status_ = LoadStatus::Ready;
}

void QueueLoader::dispose(bool unload)
{
    fetch_.reset();
    if (unload && display_)
        display_->unload();
}

void QueueLoader::settle(std::optional<QByteArray> bytes, const QString& reason)
{
    // An outcome counts only while loading, so one that arrives after a pause or after an earlier
    // outcome is ignored.
    if (status_ != LoadStatus::Loading)
        return;
    // Without bytes, the fetch's own reason is reported; with bytes, a failing decoder supplies
    // the reason instead.
    QString why = reason;
    bool ok = false;
    if (bytes) {
        switch (kind_) {
        case LoadKind::Xml: {
            doodle::XmlReadResult r = doodle::readXml(*bytes);
            ok = bool(r);
            xml_ = r.root;
            why = r.reason;
            break;
        }
        case LoadKind::Picture: {
            const std::optional<QImage> image = orvu::decodePicture(*bytes);
            ok = image.has_value();
            if (ok && display_)
                display_->showPicture(*image);
            else if (!ok)
                why = QStringLiteral("not a picture");
            break;
        }
        case LoadKind::Animation:
        case LoadKind::LocalAnimation: {
            anim::ReadResult r = anim::readMovie(*bytes);
            ok = bool(r);
            movie_ = r.movie;
            why = r.reason;
            if (ok && display_)
                display_->showClip(new anim::Clip(movie_), movie_->frameRect.size());
            break;
        }
        }
    }
    // Status and failure are set before the signal because handlers act on them: the queue counts
    // loaders still in Loading to find a free slot.
    status_ = ok ? LoadStatus::Completed : LoadStatus::Failed;
    failure_ = ok ? QString() : why;
    if (ok)
        emit completed();
    else
        emit failed(why);
}

// ---- LoadQueue

LoadQueue::LoadQueue(int maxConnections) : max_(std::max(1, maxConnections)) {}
LoadQueue::~LoadQueue() { empty(); }

void LoadQueue::append(QueueLoader* loader)
{
    loaders_.emplace_back(loader);
    connect(loader, &QueueLoader::completed, this, [this, loader] { onSettled(loader, true); });
    connect(loader, &QueueLoader::failed, this, [this, loader](const QString& why) {
        emit loaderFailed(why);
        onSettled(loader, false);
    });
    pump();
}

int LoadQueue::loadingCount() const
{
    int n = 0;
    for (const auto& l : loaders_)
        n += l->status() == LoadStatus::Loading;
    return n;
}

// Returns a copied list, so callers can dispose of loaders while walking it without upsetting the
// iteration.
std::vector<QueueLoader*> LoadQueue::loaders() const
{
    std::vector<QueueLoader*> out;
    for (const auto& l : loaders_)
        out.push_back(l.get());
    return out;
}

void LoadQueue::pump()
{
    if (paused_ || pumping_)
        return;
    pumping_ = true;
    // Loaders start in the order they were appended, and the count is taken afresh at each step.
    // With a limit of 2 and the states Loading, Paused, Ready, Ready, the third starts and the
    // fourth waits. The pumping_ flag turns away a nested call made during start().
    for (size_t i = 0; i < loaders_.size() && loadingCount() < max_; ++i)
        if (loaders_[i]->status() == LoadStatus::Ready)
            loaders_[i]->start();
    pumping_ = false;
}

void LoadQueue::onSettled(QueueLoader* loader, bool ok)
{
    // A failed loader stays in the list even with autoDispose, and still counts in count(), until
    // it is disposed of or the queue is emptied.
    if (ok && loader->autoDispose()) {
        // The loader goes; what it loaded stays with whoever shows it.
        auto it = std::find_if(loaders_.begin(), loaders_.end(), [loader](const auto& l) { return l.get() == loader; });
        if (it != loaders_.end()) {
            auto* released = it->release();
            loaders_.erase(it);
            // This runs inside the loader's own signal, so its deletion is left to the event loop.
            released->deleteLater();
        }
    }
    pump();
    // Ready, loading and paused loaders all hold this back, while an empty list counts as
    // finished. The signal can come again whenever a later loader settles.
    const bool finished = std::all_of(loaders_.begin(), loaders_.end(), [](const auto& l) {
        return l->status() == LoadStatus::Completed || l->status() == LoadStatus::Failed;
    });
    if (finished)
        emit queueComplete();
}

// Only stops new starts; loads under way run to their end. pauseLoader() instead drops the load of
// one loader.
void LoadQueue::pause() { paused_ = true; }

void LoadQueue::resume()
{
    if (!paused_)
        return;
    paused_ = false;
    pump();
}

void LoadQueue::pauseLoader(QueueLoader* loader)
{
    if (loader->status() == LoadStatus::Ready || loader->status() == LoadStatus::Loading) {
        loader->pause();
        pump();
    }
}

void LoadQueue::resumeLoader(QueueLoader* loader)
{
    if (loader->status() == LoadStatus::Paused) {
        loader->resume();
        pump();
    }
}

// Looks the pointer up without dereferencing it, so a loader that has already left the queue is
// ignored. The loader is taken off the list and disconnected before its load is dropped, so the
// queue hears no outcome from it. Deletion is deferred because this may be called from one of the
// loader's own handlers, as themesSettledOne() does.
void LoadQueue::disposeLoader(QueueLoader* loader, bool unload)
{
    auto it = std::find_if(loaders_.begin(), loaders_.end(), [loader](const auto& l) { return l.get() == loader; });
    if (it == loaders_.end())
        return;
    std::unique_ptr<QueueLoader> owned = std::move(*it);
    loaders_.erase(it);
    owned->disconnect(this);
    owned->dispose(unload);
    owned.release()->deleteLater();
    pump();
}

void LoadQueue::empty()
{
    // The list is moved out first, so the queue is already empty while loaders are torn down. They
    // are deleted when this function returns, not through the event loop, and their displays lose
    // their content even if a page holds them.
    std::vector<std::unique_ptr<QueueLoader>> all = std::move(loaders_);
    loaders_.clear();
    for (auto& l : all) {
        l->disconnect(this);
        l->dispose(true);
    }
}

// ---- ScribbetLoader

LoadQueue* ScribbetLoader::queue() { return shared().queue.get(); }

void ScribbetLoader::setQueue(std::unique_ptr<LoadQueue> queue)
{
    // Replacing a queue destroys the old one together with its loaders; null leaves the process
    // without a queue.
    shared().queue = std::move(queue);
    if (shared().queue)
        QObject::connect(shared().queue.get(), &LoadQueue::loaderFailed, [](const QString& why) {
            LogManager::log(QStringLiteral("onErrorHandler: ") + LogManager::shorten(why));
        });
}

bool ScribbetLoader::themesLoaded() { return shared().themesLoaded; }
const std::vector<Theme>* ScribbetLoader::themes() { return shared().themes ? &*shared().themes : nullptr; }

EventDispatcher& ScribbetLoader::eventDispatcher()
{
    static EventDispatcher dispatcher;
    return dispatcher;
}

void ScribbetLoader::init(int maxConnections)
{
    // An existing queue keeps its connection limit; the argument matters only when a new queue is
    // made.
    if (queue())
        return queue()->resume();
    setQueue(std::make_unique<LoadQueue>(maxConnections));
}

namespace {

void watchThemeLoader(QueueLoader* loader)
{
    shared().themeLoaders.emplace_back(loader);
    ++shared().pendingThemeLoads;
    // Connected after the loader's own handlers, so a theme's path is read before this runs.
    QObject::connect(loader, &QueueLoader::completed, loader, [] { themesSettledOne(); });
    // A failure counts as settled too, so one missing theme file does not hold up the rest.
    QObject::connect(loader, &QueueLoader::failed, loader, [] { themesSettledOne(); });
}

void themesSettledOne()
{
    Shared& s = shared();
    // The list and the shapes start the count at 2. With three themes the list's handler raises it
    // to 5 before the list itself is counted off, leaving 4, so zero cannot come early. If the
    // list failed, themes is unset and no THEMES_COMPLETE follows; the count is back at zero, so
    // loadThemes() can try again.
    if (--s.pendingThemeLoads > 0 || s.themesLoaded || !s.themes || !ScribbetLoader::queue())
        return;
    s.themesLoaded = true;
    // Only the themes' own loaders go: the loads of contents already in the queue stay.
    for (const QPointer<QueueLoader>& l : s.themeLoaders)
        if (l)
            ScribbetLoader::queue()->disposeLoader(l, true);
    s.themeLoaders.clear();
    ScribbetLoader::eventDispatcher().dispatch(ScribbetLoaderEvent(ScribbetLoaderEvent::THEMES_COMPLETE));
}

void onThemeList(QueueLoader* loader)
{
    Shared& s = shared();
    s.themes.emplace();
    for (const doodle::XmlElement* t : loader->xml()->childrenNamed(QStringLiteral("theme"))) {
        Theme theme;
        theme.name = t->childText(QStringLiteral("name"));
        theme.folder = t->childText(QStringLiteral("folder"));
        theme.iconPath = t->childText(QStringLiteral("iconpath"));
        theme.mp3 = t->childText(QStringLiteral("mp3"));
        theme.xmlPath = t->childText(QStringLiteral("xmlpath"));
        theme.isOrvu = t->childText(QStringLiteral("isOrvu")) == QLatin1String("1");
        theme.action = t->childText(QStringLiteral("action")) == QLatin1String("1");
        s.themes->push_back(theme);
        auto* xmlLoader = new QueueLoader(LoadKind::Xml, theme.xmlPath, theme.name, true);
        const QString name = theme.name;
        QObject::connect(xmlLoader, &QueueLoader::completed, xmlLoader, [xmlLoader, name] {
            // Looked up by name when the XML arrives, because a pointer taken in the loop could
            // dangle once push_back moves the vector. Without a theme element cloudPath stays
            // unset.
            Theme* found = ScribbetLoader::getTheme(name);
            const doodle::XmlElement* themeElement = xmlLoader->xml()->child(QStringLiteral("theme"));
            if (found && themeElement)
                found->cloudPath = themeElement->childText(QStringLiteral("path"));
        });
        QObject::connect(xmlLoader, &QueueLoader::failed, xmlLoader,
                         [](const QString& why) { LogManager::log(QStringLiteral("Theme Error: ") + LogManager::shorten(why)); });
        // Counted before it is appended and while the list is still uncounted, which keeps the
        // total above zero until every theme is registered.
        watchThemeLoader(xmlLoader);
        ScribbetLoader::append(xmlLoader);
    }
}

}  // namespace

bool ScribbetLoader::loadThemes()
{
    Shared& s = shared();
    if (!queue())
        return false;
    // True here means the themes are loaded or on their way. When they are already loaded no new
    // event is sent, so a caller checks themesLoaded() rather than only waiting for
    // THEMES_COMPLETE.
    if (s.themesLoaded || s.pendingThemeLoads > 0)
        return true;
    auto* list = new QueueLoader(LoadKind::Xml, Constant::GLOBAL_THEME_URL(), {}, true);
    QObject::connect(list, &QueueLoader::completed, list, [list] { onThemeList(list); });
    QObject::connect(list, &QueueLoader::failed, list, [](const QString& why) {
        eventDispatcher().dispatch(
            ScribbetLoaderEvent(ScribbetLoaderEvent::LOAD_ERROR, QStringLiteral("Global Theme Error:") + why));
    });
    auto* shapes =
        new QueueLoader(LoadKind::LocalAnimation, Paths::applicationFolder() + QStringLiteral("/Graphics/shapes"), {}, true);
    QObject::connect(shapes, &QueueLoader::completed, shapes, [shapes] { Shapes::setShapes(shapes->movie()); });
    // LOAD_ERROR for the shapes does not end the loading: THEMES_COMPLETE can still follow once
    // the remaining loads settle.
    QObject::connect(shapes, &QueueLoader::failed, shapes, [](const QString& why) {
        eventDispatcher().dispatch(ScribbetLoaderEvent(ScribbetLoaderEvent::LOAD_ERROR, QStringLiteral("Shapes Error:") + why));
    });
    watchThemeLoader(list);
    watchThemeLoader(shapes);
    append(list);
    append(shapes);
    return true;
}

// Among themes of the same name the first is returned. The pointer leads into the shared list and
// is no longer valid after clean() or a fresh theme list.
Theme* ScribbetLoader::getTheme(const QString& name)
{
    if (!shared().themes)
        return nullptr;
    for (Theme& t : *shared().themes)
        if (t.name == name)
            return &t;
    return nullptr;
}

bool ScribbetLoader::append(QueueLoader* loader)
{
    if (!queue()) {
        delete loader;
        return false;
    }
    queue()->append(loader);
    return true;
}

int ScribbetLoader::loadersCount() { return queue() ? queue()->count() : -1; }

std::vector<QueueLoader*> ScribbetLoader::getChildrenByName(const QString& name)
{
    std::vector<QueueLoader*> out;
    if (!queue())
        return out;
    for (QueueLoader* l : queue()->loaders())
        if (l->name() == name)
            out.push_back(l);
    return out;
}

void ScribbetLoader::pauseByName(const QString& name)
{
    for (QueueLoader* l : getChildrenByName(name))
        queue()->pauseLoader(l);
}

void ScribbetLoader::resumeByName(const QString& name)
{
    for (QueueLoader* l : getChildrenByName(name))
        queue()->resumeLoader(l);
}

void ScribbetLoader::resumeByType(const QString& type)
{
    if (!queue())
        return;
    // Matches the names newLoaderName() makes: "book-12" belongs to type "book". The hyphen test
    // keeps out a loader named plainly "book", for which section() would return the whole name.
    for (QueueLoader* l : queue()->loaders())
        if (l->name().section(QLatin1Char('-'), 0, 0) == type && l->name().contains(QLatin1Char('-')))
            queue()->resumeLoader(l);
}

void ScribbetLoader::pauseExcept(const QString& name)
{
    if (!queue())
        return;
    for (QueueLoader* l : queue()->loaders()) {
        if (l->name() == name)
            queue()->resumeLoader(l);
        else
            queue()->pauseLoader(l);
    }
}

// Pauses each loader held now, dropping loads under way; they wait for a resume by name or type.
// resume() on the queue does not wake them, and loaders appended later start as usual.
void ScribbetLoader::pauseLoaders()
{
    if (!queue())
        return;
    for (QueueLoader* l : queue()->loaders())
        queue()->pauseLoader(l);
}

void ScribbetLoader::pause()
{
    if (queue())
        queue()->pause();
}

void ScribbetLoader::resume()
{
    if (queue())
        queue()->resume();
}

void ScribbetLoader::cleanByName(const QString& name)
{
    for (QueueLoader* l : getChildrenByName(name))
        queue()->disposeLoader(l, true);
}

// Also forgets the themes and their count, so a later init() and loadThemes() start from the
// beginning. Pointers from themes() and getTheme() end here.
void ScribbetLoader::clean()
{
    Shared& s = shared();
    if (s.queue)
        s.queue->empty();
    s.queue.reset();
    s.themes.reset();
    s.themesLoaded = false;
    s.themeLoaders.clear();
    s.pendingThemeLoads = 0;
}

QString ScribbetLoader::newLoaderName(const QString& type)
{
    // One counter serves all types: "book-0" may be followed by "blog-1".
    return type + QLatin1Char('-') + QString::number(shared().nameCounter++);
}

}  // namespace orvuDoodlePlay
