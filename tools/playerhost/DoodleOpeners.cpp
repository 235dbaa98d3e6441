// The doodle and e-blog player, the canvas and the story.
#include "HostSettings.h"
#include "PlayerOpeners.h"

#include "core/util/Paths.h"
#include "doodle/OrvuCanvasPlay.h"
#include "doodle/OrvuDoodlePlay.h"
#include "doodle/OrvuStoryPlay.h"
#include "doodle/ScribbetLoader.h"
#include "players/OrvuAssetBase.h"
#include "support/SwfWriter.h"

#include <QDir>
#include <QFile>
#include <QPointer>

#include <cmath>

namespace {

using namespace orvuDoodlePlay;

// Only the e-blog opener registers these; the other three openers in this file pass no symbol
// list.
QList<HostSymbol> symbols()
{
    QList<HostSymbol> s{{QStringLiteral("BoardBg"), QSizeF(1280, 100)},
                        {QStringLiteral("PageBg"), QSizeF(110, 64)},
                        {QStringLiteral("OrvuBlog_logo"), QSizeF(240, 120)},
                        {QStringLiteral("OrvuBlog_logo_print"), QSizeF(200, 40)},
                        {QStringLiteral("OrvuCanvas_logo_print"), QSizeF(200, 40)}};
    for (const char* b : {"Speaker", "Start", "Previous", "Next", "End", "Print"})
        s.append({QLatin1String(b), QSizeF(64, 64), true});
    return s;
}

// The shapes file the doodle pages copy their symbols from: a star and a heart, each with a
// fill part and an outline part.
void installShapes(const QString& folder)
{
    swfw::Writer w(10, QRectF(0, 0, 200, 200), 12);
    // Two builders with different styles get the same path, so the outline lies exactly on the
    // edge of the fill.
    swfw::ShapeBuilder fill, line;
    fill.fill1(fill.solid(Qt::white));
    line.stroke(line.line(3, Qt::black));
    for (swfw::ShapeBuilder* b : {&fill, &line}) {
        // Ten steps of 36 degrees, starting straight up, with the radius changing between 45
        // (points) and 18 (notches). Step 0 is at (50, 5), step 1 at about (60.6, 35.4), and step
        // 10 comes back to (50, 5) to close the star.
        for (int i = 0; i <= 10; ++i) {
            const double a = -M_PI / 2 + i * M_PI / 5, r = i % 2 ? 18 : 45;
            const QPointF p(50 + r * std::cos(a), 50 + r * std::sin(a));
            i == 0 ? (void)b->moveTo(p.x(), p.y()) : (void)b->lineTo(p.x(), p.y());
        }
    }
    // The ids tie the pieces together: shapes 1 and 2 are placed in sprite 3, and sprite 3 is
    // placed on the root as "star". A changed id has to change in each of these places.
    w.shape(1, fill).shape(2, line);
    swfw::Stream star;
    star.place(1, 1, {}, QStringLiteral("star_fill")).place(2, 2, {}, QStringLiteral("star_line")).showFrame();
    w.sprite(3, star);
    w.root().place(1, 3, {}, QStringLiteral("star")).showFrame();
    // Opening a file for writing does not create its folder, so this has to come first.
    QDir(folder).mkpath(QStringLiteral("Graphics"));
    QFile f(QDir(folder).filePath(QStringLiteral("Graphics/shapes")));
    if (f.open(QIODevice::WriteOnly))
        f.write(w.file(true));
}

QString origin(const OpenRequest& r) { return HostSettings::origin(r); }

}  // namespace

// The players fetch only from the app's own server hosts: here the demo server is that server.
void HostSettings::prepareDoodles(const OpenRequest& r)
{
    // This may return early when the server is already allowed, but the values below are set on
    // each call, so they follow the request at hand.
    HostSettings::useServer(r);
    const QString server = origin(r);
    Constant::setContentHost(server);
    Constant::setResourcePath(server + QStringLiteral("/orvuPlay/audio/"));
    ScribbetUIAtlas::assetBase = orvu::PlayerUIAtlas::assetBase();
    OrvuCanvasPlayerUIAtlas::assetBase = orvu::PlayerUIAtlas::assetBase();
}

