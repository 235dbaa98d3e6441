/*
 * Loads the files a theme entry's template asks for, counts them down, and then starts the page's
 * sound, videos or animation. load() queues the files, and their callbacks end in fileLoaded() or
 * fail(); pending_ holds the number still out. Loading ends once, in complete() or in fail(), and
 * ended_ makes later results fall away. After that the end of the sound drives the page on through
 * continuePlayPage(), while touches start armed parts of the animation. cleanUp() closes the page
 * for good, on removal from the scene or on destruction.
 */
#include "players/PageTemplate.h"

#include "animation/Clip.h"
#include "animation/SwfLimits.h"
#include "animation/SwfReader.h"
#include "players/PlayerLibrary.h"
#include "players/ThemeBook.h"
#include "platform/SoundPlayer.h"

#include <QBuffer>
#include <QCursor>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QImageReader>
#include <QTimer>

const QString orvu::book::PageTemplate::BG = QStringLiteral("bg");
const QString orvu::book::PageTemplate::NARRATION_FIRST_PLAY_TYPE = QStringLiteral("1");

namespace orvu::book {
namespace {

constexpr qsizetype kMaxBackgroundBytes = 32 * 1024 * 1024;

// Reads "12, 34" as (12, 34). A part that is absent or not a number becomes 0.
QPointF pair(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char(','));
    return QPointF(parts.value(0).trimmed().toDouble(), parts.value(1).trimmed().toDouble());
}

}  // namespace

PageTemplate::PageTemplate(ThemeContent* content, QString graphicsPath, QString soundPath, QString videoPath,
                           QString recordingPath, double maxWidth, double maxHeight, bool isEditor,
                           const PlayerServices& services, anim::FrameClock* frames, QGraphicsItem* parent)
    : QGraphicsObject(parent), content_(content), graphicsPath_(std::move(graphicsPath)), soundPath_(std::move(soundPath)),
      videoPath_(std::move(videoPath)), recordingPath_(std::move(recordingPath)), maxWidth_(maxWidth), maxHeight_(maxHeight),
      editor_(isEditor), services_(services), frames_(frames)
{
    setFlag(ItemHasNoContents);
}

PageTemplate::~PageTemplate() { cleanUp(); }

QVariant PageTemplate::itemChange(GraphicsItemChange change, const QVariant& value)
{
    // This change is announced before it happens, so scene() is still the old scene and the value
    // is the new one. A null value means removal; a move straight into another scene keeps the
    // page.
    if (change == ItemSceneChange && scene() && !value.value<QGraphicsScene*>())
        cleanUp();
    return QGraphicsObject::itemChange(change, value);
}

void PageTemplate::load()
{
    switch (content_ ? content_->Template : 0) {
    case 1:
        appendBg(false);
        appendSound();
        break;
    case 2:
        appendBg(false);
        appendSound();
        appendVideos();
        break;
    case 3:
    case 4:
        appendBg(true);
        appendSound();
        break;
    default:
        break;
    }
    // A template number outside the switch queues nothing, so no callback would ever finish the
    // page. Completion waits for the event loop, which lets the caller attach its listeners after
    // load(). The flags are checked again because the page may be cleaned up in between.
    if (pending_ == 0)
        QTimer::singleShot(0, this, [this] {
            if (!ended_ && !cleaned_ && pending_ == 0)
                complete();
        });
}

