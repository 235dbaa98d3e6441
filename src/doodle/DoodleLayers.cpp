/*
 * Turns the XML elements of a doodle page into layer objects that hold names, placement and, on
 * demand, a picture, animation, video player, text, shape or sound. The constructors just parse
 * and scale; what can be seen or heard comes later, from load(), init(), player() or playSound().
 * A load that was started reports through loadComplete or loadFailed after the call has returned.
 * Whoever displays an item gives it a parent or a scene and thereby takes it over, so clean()
 * deletes an item only while it has neither. Shape layers copy their symbols from one shared root
 * clip, which has to be set before their init() runs.
 */
#include "doodle/DoodleLayers.h"

#include "animation/AS2SwfLoader.h"
#include "animation/Clip.h"
#include "core/net/ServerHosts.h"
#include "core/util/LogManager.h"
#include "doodle/DoodleServices.h"
#include "platform/SoundPlayer.h"
#include "players/PlayerLibrary.h"
#include "players/VideoPlayer.h"

#include <QFont>
#include <QGraphicsPathItem>
#include <QGraphicsTextItem>
#include <QPen>
#include <QTextDocument>
#include <QTimer>

const QString orvuDoodlePlay::Layer::BACKGROUND = QStringLiteral("background");
const QString orvuDoodlePlay::Layer::GRAPHIC = QStringLiteral("graphic");
const QString orvuDoodlePlay::Layer::VIDEO = QStringLiteral("video");
const QString orvuDoodlePlay::Layer::TEXT = QStringLiteral("text");
const QString orvuDoodlePlay::Layer::SHAPE = QStringLiteral("shape");
const QString orvuDoodlePlay::Layer::SOUND_REC = QStringLiteral("soundRec");
const QString orvuDoodlePlay::Layer::BG_SOUND = QStringLiteral("bgSound");
const QString orvuDoodlePlay::Layer::MUSIC_SOUND = QStringLiteral("musicSound");
const QString orvuDoodlePlay::Layer::REC_WITH_MUSIC = QStringLiteral("recWithMusic");
const QString orvuDoodlePlay::Layer::NO = QStringLiteral("no");
const QString orvuDoodlePlay::Layer::ANIMATED = QStringLiteral("animated");
const QString orvuDoodlePlay::Layer::STATIC = QStringLiteral("static");
const QString orvuDoodlePlay::Layer::FREEFORM = QStringLiteral("freeform");
const QString orvuDoodlePlay::Layer::STRAIGHT = QStringLiteral("straight");
const QString orvuDoodlePlay::Layer::HTTP = QStringLiteral("http://");
const QString orvuDoodlePlay::Layer::HTTPS = QStringLiteral("https://");
const QString orvuDoodlePlay::Layer::MP3 = QStringLiteral(".mp3");
const QString orvuDoodlePlay::Layer::FLV = QStringLiteral(".flv");
const QString orvuDoodlePlay::Layer::SWF = QStringLiteral(".swf");

