// The one-picture players: a child's drawing and a stamp picture.
#include "HostSettings.h"
#include "PlayerOpeners.h"

#include "players/OrvuAssetBase.h"
#include "players/PicturePlayer.h"

namespace {

// Stands above both registrations because they read it during static initialisation, which runs
// from top to bottom within one source file. Both pass the same list; addSymbols() keeps one
// symbol for each name.
const QList<HostSymbol> kSymbols{{QStringLiteral("Print"), QSizeF(80, 60), true},
                                 {QStringLiteral("OrvuDraw_logo_print"), QSizeF(200, 40)},
                                 {QStringLiteral("OrvuStamp_logo_print"), QSizeF(200, 40)}};

// Constructing this object is what registers the kind. The lambda runs later, once for each
// opening, with the address already resolved by the window.
const OpenerRegistration kDraw{
    {QStringLiteral("draw"), QStringLiteral("a drawing (one picture)"), QStringLiteral("portfolio/drawing.png"),
     [](const OpenRequest& r) -> QGraphicsObject* {
         // The players fetch only from the configured server's hosts.
         HostSettings::useServer(r);
         // Set at opening rather than at registration, which happens before main().
         OrvuDrawPlayerUIAtlas::assetBase = orvu::PlayerUIAtlas::assetBase();
         return new OrvuDrawPlayer(r.address.toString(), true, r.space.width(), r.space.height());
     }},
    kSymbols};

const OpenerRegistration kStamp{
    {QStringLiteral("stamp"), QStringLiteral("a stamp picture"), QStringLiteral("portfolio/stamp.png"),
     [](const OpenRequest& r) -> QGraphicsObject* {
         HostSettings::useServer(r);
         // Assigned before the player is constructed, in the same order as for the drawing.
         OrvuStampPlayerUIAtlas::assetBase = orvu::PlayerUIAtlas::assetBase();
         return new OrvuStampPlayer(r.address.toString(), true, r.space.width(), r.space.height());
     }},
    kSymbols};

}  // namespace