void PageTemplate::appendBg(bool keep)
{
    const Page* page = content_->ContentPage;
    const QString file = page ? page->Background : QString();
    const std::optional<QString> url = joinUrl(graphicsPath_, file);
    // Counted before the address is checked, so a bad address still holds back completion until
    // its failure is reported from the event loop.
    ++pending_;
    const QString description = BG + QStringLiteral(" ") + graphicsPath_ + file;
    if (!url) {
        QTimer::singleShot(0, this, [this, description] { fail(description, QStringLiteral("not an http or https address")); });
        return;
    }
    // The address alone decides how the bytes are read: ".swf" anywhere in it, in either case,
    // means an animation, and anything else must decode as a picture.
    const bool animation = url->toLower().contains(QLatin1String(".swf"));
    bgFetch_ = services_.fetcher->get(
        *url, kMaxBackgroundBytes, [this, animation, keep, description](std::optional<QByteArray> body, const QString& why) {
            bgFetch_.reset();
            if (!body) {
                qCDebug(lcPlayers) << "Bg Load Error occured with" << description << ":" << why;
                fail(description, why);
                return;
            }
            if (animation) {
                anim::ReadResult r = anim::readMovie(*body);
                if (!r.movie) {
                    qCDebug(lcPlayers) << "Bg Load Error occured with" << description << ":" << r.reason;
                    fail(description, r.reason);
                    return;
                }
                auto* clip = new anim::Clip(r.movie, frames_.data(), this);
                const QRectF frame = r.movie->frameRect;
                // Each axis is scaled by itself: a 640 x 300 frame on a 1280 x 800 page is
                // stretched 2 times across and about 2.67 times down. A frame without an area is
                // left unscaled, which also avoids a division by zero.
                if (frame.width() > 0 && frame.height() > 0)
                    clip->setTransform(QTransform::fromScale(maxWidth_ / frame.width(), maxHeight_ / frame.height()));
                clip->setZValue(-1);
                background_ = clip;
                // Templates 1 and 2 keep only what the animation shows; 3 and 4 reach into it.
                if (keep)
                    clip_ = clip;
                // Arming comes before fileLoaded(), so the touchable parts are ready when
                // LOAD_COMPLETE goes out.
                if (content_->Template == 4)
                    armClickables();
            } else {
                const std::optional<QImage> image = decodePicture(*body);
                if (!image) {
                    qCDebug(lcPlayers) << "Bg Load Error occured with" << description << ": not a picture";
                    fail(description, QStringLiteral("not a picture"));
                    return;
                }
                auto* item =
                    new QGraphicsPixmapItem(QPixmap::fromImage(image->scaled(int(maxWidth_), int(maxHeight_),
                                                                             Qt::IgnoreAspectRatio, Qt::SmoothTransformation)),
                                            this);
                item->setZValue(-1);
                background_ = item;
            }
            fileLoaded();
        });
}

// Outside the editor the child's recording takes the place of the narration; in the editor the
// narration is used even if a recording exists. With neither, sound_ stays null and pending_ is
// not raised, so the page does not wait for a sound.
void PageTemplate::appendSound()
{
    const Page* page = content_->ContentPage;
    const QString audio = page && page->Audio ? *page->Audio : QString();
    QString url;
    QString description;
    if (content_->hasRecording() && !editor_) {
        url = recordingPath_ + content_->RecordingFilename;
    } else if (!audio.isEmpty()) {
        url = soundPath_ + audio;
    } else {
        return;
    }
    description = QStringLiteral("sound ") + url;
    ++pending_;
    sound_ = services_.sounds->create();
    connect(sound_.get(), &PlayerSound::loaded, this, [this] {
        soundLoaded_ = true;
        // Connected only once the sound has loaded. At the end of the sound the page moves on
        // first, so listeners of SOUND_PLAY_COMPLETE find the videos or the animation already
        // started.
        connect(sound_.get(), &PlayerSound::ended, this, [this] {
            continuePlayPage();
            events_.dispatch(PageTemplateEvent(PageTemplateEvent::SOUND_PLAY_COMPLETE));
        });
        fileLoaded();
    });
    connect(sound_.get(), &PlayerSound::failed, this, [this, description](const QString& why) {
        // Missing output counts as a loaded file only while the page is loading and the sound has
        // not yet loaded. Another reason in that time fails the whole page; after loading has
        // ended, fail() ignores it.
        qCDebug(lcPlayers) << "onSoundLoadFailed" << why;
        // The file is there, the device cannot play it: the page is shown without its sound.
        if (why == SoundPlayer::NO_OUTPUT && !ended_ && !soundLoaded_) {
            silent_ = true;
            fileLoaded();
            return;
        }
        fail(description, why);
    });
    if (!isWebAddress(url)) {
        QTimer::singleShot(0, this, [this, description] { fail(description, QStringLiteral("not an http or https address")); });
        return;
    }
    sound_->load(QUrl(url));
}