namespace orvuDoodlePlay {
namespace {

// The root is a function-local static, so it is built on first use and does not depend on the
// order in which other files' statics are initialised.
std::unique_ptr<anim::Clip>& shapesRoot()
{
    static std::unique_ptr<anim::Clip> root;
    return root;
}

bool flag(const doodle::XmlElement& e, const QString& name) { return orvu::Manager::toBoolean(e.childText(name)); }

// Zero multipliers wipe out the source colour and the offsets put the wanted one in its place, so
// a part with several shades comes out in one flat colour. For 0xFF8000 the offsets are 255, 128
// and 0. Opacity is a multiplier instead, which keeps the soft edges of the part.
anim::ColorTransform flatColour(int rgb, double alpha)
{
    anim::ColorTransform cx;
    cx.mr = cx.mg = cx.mb = 0;
    cx.ar = (rgb >> 16) & 0xFF;
    cx.ag = (rgb >> 8) & 0xFF;
    cx.ab = rgb & 0xFF;
    cx.ma = alpha;
    return cx;
}

// A part that cannot be read counts as 0 and keeps its place in the list, while an empty part is
// dropped: "3,,5" gives two numbers, not three.
QList<double> numberList(const QString& text)
{
    QList<double> out;
    for (const QString& part : text.split(QLatin1Char(','), Qt::SkipEmptyParts))
        out << doodle::readNumber(part).value_or(0);
    return out;
}

}  // namespace

// ---- Shapes

anim::Clip* Shapes::shapes() { return shapesRoot().get(); }

// Replacing the root deletes the old clip, so a pointer obtained earlier from shapes() must not be
// kept across this call. A null movie leaves no root, and loadShape() then returns nothing.
void Shapes::setShapes(std::shared_ptr<const anim::Movie> movie)
{
    shapesRoot() = movie ? std::make_unique<anim::Clip>(std::move(movie)) : nullptr;
}

std::unique_ptr<anim::Clip> Shapes::loadShape(const QString& symbol, double fillColor, double fillAlpha, double lineColor)
{
    anim::Clip* root = shapes();
    anim::Clip* source = root ? root->childClip(symbol) : nullptr;
    if (!source)
        return nullptr;
    // The colours below are set on this copy, which belongs to the caller, so the symbol under the
    // root keeps its own look for the next layer.
    std::unique_ptr<anim::Clip> copy(source->duplicate());
    // Here -1 means "not given", and the fill is recoloured only when colour and opacity are both
    // given. The parts are found by name: a symbol "star" has its fill in "star_fill" and its
    // outline in "star_line". A symbol that lacks one of them is still returned, with that part
    // left out.
    if (fillColor != -1 && fillAlpha != -1)
        if (anim::Node* fill = copy->child(symbol + QStringLiteral("_fill")))
            fill->setColorTransform(flatColour(int(fillColor), fillAlpha));
    // The outline has no opacity of its own in the parameters, so it is drawn with the full
    // multiplier of 1.
    if (lineColor != -1)
        if (anim::Node* line = copy->child(symbol + QStringLiteral("_line")))
            line->setColorTransform(flatColour(int(lineColor), 1.0));
    return copy;
}

// ---- Layer

Layer::~Layer() { clean(); }

bool Layer::isFullAddress(const QString& name) { return name.contains(HTTP) || name.contains(HTTPS); }

// The extension may stand anywhere in the name and in either case, so "a.PNG?v=2" counts as a
// picture too.
bool Layer::isPictureName(const QString& name)
{
    for (const char* ext : {".png", ".jpg", ".jpeg", ".gif"})
        if (name.contains(QLatin1String(ext), Qt::CaseInsensitive))
            return true;
    return false;
}

// The page offset is taken off before scaling, because it is given in the units of the XML: with
// an offset of 10 and a scale of 0.5, an x of 110 becomes 50. Rotation is an angle and is not
// scaled. The depth stays unset without its element, so a missing depth can be told from a depth
// of 0.
void Layer::readPlacement(const doodle::XmlElement& e, double s)
{
    if (e.child(QStringLiteral("depth")))
        depth = e.childNumber(QStringLiteral("depth"));
    positionX = (e.childNumber(QStringLiteral("x")) - Constant::x_OffSet) * s;
    positionY = (e.childNumber(QStringLiteral("y")) - Constant::y_OffSet) * s;
    width = e.childNumber(QStringLiteral("width")) * s;
    height = e.childNumber(QStringLiteral("height")) * s;
    rotation = e.childNumber(QStringLiteral("rotation"));
}

// The theme is borrowed from ScribbetLoader: clean() drops the pointer without deleting it. It can
// be null, so its users check it, and it has to be read before any file name is completed with its
// cloudPath.
void Layer::readTheme(const doodle::XmlElement& e)
{
    themeName = e.childText(QStringLiteral("theme"));
    themeContent = ScribbetLoader::getTheme(themeName);
}

QString Layer::checkGraphicFileName(const QString& nameIn) const
{
    QString n = nameIn;
    if (isOrvu && !isFullAddress(n) && themeContent && themeContent->cloudPath)
        n = *themeContent->cloudPath + n;
    if (!n.contains(SWF) && !n.contains(FLV) && !isPictureName(n))
        n += SWF;
    return n;
}

// Chooses the loader by the file name passed in, not by the fileName member. An SWF goes to the
// AS2 loader when it is an animated layer in player mode, or on mobile; other SWFs and pictures go
// through the shared queue. A name of any other kind returns without a signal, so a caller must
// not wait for one.
void Layer::load(const QString& file, const QString& loaderName, bool playerMode)
{
    if (file.contains(SWF, Qt::CaseInsensitive)) {
        if ((playerMode && type == ANIMATED) || orvu::Manager::isMobile()) {
            as2SwfLoader = new AS2SwfLoader(file, width, height, positionX, positionY, scaleX, !isBg, this);
            // The flag is set before the signal goes out, so a slot that asks isAS2SwfLoading()
            // already gets false. Both listeners and the refusal below share this one ending.
            auto settle = [this](bool ok) {
                as2SwfLoadComplete = true;
                ok ? emit loadComplete() : emit loadFailed();
            };
            as2SwfLoader->listen<AS2SwfLoaderEvent>(AS2SwfLoaderEvent::LOAD_COMPLETE, this,
                                                    [settle](const auto&) { settle(true); });
            as2SwfLoader->listen<AS2SwfLoaderEvent>(AS2SwfLoaderEvent::LOAD_ERROR, this,
                                                    [settle](const auto&) { settle(false); });
            if (ServerHosts::mayFetchByItself(file)) {
                as2SwfLoader->load();
            } else {
                // Not one of the server's hosts: the load fails, after this call as any load.
                QTimer::singleShot(0, this, [this, settle] {
                    // clean() may have run between load() and this timer and taken the loader
                    // away, or the load may already have settled; in either case no second result
                    // is sent.
                    if (as2SwfLoader && !as2SwfLoadComplete)
                        settle(false);
                });
            }
            return;
        }
    } else if (!isPictureName(file)) {
        return;
    }
    DisplayOptions o;
    o.position = QPointF(positionX, positionY);
    o.rotation = rotation;
    o.scaleMode = scaleMode;
    o.scaleX = scaleX;
    o.scaleY = scaleY;
    o.centerRegistration = centerRegistration;
    // A size that is zero or negative is handed over as 0, so the loader never sees a negative
    // one.
    o.width = width > 0 ? width : 0;
    o.height = height > 0 ? height : 0;
    auto* l = new QueueLoader(file.contains(SWF, Qt::CaseInsensitive) ? LoadKind::Animation : LoadKind::Picture, file, loaderName,
                              true, o);
    loader = l;
    // The layer holds the display from here on, so getContent() can return it before the file has
    // arrived.
    display_ = l->takeDisplay();
    connect(l, &QueueLoader::completed, this, [this] { emit loadComplete(); });
    connect(l, &QueueLoader::failed, this, [this](const QString& why) {
        LogManager::log(QStringLiteral("onLoadError: ") + LogManager::shorten(why));
        emit loadFailed();
    });
    if (!ScribbetLoader::append(l)) {
        // A refused loader never completes, so the failure is reported here, on a later turn of
        // the event loop. A caller that connects just after load() still hears of it.
        QTimer::singleShot(0, this, [this] { emit loadFailed(); });
    }
}

// This speaks of the AS2 loader alone: while a file is loading through the queue the answer is
// false.
bool Layer::isAS2SwfLoading() const { return as2SwfLoader && !as2SwfLoadComplete; }

// In player mode an animated layer is answered from its AS2 loader or not at all. If it was loaded
// with playerMode false through the queue, asking with true gives null rather than the queue's
// display.
QGraphicsItem* Layer::getContent(bool playerMode) const
{
    if (playerMode && type == ANIMATED)
        return as2SwfLoader ? as2SwfLoader->content() : nullptr;
    if (as2SwfLoader)
        return as2SwfLoader->content();
    return display_.data();
}

// Starts from the beginning, also for a sound still running. Clearing stopped_ lets a loop go on
// again after an earlier stopPlayback(), and plays_ counts each start, the repeats of a loop
// included.
void Layer::startSound()
{
    stopped_ = false;
    ++plays_;
    sound_->stop();
    sound_->play();
}

// The first call creates the player and starts the load; the sound begins when the loaded signal
// comes. Later calls restart a loaded sound, or just note the wish while it is still loading. The
// volume of the first call is the one volume() goes on returning.
void Layer::playSound(double volume)
{
    if (!volume_)
        volume_ = volume;
    if (!sound_) {
        // Sounds come from the works' addresses: only the server's own hosts are played.
        if (!ServerHosts::mayFetchByItself(name)) {
            LogManager::log(QStringLiteral("playSound: not an address of the server's hosts"));
            return;
        }
        sound_ = doodle::Services::newSound();
        connect(sound_.get(), &SoundPlayer::loaded, this, [this] {
            soundLoaded_ = true;
            // stopPlayback() may have withdrawn the wish during the load. The sound then stays
            // silent but loaded, ready for the next playSound().
            if (playWhenLoaded_)
                startSound();
        });
        connect(sound_.get(), &SoundPlayer::failed, this,
                [](const QString& why) { LogManager::log(QStringLiteral("playSound: ") + LogManager::shorten(why)); });
        connect(sound_.get(), &SoundPlayer::ended, this, [this] {
            // An end that is reported after stopPlayback() must not start the loop again, which is
            // what stopped_ is for.
            if (isLoop && !stopped_)
                startSound();
        });
        // This is set before load(), so a player that reports at once still finds the wish and
        // starts.
        playWhenLoaded_ = true;
        sound_->load(QUrl(name));
        return;
    }
    if (soundLoaded_)
        startSound();
    else
        playWhenLoaded_ = true;
}

// Clears the wish to play as well as stopping, since otherwise a load still under way would start
// the sound afterwards. The loaded sound is kept, so a later playSound() needs no new load.
void Layer::stopPlayback()
{
    if (as2SwfLoader)
        as2SwfLoader->stop();
    stopped_ = true;
    playWhenLoaded_ = false;
    if (sound_)
        sound_->stop();
}

// Gives back everything the layer holds and sets the pointers to null, so the destructors can call
// it again after an explicit clean(). Each derived class frees its own item first and then calls
// this one.
void Layer::clean()
{
    if (loader && ScribbetLoader::queue())
        ScribbetLoader::queue()->disposeLoader(loader, true);
    loader = nullptr;
    // A display with a parent or a scene belongs to that parent or scene, and deleting it here as
    // well would free it twice.
    if (display_ && !display_->parentItem() && !display_->scene())
        delete display_.data();
    display_ = nullptr;
    if (as2SwfLoader) {
        as2SwfLoader->cleanUp();
        // Deletion is deferred because a slot of loadComplete or loadFailed may call clean() while
        // the loader is still inside its own event.
        as2SwfLoader->deleteLater();
        as2SwfLoader = nullptr;
    }
    if (sound_) {
        // Disconnecting before stop() keeps a signal sent during the stop from reaching a layer
        // that is being taken down.
        sound_->disconnect(this);
        sound_->stop();
        sound_.reset();
    }
    name.clear();
    fileName.clear();
    type.clear();
    themeContent = nullptr;
    themeName.clear();
}

// ---- kinds

GraphicLayer::GraphicLayer(const doodle::XmlElement& e, double s)
{
    type = e.childText(QStringLiteral("type"));
    // Any other value, a missing type included, becomes "static", so the rest of the code has just
    // two cases to tell apart.
    if (type != ANIMATED)
        type = STATIC;
    isOrvu = flag(e, QStringLiteral("isOrvu"));
    fullBg = flag(e, QStringLiteral("fullBg"));
    readTheme(e);
    name = e.childText(QStringLiteral("name"));
    readPlacement(e, s);
    const doodle::XmlElement* scaleElement = e.child(QStringLiteral("isScale"));
    // Scaling is on unless the element is there and says otherwise.
    isScale = !scaleElement || orvu::Manager::toBoolean(scaleElement->text);
    // This has to come last: the check reads isOrvu and the theme, both set above.
    fileName = checkGraphicFileName(e.childText(QStringLiteral("fileName")));
}

VideoLayer::VideoLayer(const doodle::XmlElement& e, double s)
{
    fullBg = flag(e, QStringLiteral("fullBg"));
    readTheme(e);
    name = e.childText(QStringLiteral("name"));
    readPlacement(e, s);
    fileName = e.childText(QStringLiteral("fileName"));
    // Unlike checkGraphicFileName(), this puts the cloud path in front whether or not the layer is
    // isOrvu, and adds no extension.
    if (!isFullAddress(fileName) && themeContent && themeContent->cloudPath)
        fileName = *themeContent->cloudPath + fileName;
    graphicFileName = e.childText(QStringLiteral("graphicFileName"));
    // The fallback is taken from the completed fileName, so it has the same cloud path:
    // ".../clip.flv" gives ".../clip.swf". A name without ".flv" is used unchanged.
    if (graphicFileName.isEmpty()) {
        graphicFileName = fileName;
        const int at = graphicFileName.indexOf(FLV);
        if (at >= 0)
            graphicFileName.replace(at, FLV.size(), SWF);
    }
}

VideoLayer::~VideoLayer() { VideoLayer::clean(); }

// Looks without creating, for callers that must not start playback by asking.
VideoPlayer* VideoLayer::existingPlayer() const { return player_.data(); }

// Size, rotation and position are read when the player is made; later changes to the layer do not
// reach it. The pointer is a guarded one, so once the scene has deleted the player the next call
// makes a new one.
VideoPlayer* VideoLayer::player()
{
    if (!player_) {
        player_ = new VideoPlayer(fileName, width, height);
        player_->setRotation(rotation);
        player_->setPos(positionX, positionY);
    }
    return player_;
}

void VideoLayer::stopPlayback()
{
    // Uses the pointer and not player(), which would create a player just to stop it.
    if (player_)
        player_->stopVideo();
    Layer::stopPlayback();
}

void VideoLayer::clean()
{
    if (player_ && !player_->parentItem() && !player_->scene())
        delete player_.data();
    player_ = nullptr;
    Layer::clean();
}

QString TextLayer::fontFace(const QString& font)
{
    if (font == QLatin1String("Orvu Comic Regular"))
        return QStringLiteral("OrvuComicQV");
    if (font == QLatin1String("KaiTi"))
        return QStringLiteral("KaiTi_GB2312");
    return font;
}

TextLayer::TextLayer(const doodle::XmlElement& e, double s) : scale_(s)
{
    // A name child wins over the element's own text, which is used when there is no such child and
    // the text is not empty.
    name = e.text.isEmpty() || e.child(QStringLiteral("name")) ? e.childText(QStringLiteral("name")) : e.text;
    readPlacement(e, s);
    size = e.childNumber(QStringLiteral("size"));
    font = e.childText(QStringLiteral("font"));
    textColor = int(e.childNumber(QStringLiteral("textColor")));
}

void TextLayer::init()
{
    if (content_)
        return;
    content_ = new QGraphicsTextItem;
    // Works' texts are shown as they stand, never as markup.
    content_->setPlainText(name);
    content_->setPos(positionX, positionY);
    // With a width the text wraps at it; without one each line runs on as long as it is.
    if (width > 0)
        content_->setTextWidth(width);
    // The document's default margin would shift the text away from the position given in the XML.
    content_->document()->setDocumentMargin(0);
    QFont f(fontFace(font));
    // Qt accepts only pixel sizes above zero, hence the lower limit: size 24 at scale 0.5 gives
    // 12, and a missing size gives 1.
    f.setPixelSize(std::max(1, int(size * scale_)));
    content_->setFont(f);
    content_->setDefaultTextColor(QColor::fromRgb(QRgb(textColor & 0xFFFFFF)));
    content_->setTextInteractionFlags(Qt::NoTextInteraction);
}

QGraphicsItem* TextLayer::getContent(bool) const { return content_; }

void TextLayer::clean()
{
    if (content_ && !content_->parentItem() && !content_->scene())
        delete content_;
    content_ = nullptr;
    Layer::clean();
}

ShapeLayer::ShapeLayer(const doodle::XmlElement& e, double s) : scale_(s)
{
    type = e.childText(QStringLiteral("type"));
    name = e.childText(QStringLiteral("name"));
    readPlacement(e, s);
    xScale_ = e.childNumber(QStringLiteral("xScale"));
    yScale_ = e.childNumber(QStringLiteral("yScale"));
    lineWidth = e.childNumber(QStringLiteral("lineWidth"));
    lineColor = e.childNumber(QStringLiteral("lineColor"));
    // Lines have no inside, so for these two types the fill values stay at -1, "not given".
    if (type != FREEFORM && type != STRAIGHT) {
        fillColor = e.childNumber(QStringLiteral("fillColor"));
        fillColorAlpha = e.childNumber(QStringLiteral("fillColorAlpha"));
    }
    if (const doodle::XmlElement* list = e.child(QStringLiteral("xyList"))) {
        xs = numberList(list->childText(QStringLiteral("x")));
        ys = numberList(list->childText(QStringLiteral("y")));
    }
}

void ShapeLayer::init()
{
    if (content_)
        return;
    if (type == FREEFORM || type == STRAIGHT) {
        QPainterPath path;
        // The shorter list decides, so a point without its partner is left out, and with fewer
        // than two points the path stays empty.
        const int n = int(std::min(xs.size(), ys.size()));
        if (n > 1) {
            path.moveTo(0, 0);
            // Points are taken relative to the first one, since the item's position already says
            // where the line begins: (10, 5) and (30, 15) give a line from (0, 0) to (20, 10).
            for (int i = 1; i < n; ++i)
                path.lineTo(xs[i] - xs[0], ys[i] - ys[0]);
        }
        auto* item = new QGraphicsPathItem(path);
        QPen pen(QColor::fromRgb(QRgb(int(lineColor) & 0xFFFFFF)));
        pen.setWidthF(lineWidth);
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
        item->setPen(pen);
        content_ = item;
    } else {
        // For these layers the type is itself the name of the symbol. When it is not found
        // content_ stays null, so getContent() returns null and a later init() tries again.
        std::unique_ptr<anim::Clip> copy = Shapes::loadShape(type, fillColor, fillColorAlpha, lineColor);
        if (!copy) {
            LogManager::log(QStringLiteral("ShapeLayer: no shape of that name"));
            return;
        }
        content_ = copy.release();
    }
    content_->setPos(positionX, positionY);
    // The XML gives the scales in percent: an xScale of 50 on a page scaled by 2 comes to a factor
    // of 1.
    content_->setTransform(QTransform::fromScale(xScale_ * scale_ / 100, yScale_ * scale_ / 100));
    content_->setRotation(rotation);
}

void ShapeLayer::clean()
{
    if (content_ && !content_->parentItem() && !content_->scene())
        delete content_;
    content_ = nullptr;
    Layer::clean();
}

SoundRecLayer::SoundRecLayer(const doodle::XmlElement& e, const QString& audioURL)
{
    name = audioURL + e.childText(QStringLiteral("name"));
    // A recording's name without ".mp3" is taken as an ".flv": "rec1" becomes "rec1.flv" behind
    // the audio address.
    if (!name.contains(MP3))
        name += FLV;
}

BgSoundLayer::BgSoundLayer(const doodle::XmlElement& e)
{
    isLoop = flag(e, QStringLiteral("isLoop"));
    soundOn = flag(e, QStringLiteral("soundOn"));
    name = Constant::resourcePath() + e.childText(QStringLiteral("name"));
    if (!name.contains(MP3))
        name += MP3;
}

MusicSoundLayer::MusicSoundLayer(const doodle::XmlElement& e)
{
    readTheme(e);
    mp3 = e.childText(QStringLiteral("mp3"));
    mp3Guide = e.childText(QStringLiteral("mp3Guide"));
    category = e.childNumber(QStringLiteral("category"));
    allowMultiple = flag(e, QStringLiteral("allowMultiple"));
    isOrvu = flag(e, QStringLiteral("isOrvu"));
    // The theme has to be read before this, because its cloud path goes in front of the file name.
    // Without a theme, or with an empty path, the name stands alone.
    name = themeContent && themeContent->cloudPath && !themeContent->cloudPath->isEmpty() ? *themeContent->cloudPath + mp3 : mp3;
    if (!name.contains(MP3))
        name += MP3;
}

}  // namespace orvuDoodlePlay
