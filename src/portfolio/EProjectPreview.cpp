/*
 * Replays one work in a black QGraphicsView. setEProject() drives it: it drops the previous
 * player, measures the display area, has makePlayer() build the player for the work's type, hangs
 * it under container_ and gives it one transform made of scale, shift and quarter turn. The
 * measured size stays in area_, so a later resize changes only the view's zoom, through fitView().
 * When a player sits in a plain holder, holder_ is the item on the stage and player_ its child;
 * otherwise player_ stands there itself. cleanUp() releases whichever of the two is on the stage.
 */
#include "portfolio/EProjectPreview.h"

#include "core/util/Manager.h"
#include "doodle/OrvuCanvasPlay.h"
#include "doodle/OrvuDoodlePlay.h"
#include "doodle/OrvuStoryPlay.h"
#include "players/OrvuAssetBase.h"
#include "players/OrvuBookPlayView.h"
#include "players/OrvuMusicPlayer.h"
#include "players/PicturePlayer.h"
#include "players/ZPKPlayer.h"
#include "view/ui/custom/base/ViewBase.h"

#include <QGraphicsScene>
#include <QGraphicsView>
#include <QHideEvent>
#include <QUrlQuery>
#include <QVBoxLayout>

namespace {

// A container without a picture of its own: the display container and the holders that carry
// the doodle, draw and stamp players.
class Holder : public QGraphicsObject {
public:
    // The empty bounding rectangle makes sizeOf() measure the children instead; the flag tells Qt
    // that there is nothing to paint here.
    explicit Holder(QGraphicsItem* parent = nullptr) : QGraphicsObject(parent) { setFlag(ItemHasNoContents); }
    QRectF boundingRect() const override { return {}; }
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) override {}
};

bool isType(const QString& type, std::initializer_list<const QString*> codes)
{
    return std::any_of(codes.begin(), codes.end(), [&](const QString* c) { return *c == type; });
}

bool isBook(const QString& t) { return isType(t, {&EProjectType::ORVU_BOOK, &EProjectType::E_BOOK}); }
// Such a work is also a book for isBook(), so makePlayer() has to test this first, or the book
// player would take it.
bool isDoodleBook(const EProject& w)
{
    return isBook(w.type) && (w.player == EProjectType::ORVU_DOODLE || w.player == EProjectType::SCRIBBET);
}
bool isEBlog(const QString& t) { return isType(t, {&EProjectType::SCRIBBET, &EProjectType::E_BLOG}); }
bool isZpk(const QString& t) { return isType(t, {&EProjectType::TESSEL, &EProjectType::POSTELO, &EProjectType::WORKSHOP}); }
bool isMusic(const QString& t) { return isType(t, {&EProjectType::ORVU_MUSIC, &EProjectType::E_MUSIC}); }
bool isPicture(const QString& t) { return isType(t, {&EProjectType::E_DRAW, &EProjectType::E_STAMP}); }

// Tries the item's own rectangle, then its children's, then the given size, so that an item that
// has drawn nothing yet still gets a board to be placed by.
QSizeF sizeOf(QGraphicsItem* item, const QSizeF& given)
{
    QRectF r = item->boundingRect();
    if (r.isEmpty())
        r = item->childrenBoundingRect();
    return r.isEmpty() ? given : r.size();
}

}  // namespace

EProjectPreview::EProjectPreview(ViewBase* view, QWidget* group, int state, PreviewSetup setup)
    : ViewPanel(view, group, state), setup_(std::move(setup)), scene_(new QGraphicsScene(this)),
      view_(new QGraphicsView(scene_, this)), container_(new Holder)
{
    scene_->setBackgroundBrush(Qt::black);
    // The scene owns container_ from here on, and the scene is a child of this panel.
    scene_->addItem(container_);
    view_->setFrameShape(QFrame::NoFrame);
    view_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view_->setAlignment(Qt::AlignCenter);
    view_->setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    view_->setBackgroundBrush(Qt::black);
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(view_);
}

// Runs while scene_ and setup_ still exist, so the player leaves the stage before they are
// destroyed.
EProjectPreview::~EProjectPreview() { cleanUp(); }

void EProjectPreview::createHeader()
{
    parentView()->addBackButton();
    parentView()->setActionContent({});
}

