/*
 * Loads a compiled animation file as a sheet and makes bitmaps, buttons and clip copies from the
 * named clips under its root. loadSheet() reports its outcome by event, and until a load has
 * completed the getters log and return null. They all find their source through symbol().
 * PlayerUIAtlas holds the one sheet that the players share.
 */
#include "players/OrvuAssetBase.h"

#include "animation/Clip.h"
#include "animation/SwfReader.h"
#include "core/util/LogManager.h"
#include "core/util/Paths.h"
#include "players/Button.h"
#include "players/OrvuSpriteBitmap.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTimer>

const QString orvu::OrvuAssetEvent::COMPLETE = QStringLiteral("complete");
const QString orvu::OrvuAssetEvent::ERROR = QStringLiteral("error");

namespace orvu {

OrvuAssetBase::OrvuAssetBase(QObject* parent) : EventDispatcher(parent) {}

OrvuAssetBase::~OrvuAssetBase() = default;

QString OrvuAssetBase::sheetPath(const QString& name)
{
    return QDir(Paths::applicationFolder()).filePath(QStringLiteral("Graphics/") + name);
}

void OrvuAssetBase::loadSheet(const QString& name)
{
    const QString path = sheetPath(name);
    // Deferred to the event loop, so a caller can still add its listeners after loadSheet()
    // returns. With this as the context, the read is dropped if the object is deleted first.
    QTimer::singleShot(0, this, [this, path] {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            dispatch(OrvuAssetEvent(OrvuAssetEvent::ERROR, file.errorString()));
            return;
        }
        if (file.size() > anim::defaultLimits().maxFileBytes) {
            dispatch(OrvuAssetEvent(OrvuAssetEvent::ERROR, QStringLiteral("the sheet file is too large")));
            return;
        }
        const anim::ReadResult read = anim::readMovie(file.readAll());
        if (!read) {
            dispatch(OrvuAssetEvent(OrvuAssetEvent::ERROR, read.reason));
            return;
        }
        clock_ = std::make_unique<anim::TimerFrameClock>(read.movie->frameRate);
        sheet_ = std::make_unique<anim::Clip>(read.movie);
        // The root is there to be searched for symbols, not to be played.
        sheet_->stop();
        dispatch(OrvuAssetEvent(OrvuAssetEvent::COMPLETE));
    });
}

anim::Clip* OrvuAssetBase::symbol(const QString& name) const
{
    if (!sheet_) {
        LogManager::log(QStringLiteral("getSheetItem: no sheet is loaded (%1)").arg(LogManager::shorten(name)));
        return nullptr;
    }
    return sheet_->childClip(name);
}

std::unique_ptr<OrvuSpriteBitmap> OrvuAssetBase::getAsset(const QString& name, double scaleX, double scaleY) const
{
    const anim::Clip* source = symbol(name);
    if (!source)
        return nullptr;
    // With scaleX 1.5 and scaleY left at -1, both axes get 1.5.
    return std::make_unique<OrvuSpriteBitmap>(source, scaleX, scaleY == -1 ? scaleX : scaleY);
}

std::unique_ptr<Button> OrvuAssetBase::getButtonAsset(const QString& name, double scaleX, double scaleY, bool autoDispose) const
{
    // A missing symbol makes getAsset() return null, and build() then refuses the whole button.
    return Button::build(getAsset(name + QStringLiteral("_up"), scaleX, scaleY),
                         getAsset(name + QStringLiteral("_over"), scaleX, scaleY),
                         getAsset(name + QStringLiteral("_down"), scaleX, scaleY), autoDispose);
}

std::unique_ptr<anim::Clip> OrvuAssetBase::getMovieClipAsset(const QString& name) const
{
    const anim::Clip* source = symbol(name);
    if (!source)
        return nullptr;
    // Started on the first request for a clip, so a sheet used only for bitmaps runs no timer. The
    // clock exists whenever a symbol was found, because loadSheet() sets it before the sheet.
    if (!clock_->isActive())
        clock_->start();
    return std::unique_ptr<anim::Clip>(source->duplicate(nullptr, clock_.get()));
}

OrvuAssetBase* PlayerUIAtlas::assetBase()
{
    // The application object owns the sheet and deletes it; the guarded pointer then turns null
    // instead of dangling.
    static QPointer<OrvuAssetBase> sheet;
    if (!sheet)
        sheet = new OrvuAssetBase(QCoreApplication::instance());
    return sheet;
}

void PlayerUIAtlas::load() { assetBase()->loadSheet(QStringLiteral("player_ui_atlas")); }

}  // namespace orvu