namespace {

// Each opener below calls this before it constructs its player, so the hosts and paths are in
// place by then.
void prepare(const OpenRequest& r) { HostSettings::prepareDoodles(r); }

// Holds the doodle player once the themes are in (the player takes the loaded themes).
class DoodleStage : public QGraphicsObject {
public:
    DoodleStage(const OpenRequest& r, bool eblog) : request_(r), eblog_(eblog)
    {
        // The stage paints nothing itself, which fits its empty bounding rectangle.
        setFlag(ItemHasNoContents);
        ScribbetLoader::init(ScribbetLoader::DEFAULT_CONNECTIONS);
        // Themes loaded earlier, for instance by a previous stage, need no waiting and no
        // listeners.
        if (ScribbetLoader::themesLoaded()) {
            make();
            return;
        }
        // The listeners are added before loadThemes() is called, so an event sent during that call
        // is not missed. Of the load errors only a failure of the global theme list builds the
        // player; others are passed over here.
        for (const QString& t : {ScribbetLoaderEvent::THEMES_COMPLETE, ScribbetLoaderEvent::LOAD_ERROR})
            ScribbetLoader::eventDispatcher().listen<ScribbetLoaderEvent>(t, this, [this](const ScribbetLoaderEvent& e) {
                // Without the list the work still opens, its theme files by their names.
                if (e.type() == ScribbetLoaderEvent::THEMES_COMPLETE ||
                    e.message.startsWith(QStringLiteral("Global Theme Error:")))
                    make();
            });
        ScribbetLoader::loadThemes();
    }
    QRectF boundingRect() const override { return {}; }
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) override {}

private:
    void make()
    {
        // Keeps a second call from building another player over the first.
        if (player_)
            return;
        // The wait is over once the player is to be built, so later loader events no longer reach
        // this stage.
        ScribbetLoader::eventDispatcher().removeListeners(this);
        const QSizeF space = request_.space;
        player_ = new OrvuDoodlePlay(nullptr, request_.address.toString(), origin(request_) + QStringLiteral("/orvuPlay/audio/"),
                                     eblog_ ? QStringLiteral("eblog") : QStringLiteral("ebook"), eblog_, true, space.width(),
                                     space.height(), false, this);
        // Centres the player by the size of its content, which is known only once it is
        // constructed: content 800 wide in a space of 1000 starts at x = 100.
        player_->setPos((space.width() - player_->content()->width()) / 2, (space.height() - player_->content()->height()) / 2);
    }

    // A copy, because the themes may arrive long after the constructor returned, when the caller's
    // request may be gone.
    OpenRequest request_;
    bool eblog_;
    // Null until make() has run.
    QPointer<OrvuDoodlePlay> player_;
};

// symbols() is called while this object is initialised, whereas installShapes is handed over as a
// function and writes its file only when called.
const OpenerRegistration kEBlog{{QStringLiteral("eblog"), QStringLiteral("an e-blog (doodle pages, wrapping around)"),
                                 QStringLiteral("orvuPlay/works/eblog.xml"),
                                 [](const OpenRequest& r) -> QGraphicsObject* {
                                     prepare(r);
                                     return new DoodleStage(r, true);
                                 }},
                                symbols(),
                                installShapes};

// Differs from the e-blog in the flag alone, which makes the stage pass "ebook" and false to the
// player.
const OpenerRegistration kDoodleBook{{QStringLiteral("doodlebook"),
                                      QStringLiteral("a doodle book (pages, stopping at both ends)"),
                                      QStringLiteral("orvuPlay/works/book.xml"), [](const OpenRequest& r) -> QGraphicsObject* {
                                          prepare(r);
                                          return new DoodleStage(r, false);
                                      }}};

// The canvas takes the size of the space itself and does not wait for themes here, so it is
// returned without a stage.
const OpenerRegistration kCanvas{{QStringLiteral("ecanvas"), QStringLiteral("a canvas (colouring, stamps, recording)"),
                                  QStringLiteral("orvuPlay/works/canvas.xml"), [](const OpenRequest& r) -> QGraphicsObject* {
                                      prepare(r);
                                      return new OrvuCanvasPlay(r.address.toString(),
                                                                origin(r) + QStringLiteral("/orvuPlay/audio/"), true,
                                                                r.space.width(), r.space.height());
                                  }}};

const OpenerRegistration kStory{{QStringLiteral("estory"), QStringLiteral("a story (pages coloured in turn, narrations)"),
                                 QStringLiteral("orvuPlay/works/story.xml"), [](const OpenRequest& r) -> QGraphicsObject* {
                                     prepare(r);
                                     // Unlike the other players it is given no size, so it is
                                     // fitted by scale and position afterwards.
                                     auto* story =
                                         new OrvuStoryPlay(r.address.toString(), origin(r) + QStringLiteral("/orvuPlay/audio/"));
                                     // The board of 800 x 600 fitted into the space, as its host scales it.
                                     const double s = std::min(r.space.width() / OrvuStoryPlay::DEFAULT_WIDTH,
                                                               r.space.height() / OrvuStoryPlay::DEFAULT_HEIGHT);
                                     // The smaller ratio lets both sides fit: a space of 1280 x
                                     // 720 gives 1.6 and 1.2, so the board is scaled by 1.2 to 960
                                     // x 720.
                                     story->setScale(s);
                                     // The position is in the parent's coordinates, so the margins
                                     // are worked out from the scaled board: here 160 on the left
                                     // and 0 at the top.
                                     story->setPos((r.space.width() - 800 * s) / 2, (r.space.height() - 600 * s) / 2);
                                     return story;
                                 }}};

}  // namespace