// Gives the position before the quarter turn. The turn swaps the sides, so the board's width is
// measured against the area's height and the other way round; pos may therefore be negative.
EProjectPreview::Placement EProjectPreview::place(const QString& type, const QSizeF& area, const QSizeF& size)
{
    const double W = area.width(), H = area.height();
    Placement p;
    if (type == EProjectType::E_STORY) {
        // In an area of 600 x 1000 the scale is min(1, 1.25) = 1 and pos is (-100, 200); turned
        // about its centre (300, 500), the 800 x 600 board covers x 0 to 600 and y 100 to 900.
        p.scale = std::min(W / 600, H / 800);
        p.pos = QPointF(W / 2 - 800 * p.scale / 2, H / 2 - 600 * p.scale / 2);
    } else if (isMusic(type)) {
        p.scale = std::min(W / 800, H / 1280);
        p.pos = QPointF(W / 2 - 1280 * p.scale / 2, H / 2 - 800 * p.scale / 2);
    } else if (isPicture(type)) {
        p.scale = std::min(W / 800, H / 1280);
        // Here the scale goes into the holder's size; setEProject() stretches what the player drew
        // to that size.
        p.holderSize = QSizeF(1280 * p.scale, 800 * p.scale);
        p.pos = QPointF((W - 1280 * p.scale) / 2, (H - 800 * p.scale) / 2);
    } else {
        p.pos = QPointF((W - size.width()) / 2, (H - size.height()) / 2);
    }
    return p;
}

// Builds the player but does not place it. The returned item is the one to put on the stage; where
// that is a holder, holder_ is set as well, which is how setEProject() and cleanUp() tell the two
// cases apart. Players that take a size get H as width and W as height, because they are turned
// afterwards. A type without a player gives null.
QGraphicsObject* EProjectPreview::makePlayer(const EProject& w, const QSizeF& area)
{
    const double W = area.width(), H = area.height();
    orvu::OrvuAssetBase* sheet = orvu::PlayerUIAtlas::assetBase();
    if (isEBlog(w.type) || isDoodleBook(w)) {
        auto* holder = new Holder;
        new OrvuDoodlePlay(w.workXML, w.workURL, w.audioURL, w.type, isEBlog(w.type), false, H, W, w.isError, holder);
        holder_ = holder;
        return holder;
    }
    if (isBook(w.type)) {
        OrvuBookPlayerUIAtlas::assetBase = sheet;
        orvu::OrvuBookPlayView::Options o;
        o.workUrl = w.workURL;
        o.themeBase = w.resourceURL;
        o.recordingBase = w.audioURL;
        o.isClose = false;
        o.width = H;
        o.height = W;
        return new orvu::OrvuBookPlayView(o, setup_.services, setup_.frames);
    }
    if (isPicture(w.type)) {
        auto* holder = new Holder;
        orvu::PicturePlayer* picture = nullptr;
        if (w.type == EProjectType::E_DRAW) {
            OrvuDrawPlayerUIAtlas::assetBase = sheet;
            picture = new OrvuDrawPlayer(w.img, false);
        } else {
            OrvuStampPlayerUIAtlas::assetBase = sheet;
            picture = new OrvuStampPlayer(w.url, false);
        }
        picture->setChildName(w.name);
        picture->setParentItem(holder);
        holder_ = holder;
        return holder;
    }
    if (w.type == EProjectType::E_CANVAS) {
        OrvuCanvasPlayerUIAtlas::assetBase = sheet;
        return new OrvuCanvasPlay(w.workURL, w.audioURL, false, H, W);
    }
    if (w.type == EProjectType::E_STORY)
        return new OrvuStoryPlay(w.workURL, w.audioURL);
    if (isZpk(w.type)) {
        ZPKPlayerUIAtlas::assetBase = sheet;
        auto* zpk = new orvu::ZPKPlayer(w.workURL, w.resourceURL, w.audioURL, setup_.convertUrl, false, H, W, setup_.services,
                                        setup_.frames);
        zpk->setChildName(w.name);
        return zpk;
    }
    if (isMusic(w.type)) {
        OrvuMusicPlayerUIAtlas::assetBase = sheet;
        return new orvu::OrvuMusicPlayer(w.workURL, w.audioURL, false, setup_.services, setup_.frames);
    }
    return nullptr;
}

