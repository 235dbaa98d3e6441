// The theme book, the card, mail and workshop player, and the music piece.
#include "PlayerOpeners.h"

#include "animation/FrameClock.h"
#include "http/ToneWav.h"
#include "players/OrvuAssetBase.h"
#include "players/OrvuBookPlayView.h"
#include "players/OrvuMusicPlayer.h"
#include "players/ZPKPlayer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cmath>

namespace {

anim::FrameClock* frames() { return hostFrames(); }

orvu::PlayerServices services(const OpenRequest& r)
{
    // Starts from the standard services and changes only the content host, so whatever else they
    // hold stays as standard() made it.
    orvu::PlayerServices s = orvu::PlayerServices::standard();
    // The demo server is the content host here.
    s.contentHost = r.server.host();
    return s;
}

// Resolves a path against the server's origin. A trailing slash in the path is kept, so callers
// decide whether the base ends in one.
QString base(const OpenRequest& r, const QString& path) { return r.server.resolved(QUrl(path)).toString(); }

QList<HostSymbol> bookSymbols()
{
    QList<HostSymbol> s{{QStringLiteral("BoardBg"), QSizeF(1280, 100)},
                        {QStringLiteral("Strip_bg"), QSizeF(104, 100)},
                        {QStringLiteral("PageBg"), QSizeF(110, 64)}};
    // The names are given without a state suffix; the third value marks a button, which the sheet
    // draws as three symbols, such as Quit_up, Quit_over and Quit_down.
    for (const char* b : {"Quit", "Speaker", "Start", "Previous", "RePlay", "Next", "End"})
        s.append({QLatin1String(b), QSizeF(64, 64), true});
    return s;
}

QList<HostSymbol> zpkSymbols()
{
    QList<HostSymbol> s{{QStringLiteral("Postelo_bg"), QSizeF(640, 480)},
                        {QStringLiteral("Tessel_bg"), QSizeF(640, 480)},
                        {QStringLiteral("Workshop_bg"), QSizeF(640, 480)},
                        {QStringLiteral("Arrow"), QSizeF(32, 32), true},
                        {QStringLiteral("Print"), QSizeF(80, 60), true}};
    // Adds the buttons Page1 to Page9.
    for (int i = 1; i <= 9; ++i)
        s.append({QStringLiteral("Page%1").arg(i), QSizeF(32, 32), true});
    return s;
}

// The key sounds: one tone per note name, C4 to C5.
void installKeySounds(const QString& folder)
{
    const QDir dir(QDir(folder).filePath(QStringLiteral("Sounds/KeySounds")));
    // Creates the missing parent folders too; without them no file below could be opened.
    QDir().mkpath(dir.path());
    const char* names[] = {"C4", "D4", "E4", "F4", "G4", "A4", "B4", "C5"};
    // Steps above C4 in semitones, matched to the names by index, so both arrays must keep the
    // same length and order. Each step multiplies the frequency by the twelfth root of two: A4 is
    // 9 steps up, 261.63 × 2^(9/12), about 440 Hz, and C5 is exactly double C4.
    const int semitones[] = {0, 2, 4, 5, 7, 9, 11, 12};
    for (int i = 0; i < 8; ++i) {
        QFile f(dir.filePath(QLatin1String(names[i]) + QStringLiteral(".wav")));
        // Opening for writing empties an existing file, so the tones are written afresh each time.
        // A file that cannot be opened is skipped and the others are still made.
        if (f.open(QIODevice::WriteOnly))
            f.write(toneWav(261.63 * std::pow(2.0, semitones[i] / 12.0), 450));
    }
}

orvu::OrvuBookPlayView* openBook(const OpenRequest& r)
{
    // Set before the view is constructed, as the other openers here do with their own atlas.
    OrvuBookPlayerUIAtlas::assetBase = orvu::PlayerUIAtlas::assetBase();
    orvu::OrvuBookPlayView::Options o;
    o.workUrl = r.address.toString();
    o.themeBase = base(r, QStringLiteral("works/book/theme/"));
    o.recordingBase = base(r, QStringLiteral("works/book/rec/"));
    o.isClose = false;
    o.width = r.space.width();
    o.height = r.space.height();
    auto* view = new orvu::OrvuBookPlayView(o, services(r), frames());
    // The callback is optional, so it is tested before listening. The handler captures its own
    // copy, because the request is a temporary that is gone by the time a page fails.
    if (r.failed)
        view->events().listen<orvu::PlayViewEvent>(
            orvu::PlayViewEvent::PAGE_LOAD_FAILED, view, [failed = r.failed](const orvu::PlayViewEvent& e) {
                // An event without a text still gives the status line a reason to show.
                failed(e.message.isEmpty() ? QStringLiteral("the page could not be loaded") : e.message);
            });
    return view;
}

// Serves cards, mails and workshops alike. The kind is not passed on: the three registrations
// differ in their names and example paths, and the player receives only the work's address.
orvu::ZPKPlayer* openZpk(const OpenRequest& r)
{
    ZPKPlayerUIAtlas::assetBase = orvu::PlayerUIAtlas::assetBase();
    return new orvu::ZPKPlayer(
        r.address.toString(), base(r, QStringLiteral("works/zpk/res/")), base(r, QStringLiteral("works/zpk/audio/")),
        base(r, QStringLiteral("orvuPlay/convertGbToUtf.php")), false, r.space.width(), r.space.height(), services(r), frames());
}

// The music board is 1280 x 800 and its host fits it into the space.
QGraphicsObject* openMusic(const OpenRequest& r)
{
    OrvuMusicPlayerUIAtlas::assetBase = orvu::PlayerUIAtlas::assetBase();
    auto* player = new orvu::OrvuMusicPlayer(r.address.toString(), base(r, QStringLiteral("works/music/audio")), false,
                                             services(r), frames());
    // The smaller ratio is taken so that the whole board fits. In a space of 960 by 640 the ratios
    // are 0.75 and 0.8, so the scale is 0.75 and the board becomes 960 by 600.
    const double s = std::min(r.space.width() / orvu::OrvuMusicPlayer::DEFAULT_WIDTH,
                              r.space.height() / orvu::OrvuMusicPlayer::DEFAULT_HEIGHT);
    player->setScale(s);
    // Centres the scaled board: in that example x is 0 and y is (640 - 600) / 2 = 20.
    player->setPos((r.space.width() - orvu::OrvuMusicPlayer::DEFAULT_WIDTH * s) / 2,
                   (r.space.height() - orvu::OrvuMusicPlayer::DEFAULT_HEIGHT * s) / 2);
    return player;
}

const OpenerRegistration kBook{{QStringLiteral("book"), QStringLiteral("a theme book"), QStringLiteral("works/book/work.xml"),
                                [](const OpenRequest& r) -> QGraphicsObject* { return openBook(r); }},
                               bookSymbols()};
// The card, mail and workshop registrations each pass the full symbol list, so any of them can
// stand alone; repeated names are dropped when they are added.
const OpenerRegistration kCard{{QStringLiteral("card"), QStringLiteral("a card"), QStringLiteral("works/zpk/card.xml"),
                                [](const OpenRequest& r) -> QGraphicsObject* { return openZpk(r); }},
                               zpkSymbols()};
const OpenerRegistration kMail{{QStringLiteral("mail"), QStringLiteral("a mail"), QStringLiteral("works/zpk/mail.xml"),
                                [](const OpenRequest& r) -> QGraphicsObject* { return openZpk(r); }},
                               zpkSymbols()};
const OpenerRegistration kWorkshop{
    {QStringLiteral("workshop"), QStringLiteral("a workshop"), QStringLiteral("works/zpk/workshop.xml"),
     [](const OpenRequest& r) -> QGraphicsObject* { return openZpk(r); }},
    zpkSymbols()};
// The only kind here with an installer: the key sounds are written when the host calls
// PlayerOpeners::install(), not when this object is built.
const OpenerRegistration kMusic{
    {QStringLiteral("music"), QStringLiteral("a music piece"), QStringLiteral("works/music/music.xml"),
     [](const OpenRequest& r) -> QGraphicsObject* { return openMusic(r); }},
    {{QStringLiteral("Header"), QSizeF(1280, 180)}, {QStringLiteral("PlayBig"), QSizeF(40, 40), true}},
    installKeySounds};

}  // namespace