// Each video counts as a file of its own. With s at 0.5, a loc of "100,40" and a size of "200,120"
// give a box at (50, 20) measuring 100 x 60.
void PageTemplate::appendVideos()
{
    const Page* page = content_->ContentPage;
    if (!page || !page->PageXML)
        return;
    const double s = Manager::getScale(maxHeight_, maxWidth_, 800, 1280);
    for (const XmlElement* v : page->PageXML->childrenNamed(QStringLiteral("video"))) {
        const QString file = v->textAt(QStringLiteral("resource"));
        const QString description = QStringLiteral("video ") + videoPath_ + file;
        const QPointF loc = pair(v->textAt(QStringLiteral("loc")));
        const QPointF size = pair(v->textAt(QStringLiteral("size")));
        const QRectF box(loc.x() * s, loc.y() * s, size.x() * s, size.y() * s);
        const bool stretch = v->textAt(QStringLiteral("scaleMode")) == QLatin1String("1");
        ++pending_;
        videos_.push_back(services_.videos->create(this, box, stretch));
        PlayerVideo* video = videos_.back().get();
        connect(video, &PlayerVideo::loaded, this, [this] { fileLoaded(); });
        connect(video, &PlayerVideo::failed, this, [this, description](const QString& why) { fail(description, why); });
        const std::optional<QString> url = joinUrl(videoPath_, file);
        if (!url) {
            // Reported from the event loop, so the loop has set up the remaining videos before the
            // page fails.
            QTimer::singleShot(0, this,
                               [this, description] { fail(description, QStringLiteral("not an http or https address")); });
            continue;
        }
        video->load(QUrl(*url));
    }
}

// Template 2 with a narration and two videos starts at four: background, sound and both videos.
// The fourth call brings pending_ to 0 and completes the page. After a failure or a clean-up the
// count no longer matters.
void PageTemplate::fileLoaded()
{
    if (ended_ || cleaned_)
        return;
    if (--pending_ == 0)
        complete();
}

// The first failure wins and is the only one reported. ended_ is set before the dispatch, so a
// result that arrives while listeners run is already ignored, and so are sounds and videos that
// finish loading later.
void PageTemplate::fail(const QString& description, const QString& error)
{
    if (ended_ || cleaned_)
        return;
    ended_ = true;
    // The queue stops: nothing else of the page loads on.
    bgFetch_.reset();
    events_.dispatch(PageTemplateEvent(PageTemplateEvent::LOAD_FAILED, description + QStringLiteral(": ") + error));
}

// Starts what the template plays by itself and only then reports LOAD_COMPLETE. Templates 1 and 4
// start nothing here; their sound waits for playSound().
void PageTemplate::complete()
{
    ended_ = true;
    const Page* page = content_->ContentPage;
    if (content_->Template == 2) {
        const XmlElement* xml = page && page->PageXML ? &*page->PageXML : nullptr;
        // The page's own playType comes first. A video's playType counts only when the page has
        // exactly one video; otherwise playType_ keeps "0" and videos and sound start together.
        if (xml && xml->has(QStringLiteral("playType")))
            playType_ = xml->textAt(QStringLiteral("playType"));
        else if (xml && xml->childrenNamed(QStringLiteral("video")).size() == 1 && xml->has(QStringLiteral("video/playType")))
            playType_ = xml->textAt(QStringLiteral("video/playType"));
        // Narration first: only the sound starts, and its end brings the videos through
        // continuePlayPage(). A silent page would never get that signal, so its videos start at
        // once.
        if (playType_ == NARRATION_FIRST_PLAY_TYPE) {
            if (!editor_ && silent_)
                startVideos();
            else if (!editor_ && sound_)
                sound_->play(0);
        } else {
            startVideos();
            if (!editor_ && sound_ && !silent_)
                sound_->play(0);
        }
    } else if (content_->Template == 3) {
        playAnimation();
        if (!editor_ && sound_ && !silent_)
            sound_->play(0);
    }
    events_.dispatch(PageTemplateEvent(PageTemplateEvent::LOAD_COMPLETE));
}

void PageTemplate::startVideos()
{
    for (const auto& v : videos_)
        v->play();
}

// clip_ is set only for an animation loaded with keep, so a picture background makes this a no-op,
// as does an animation without that child.
void PageTemplate::playAnimation()
{
    if (!clip_)
        return;
    if (anim::Clip* ani = clip_->childClip(QStringLiteral("mcAni")))
        ani->gotoAndPlay(QStringLiteral("Start"));
}

