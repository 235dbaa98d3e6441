// The one-picture players: a child's drawing and a stamp picture.
#include "PlayerOpeners.h"

#include "players/AssetBase.h"
#include "players/PicturePlayer.h"

namespace {

const QList<HostSymbol> kSymbols{{QStringLiteral("Print"), QSizeF(80, 60), true},
                                 {QStringLiteral("OrvuDraw_logo_print"), QSizeF(200, 40)},
                                 {QStringLiteral("OrvuStamp_logo_print"), QSizeF(200, 40)}};

const OpenerRegistration kDraw{
    {QStringLiteral("draw"), QStringLiteral("a drawing (one picture)"), QStringLiteral("works/draw/drawing.png"),
     [](const OpenRequest& r) -> QGraphicsObject* {
         OrvuDrawPlayerUIAtlas::assetBase = orvu::PlayerUIAtlas::assetBase();
         return new OrvuDrawPlayer(r.address.toString(), true, r.space.width(), r.space.height());
     }},
    kSymbols};

const OpenerRegistration kStamp{
    {QStringLiteral("stamp"), QStringLiteral("a stamp picture"), QStringLiteral("works/draw/drawing.png"),
     [](const OpenRequest& r) -> QGraphicsObject* {
         OrvuStampPlayerUIAtlas::assetBase = orvu::PlayerUIAtlas::assetBase();
         return new OrvuStampPlayer(r.address.toString(), true, r.space.width(), r.space.height());
     }},
    kSymbols};

}  // namespace
