#include "players/VideoPlayer.h"

#include "animation/PlayerDiagnostics.h"
#include "animation/Clip.h"
#include "core/util/LogManager.h"
#include "framework/EventDispatcher.h"
#include "players/OrvuAssetBase.h"
#include "players/Button.h"
#include "players/PlayerLibrary.h"
#include "players/OrvuSpriteBitmap.h"
#include "platform/desktop/DesktopVideoFrameSource.h"
#include "platform/desktop/MediaModuleLoader.h"

#include <QPainter>
#include <QUrl>

const QString VideoPlayerEvent::COMPLETE = QStringLiteral("complete");

VideoSurface::VideoSurface(const QSizeF& size, QGraphicsItem* parent) : QGraphicsObject(parent), size_(size) {}

void VideoSurface::setFrame(const QImage& frame)
{
    frame_ = frame;
    update();
}

void VideoSurface::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    if (frame_.isNull())
        return;
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawImage(boundingRect(), frame_);
}

VideoPlayer::VideoPlayer(QString url, double width, double height, QGraphicsItem* parent)
    : QGraphicsObject(parent), url_(std::move(url)), width_(width), height_(height)
{
    setFlag(ItemHasNoContents);
    const orvu::OrvuAssetBase* sheet = ScribbetUIAtlas::assetBase.data();
    s_ = orvu::Manager::getScale(height, width, 423, 510);
    double sx = 1, sy = 1, frameHeight = height, frameWidth = width;
    if (sheet) {
        if (std::unique_ptr<orvu::OrvuSpriteBitmap> probe = sheet->getAsset(QStringLiteral("VideoFrame"), s_)) {
            const double fw = probe->width(), fh = probe->height();
            sx = qMax(height / fh, width / fw);
            sy = qMin(height / fh, width / fw);
            if (std::unique_ptr<orvu::OrvuSpriteBitmap> frame = sheet->getAsset(QStringLiteral("VideoFrame"), s_ * sx, s_ * sy)) {
                frame_ = frame.release();
                frame_->setParentItem(this);
                frameWidth = frame_->width();
                frameHeight = frame_->height();
            }
        }
    }
    bar_ = new QGraphicsRectItem(this);
    static_cast<QGraphicsRectItem*>(bar_)->setPen(Qt::NoPen);
    bar_->setPos(15 * s_ * sx, frameHeight - 35 * s_ * sy);
    if (sheet) {
        // Kept across removals: a page shown again reuses them.
        auto button = [&](const char* name) {
            std::unique_ptr<orvu::Button> b = sheet->getButtonAsset(QLatin1String(name), s_, -1, false);
            if (b)
                b->setParentItem(bar_);
            return b.release();
        };
        play_ = button("Play");
        pause_ = button("Pause");
        stop_ = button("Stop");
        const double g = 10 * s_ * sx;
        if (play_)
            play_->setPos(play_->width() / 2, play_->height() / 2);
        if (play_ && pause_)
            pause_->setPos(play_->x() + play_->width() + pause_->width() / 2 - g, pause_->height() / 2);
        if (pause_ && stop_)
            stop_->setPos(pause_->x() + pause_->width() + stop_->width() / 2 - g, stop_->height() / 2);
        if (std::unique_ptr<anim::Clip> lines = sheet->getMovieClipAsset(QStringLiteral("LinesMovements"))) {
            lines_ = lines.release();
            lines_->setParentItem(this);
            lines_->setTransform(QTransform::fromScale(s_ * sx, s_ * sy));
            const QRectF bounds = lines_->mapRectToParent(lines_->childrenBoundingRect());
            lines_->setPos((frameWidth - bounds.width()) / 2 - (bounds.left() - lines_->x()), 88 * s_ * sy);
        }
    }
    const QSizeF surfaceSize(490 * s_ * sx, 368 * s_ * sy);
    surface_ = new VideoSurface(surfaceSize, this);
    surface_->setPos((frameWidth - surfaceSize.width()) / 2, 12 * s_ * sy);
    if (play_)
        connect(play_, &orvu::Button::clicked, this, &VideoPlayer::playVideo);
    if (pause_)
        connect(pause_, &orvu::Button::clicked, this, &VideoPlayer::pauseVideo);
    if (stop_)
        connect(stop_, &orvu::Button::clicked, this, [this] { stopVideo(true); });
    playVideo();
}

// Deleting the player stops it and ends its reports.
VideoPlayer::~VideoPlayer() = default;

void VideoPlayer::playVideo()
{
    surface_->show();
    if (player_) {
        player_->play();
        return;
    }
    const LoadedMediaModule& media = loadMediaModule();
    if (!media.module) {
        LogManager::log(QStringLiteral("VideoPlayer: no playback: %1").arg(LogManager::shorten(media.error)));
        qCDebug(lcPlayers) << "VideoPlayer:" << url_ << media.error;
        return;
    }
    DesktopVideoFrameSource::chooseBackend();  // the backend that has the codecs here
    MediaPlayback::Reports reports;
    reports.frame = [this](const QImage& frame) {
        // Data of the file has arrived once a frame shows: the backend's statuses report a
        // buffered file even for one that cannot be opened.
        dataArrived_ = true;
        surface_->setFrame(frame);
    };
    reports.status = [this](MediaPlayback::Status status) {
        // The buffer ran empty: at the end of the file, or when the download fell behind.
        if (status == MediaPlayback::Status::Ended || status == MediaPlayback::Status::Stalled)
            complete();
    };
    reports.error = [this](const QString& text) {
        // The backend's text can name the address: it stays in the diagnostics.
        LogManager::log(QStringLiteral("VideoPlayer: playback failed"));
        qCDebug(lcPlayers) << "VideoPlayer:" << url_ << text;
    };
    player_.reset(media.module->newPlayback(true, true, std::move(reports)));
    player_->setVolume(float(volume_));
    player_->setSource(QUrl::fromUserInput(url_));
    player_->play();
}

void VideoPlayer::pauseVideo()
{
    surface_->show();
    if (!player_)
        return;
    if (player_->isPlaying())
        player_->pause();
    else
        player_->play();
}

void VideoPlayer::stopVideo(bool fromButton)
{
    if (player_ && dataArrived_) {
        player_->setPosition(0);
        player_->pause();
        surface_->hide();
    }
    if (fromButton)
        complete();
}

void VideoPlayer::setVolume(double volume)
{
    volume_ = qBound(0.0, volume, 1.0);
    if (player_)
        player_->setVolume(float(volume_));
}

bool VideoPlayer::isPlaying() const { return player_ && player_->isPlaying(); }

qint64 VideoPlayer::position() const { return player_ ? player_->position() : 0; }

void VideoPlayer::complete() { EventDispatcher::of(this)->dispatch(VideoPlayerEvent(VideoPlayerEvent::COMPLETE)); }