void EProjectPreview::setEProject(const EProjectPtr& work)
{
    // Has to come before work_ is set, because cleanUp() resets work_.
    cleanUp();
    work_ = work;
    if (!work)
        return;
    // The state may have been selected just now: its layouts are settled first, top down, so
    // that the area is the one shown.
    QList<QWidget*> chain;
    for (QWidget* w = this; w; w = w->parentWidget())
        chain.prepend(w);
    for (QWidget* w : std::as_const(chain))
        if (w->layout())
            w->layout()->activate();
    // At least 1 by 1, since fitView() divides by these sides.
    area_ = QSizeF(qMax(1, view_->width()), qMax(1, view_->height()));
    scene_->setSceneRect(QRectF(QPointF(0, 0), area_));
    view_->resetTransform();

    // The hand-over, as a query (it names the child's work addresses: debug output only).
    QUrlQuery q;
    q.addQueryItem(QStringLiteral("id"), QString::number(work->id));
    q.addQueryItem(QStringLiteral("type"), work->type);
    if (isBook(work->type))
        q.addQueryItem(QStringLiteral("player"), work->player);
    if (isPicture(work->type)) {
        q.addQueryItem(QStringLiteral("url"), work->type == EProjectType::E_DRAW ? work->img : work->url);
    } else {
        q.addQueryItem(QStringLiteral("workURL"), work->workURL);
        q.addQueryItem(QStringLiteral("audioURL"), work->audioURL);
        if ((isBook(work->type) && !isDoodleBook(*work)) || isZpk(work->type))
            q.addQueryItem(QStringLiteral("resourceURL"), work->resourceURL);
    }
    // Fully decoded for reading; a work address that contains & or = cannot be split back out of
    // this line.
    handOver_ = QLatin1Char('?') + q.toString(QUrl::FullyDecoded);
    qCDebug(lcPlayers).noquote() << "preview" << handOver_;

    QGraphicsObject* shown = makePlayer(*work, area_);
    if (!shown)
        return;  // a type without a player: the black area stays empty
    // value(0) gives null for a holder without children, where at(0) would not be allowed.
    QGraphicsItem* carried = holder_ ? shown->childItems().value(0) : shown;
    player_ = carried ? carried->toGraphicsObject() : nullptr;
    // On the stage at once: the players draw their boards as they join it.
    shown->setParentItem(container_);

    // The area with its sides swapped, the size of a player that fills it once turned: 600 x 1000
    // gives 1000 x 600.
    const QSizeF given(area_.height(), area_.width());
    const Placement p = place(work->type, area_, sizeOf(shown, given));
    QTransform toParent;
    QSizeF size;
    if (isPicture(work->type)) {
        // The draw and stamp players fill the stage in their own units as they join it (the
        // area, here): the holder's size scales what they drew, unevenly, into the board.
        const auto* picture = qobject_cast<orvu::PicturePlayer*>(player_.data());
        const QSizeF drawn = picture && !picture->stageSize().isEmpty()
                                 ? picture->stageSize()
                                 : QSizeF(orvu::PicturePlayer::DEFAULT_WIDTH, orvu::PicturePlayer::DEFAULT_HEIGHT);
        // In an area of 800 x 1280 the holder is 1280 x 800; a stage drawn at 800 x 1280 is then
        // scaled by 1.6 across and 0.625 down.
        toParent = QTransform::fromScale(p.holderSize.width() / drawn.width(), p.holderSize.height() / drawn.height());
        size = p.holderSize;
    } else if (work->type == EProjectType::E_STORY) {
        toParent = QTransform::fromScale(p.scale, p.scale);
        size = QSizeF(OrvuStoryPlay::DEFAULT_WIDTH * p.scale, OrvuStoryPlay::DEFAULT_HEIGHT * p.scale);
    } else if (isMusic(work->type)) {
        toParent = QTransform::fromScale(p.scale, p.scale);
        size = QSizeF(orvu::OrvuMusicPlayer::DEFAULT_WIDTH * p.scale, orvu::OrvuMusicPlayer::DEFAULT_HEIGHT * p.scale);
    } else {
        size = sizeOf(shown, given);
    }
    // Multiplied on the right, so the shift applies after the scale and p.pos stays in area units.
    toParent *= QTransform::fromTranslate(p.pos.x(), p.pos.y());
    shown->setPos(0, 0);
    // The turn is about the centre of the placed board, so size must be the scaled size. A 1000 x
    // 600 player in a 600 x 1000 area stands at (-200, 200) and covers the area exactly after the
    // turn.
    shown->setTransform(Manager::rotateAroundCenter(toParent, QRectF(p.pos, size), 90));
    fitView();
}

void EProjectPreview::cleanUp()
{
    work_.reset();
    // Read before both pointers are cleared. The holder goes first, because deleting it deletes
    // the player inside it.
    QGraphicsObject* shown = holder_ ? holder_.data() : player_.data();
    holder_ = nullptr;
    player_ = nullptr;
    if (shown) {
        // Off the stage first: the player lets go of what it holds as it leaves.
        if (shown->scene())
            shown->scene()->removeItem(shown);
        delete shown;
    }
}

void EProjectPreview::fitView()
{
    // The window may have been resized since the work was handed over: the board is fitted
    // into the area it has now.
    if (area_.isEmpty())
        return;
    // The smaller ratio keeps the whole area visible: 600 x 1000 shown in a view of 900 x 1200
    // gives min(1.5, 1.2) = 1.2.
    const double s = std::min(view_->width() / area_.width(), view_->height() / area_.height());
    view_->setTransform(QTransform::fromScale(s, s));
}

void EProjectPreview::resizeEvent(QResizeEvent* e)
{
    ViewPanel::resizeEvent(e);
    fitView();
}

void EProjectPreview::hideEvent(QHideEvent* e)
{
    ViewPanel::hideEvent(e);
    // A spontaneous hide comes from the window system, such as minimising, and keeps the player; a
    // hide by the program releases it.
    if (!e->spontaneous())
        cleanUp();
}