void PageTemplate::armClickables()
{
    const Page* page = content_->ContentPage;
    if (!clip_ || !page || !page->PageXML)
        return;
    for (const XmlElement* click : page->PageXML->allAt(QStringLiteral("clickables/click"))) {
        // The dotted name is walked down from the background: "a.b" finds child a, then b inside
        // it. At most three names are followed, so "a.b.c.d" arms c. A missing child, or a step
        // through something that is not a clip, leaves the entry out.
        const QStringList names = click->textAt(QStringLiteral("object")).split(QLatin1Char('.'));
        anim::Node* node = clip_;
        for (int i = 0; i < names.size() && i < 3 && node; ++i) {
            auto* parent = qobject_cast<anim::Clip*>(node);
            node = parent ? parent->child(names[i]) : nullptr;
        }
        if (!node || node == clip_)
            continue;
        node->setCursor(Qt::PointingHandCursor);
        armed_.push_back({node, click->textAt(QStringLiteral("playFrame"))});
    }
}

// The animation may delete an armed object while it plays; its QPointer then turns null and the
// entry is not counted.
int PageTemplate::armedObjects() const
{
    int n = 0;
    for (const Armed& a : armed_)
        n += a.object ? 1 : 0;
    return n;
}

// Each armed object reacts once, and one touch triggers at most one. The scene lists the topmost
// items first, and a hit on a descendant counts for the armed object above it in the tree.
void PageTemplate::touch(const QPointF& scenePos)
{
    if (!scene())
        return;
    for (QGraphicsItem* hit : scene()->items(scenePos)) {
        for (auto it = armed_.begin(); it != armed_.end(); ++it) {
            QGraphicsObject* object = it->object;
            if (!object || (hit != object && !object->isAncestorOf(hit)))
                continue;
            // Copied before the erase, which destroys the entry and invalidates the iterator.
            const QString frame = it->playFrame;
            armed_.erase(it);
            object->unsetCursor();
            // Without accepted buttons, later presses pass through the object and its direct
            // children to what lies beneath.
            object->setAcceptedMouseButtons(Qt::NoButton);
            for (QGraphicsItem* c : object->childItems())
                c->setAcceptedMouseButtons(Qt::NoButton);
            if (auto* clip = qobject_cast<anim::Clip*>(object))
                clip->gotoAndPlay(frame);
            return;
        }
    }
}

void PageTemplate::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    touch(event->scenePos());
    event->accept();
}

void PageTemplate::playSound()
{
    if (silent_) {
        // Nothing to wait for: the page has played as far as sound goes.
        events_.dispatch(PageTemplateEvent(PageTemplateEvent::SOUND_PLAY_COMPLETE));
        return;
    }
    // A call before the sound has loaded does nothing and is not remembered.
    if (sound_ && soundLoaded_)
        sound_->play(0);
}

void PageTemplate::stopSound()
{
    if (sound_)
        sound_->stop();
    PlayerSound::stopAllPlayerSounds();
}

// Template 3 started its animation in complete(), so the end of the sound sends it back to its
// "Start" frame. Templates 1 and 4 have nothing to continue.
void PageTemplate::continuePlayPage()
{
    if (!content_)
        return;
    if (content_->Template == 2 && playType_ == NARRATION_FIRST_PLAY_TYPE)
        startVideos();
    else if (content_->Template == 3)
        playAnimation();
}

void PageTemplate::cleanUp()
{
    if (cleaned_)
        return;
    // Set first, so callbacks that arrive during the teardown, and a second call from the
    // destructor, return at once.
    cleaned_ = true;
    bgFetch_.reset();
    if (sound_) {
        // Disconnected before stopping, so no signal raised by the stop can reach the page; the
        // videos follow the same order.
        sound_->disconnect(this);
        sound_->stop();
        sound_.reset();
    }
    for (auto& v : videos_) {
        v->disconnect(this);
        v->stop();
    }
    videos_.clear();
    armed_.clear();
    // These point at child items deleted below, so they are cleared first.
    clip_ = nullptr;
    background_ = nullptr;
    const QList<QGraphicsItem*> children = childItems();
    for (QGraphicsItem* c : children)
        delete c;
    // The entry is not owned here, only forgotten; continuePlayPage() checks for the null.
    content_ = nullptr;
}

}  // namespace orvu::book
