#pragma once

#include "framework/Event.h"
#include "framework/EventDispatcher.h"

#include <QPointer>
#include <QString>

#include <memory>

namespace anim {
class Clip;
class TimerFrameClock;
struct Movie;
}

namespace orvu {

class Button;
class OrvuSpriteBitmap;

// End of a sheet load: COMPLETE, or ERROR with the reading error's text in `name`.
class OrvuAssetEvent : public Event {
public:
    static const QString COMPLETE;
    static const QString ERROR;

    explicit OrvuAssetEvent(const QString& type = {}, QString name = {}, QVariant asset = {})
        : Event(type), name(std::move(name)), asset(std::move(asset))
    {
    }
    QString name;
    QVariant asset;
};

// A graphics sheet of the players: a compiled animation file whose root holds one named clip
// per symbol. Hands out new bitmaps, three-state buttons and clip copies of its symbols, each
// owned by the caller.
class OrvuAssetBase : public EventDispatcher {
    Q_OBJECT
public:
    explicit OrvuAssetBase(QObject* parent = nullptr);
    ~OrvuAssetBase() override;

    // Reads "Graphics/" + name from the application folder; the outcome (OrvuAssetEvent) comes
    // after this call returns. A failed load keeps the sheet loaded before.
    void loadSheet(const QString& name);
    static QString sheetPath(const QString& name);

    // The root clip of the loaded sheet, nullptr until a load completed.
    anim::Clip* sheet() const { return sheet_.get(); }

    // A scaleY of exactly -1 means scaleX. Nothing when no sheet is loaded or the symbol is
    // not one of its clips.
    std::unique_ptr<OrvuSpriteBitmap> getAsset(const QString& symbol, double scaleX = 1, double scaleY = -1) const;
    // name_up, name_over and name_down; nothing when any of them is missing.
    std::unique_ptr<Button> getButtonAsset(const QString& name, double scaleX = 1, double scaleY = -1,
                                           bool autoDispose = true) const;
    std::unique_ptr<anim::Clip> getMovieClipAsset(const QString& symbol) const;

private:
    anim::Clip* symbol(const QString& name) const;

    std::unique_ptr<anim::Clip> sheet_;
    std::unique_ptr<anim::TimerFrameClock> clock_;  // drives the clips handed out
};

// The one sheet all players share, and the holder through which each player reaches it. The
// host loads the sheet and fills a player's holder before it makes the player.
struct PlayerUIAtlas {
    static OrvuAssetBase* assetBase();
    static void load();
};

}  // namespace orvu

#define ORVU_ATLAS_HOLDER(Name)                                \
    struct Name {                                              \
        static inline QPointer<orvu::OrvuAssetBase> assetBase; \
    };
ORVU_ATLAS_HOLDER(OrvuDrawPlayerUIAtlas)
ORVU_ATLAS_HOLDER(OrvuStampPlayerUIAtlas)
ORVU_ATLAS_HOLDER(OrvuBookPlayerUIAtlas)
ORVU_ATLAS_HOLDER(ZPKPlayerUIAtlas)
ORVU_ATLAS_HOLDER(OrvuMusicPlayerUIAtlas)
ORVU_ATLAS_HOLDER(ScribbetUIAtlas)
ORVU_ATLAS_HOLDER(OrvuCanvasPlayerUIAtlas)
#undef ORVU_ATLAS_HOLDER
