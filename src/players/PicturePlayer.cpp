/*
 * Shows one downloaded picture stretched over the whole scene, with a print button where printing
 * is possible. Joining a scene runs start(), which puts up a black fill and a spinner and fetches
 * the picture. Success and failure both pass through one settle step, which removes the spinner
 * and emits pictureSettled once the outcome is known. Leaving the scene runs release(), which
 * drops everything; started_ stays set, so a player put back on a scene does not load again.
 */
#include "players/PicturePlayer.h"

#include "animation/PlayerDiagnostics.h"
#include "animation/ByteDownload.h"
#include "animation/SwfLimits.h"
#include "core/net/ServerHosts.h"
#include "core/util/LogManager.h"
#include "platform/DeviceServices.h"
#include "players/OrvuAssetBase.h"
#include "players/Button.h"
#include "players/PlayerLibrary.h"
#include "players/PrintPage.h"
#include "players/Spinner.h"

#include <QTimer>

#include <QBuffer>
#include <QGraphicsPixmapItem>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QImageReader>

namespace orvu {
namespace {

constexpr qsizetype kMaxPictureBytes = 32 * 1024 * 1024;

}  // namespace

// The button scale comes from the size passed in, while the picture is fitted to the scene's size
// measured in start(). The holder is called only when the sheet is needed.
PicturePlayer::PicturePlayer(QString pictureUrl, bool enablePrinting, double width, double height,
                             std::function<OrvuAssetBase*()> holder, QString logoSymbol)
    : url_(std::move(pictureUrl)), printing_(enablePrinting),
      buttonsScale_(Manager::getScale(height, width, DEFAULT_HEIGHT, DEFAULT_WIDTH)), holder_(std::move(holder)),
      logoSymbol_(std::move(logoSymbol))
{
    setFlag(ItemHasNoContents);
}

QVariant PicturePlayer::itemChange(GraphicsItemChange change, const QVariant& value)
{
    // This notice comes after the change, so scene() is already the new scene, or null on removal.
    if (change == ItemSceneHasChanged) {
        if (scene() && !started_)
            start();
        else if (!scene() && started_ && !released_)
            release();
    }
    return QGraphicsObject::itemChange(change, value);
}

void PicturePlayer::start()
{
    started_ = true;
    // The stage: the whole scene, in the player's own units.
    stage_ = mapRectFromScene(scene()->sceneRect()).size();
    fill_ = new QGraphicsRectItem(QRectF(QPointF(0, 0), stage_), this);
    fill_->setBrush(Qt::black);
    fill_->setPen(Qt::NoPen);
    spinner_ = new Spinner(QColor(0x990000), this);
    spinner_->setScale(1.5);
    spinner_->setPos(stage_.width() / 2, stage_.height() / 2);
    spinner_->playAnim();
    // Shared by the refused address and the finished download. No bytes and undecodable bytes both
    // end in pictureSettled(false), with the black fill left in place.
    auto settle = [this](std::optional<QByteArray> bytes, const QString& reason) {
        endSpinner();
        const std::optional<QImage> image = bytes ? decodePicture(*bytes) : std::nullopt;
        if (!image) {
            // A transfer's reason can name the address: both stay in the diagnostics.
            LogManager::log(bytes ? QStringLiteral("PicturePlayer: a work is not a picture")
                                  : QStringLiteral("PicturePlayer: a work did not download"));
            qCDebug(lcPlayers) << "PicturePlayer:" << url_ << (bytes ? QStringLiteral("not a picture") : reason);
            emit pictureSettled(false);
            return;
        }
        onPicture(*image);
        emit pictureSettled(true);
    };
    // The address comes from outside: the picture is fetched by itself only from our own hosts.
    if (!ServerHosts::mayFetchByItself(url_)) {
        // Settling from the event loop keeps pictureSettled from being emitted while the player is
        // still being added to its scene. The player may be removed before then, hence the check
        // of released_.
        QTimer::singleShot(0, this, [this, settle] {
            if (!released_)
                settle(std::nullopt, QStringLiteral("not an address of the server's hosts"));
        });
        return;
    }
    download_ = new anim::ByteDownload(
        url_, kMaxPictureBytes,
        [this, settle](std::optional<QByteArray> bytes, const QString& reason) {
            // The download is still running this callback, so it is deleted later, not here. The
            // pointer is cleared before settling, because a listener may remove the player and
            // release() must not cancel a finished download.
            download_->deleteLater();
            download_ = nullptr;
            settle(std::move(bytes), reason);
        },
        this);
}

void PicturePlayer::endSpinner()
{
    if (!spinner_)
        return;
    spinner_->cleanAnim();
    delete spinner_;
    spinner_ = nullptr;
}

// A 640 x 200 picture on a 1280 x 800 stage is scaled by 2 across and 4 down. image_ keeps the
// unscaled pixels for printing.
void PicturePlayer::onPicture(const QImage& image)
{
    image_ = image;
    pictureHolder_ = new QGraphicsRectItem(this);
    static_cast<QGraphicsRectItem*>(pictureHolder_)->setPen(Qt::NoPen);
    picture_ = new QGraphicsPixmapItem(QPixmap::fromImage(image_), pictureHolder_);
    picture_->setTransformationMode(Qt::SmoothTransformation);
    // Stretched over the stage; its proportions are not kept.
    picture_->setTransform(QTransform::fromScale(stage_.width() / image_.width(), stage_.height() / image_.height()));
    PrintService* printer = DeviceServices::get<PrintService>();
    // The button needs printing to be requested, a service that supports it and a sheet that holds
    // the "Print" asset. If one is missing, the picture is shown without it.
    if (!printing_ || !printer || !printer->supportsPrinting())
        return;
    OrvuAssetBase* sheet = holder_();
    std::unique_ptr<Button> button = sheet ? sheet->getButtonAsset(QStringLiteral("Print"), buttonsScale_) : nullptr;
    if (!button)
        return;
    // Ownership passes from the unique_ptr to the item tree with the parent set on the next line.
    printButton_ = button.release();
    printButton_->setParentItem(this);
    // The position is treated as the button's centre, 25 units in from the right and bottom edges:
    // on a stage 1280 wide, a button 100 wide goes to x = 1205.
    printButton_->setPos(stage_.width() - printButton_->width() / 2 - 25, stage_.height() - printButton_->height() / 2 - 25);
    connect(printButton_, &Button::clicked, this, &PicturePlayer::printProject);
}

void PicturePlayer::printProject()
{
    PrintService* printer = DeviceServices::get<PrintService>();
    if (!printer || image_.isNull())
        return;
    // The page is drawn from the picture's own pixels; what the player shows stays in place.
    printPicture(*printer, image_, holder_(), logoSymbol_, childName_);
}

void PicturePlayer::release()
{
    // Set before anything is torn down, so a settle still waiting in the event loop does nothing.
    released_ = true;
    if (download_) {
        download_->cancel();
        download_->deleteLater();
        download_ = nullptr;
    }
    if (spinner_)
        spinner_->cleanAnim();
    // The pointers are dropped before the content is cleaned, so none is left to an item that may
    // be gone.
    spinner_ = nullptr;
    picture_ = nullptr;
    pictureHolder_ = nullptr;
    printButton_ = nullptr;
    fill_ = nullptr;
    Manager::cleanContent(this);
    image_ = QImage();
    url_.clear();
}

}  // namespace orvu

// The atlas's sheet is looked up at each call of the holder, not at construction, so a sheet set
// later is still found.
OrvuDrawPlayer::OrvuDrawPlayer(const QString& pictureUrl, bool enablePrinting, double width, double height)
    : PicturePlayer(
          pictureUrl, enablePrinting, width, height, [] { return OrvuDrawPlayerUIAtlas::assetBase.data(); },
          QStringLiteral("OrvuDraw_logo_print"))
{
}

// Differs from the drawing player only in the atlas and the logo symbol handed to printing.
OrvuStampPlayer::OrvuStampPlayer(const QString& pictureUrl, bool enablePrinting, double width, double height)
    : PicturePlayer(
          pictureUrl, enablePrinting, width, height, [] { return OrvuStampPlayerUIAtlas::assetBase.data(); },
          QStringLiteral("OrvuStamp_logo_print"))
{
}
