#include "viewer/VideoView.h"

#include "core/util/LogManager.h"
#include "core/util/ScreenManager.h"
#include "framework/EventDispatcher.h"
#include "view/ui/custom/base/Ui.h"
#include "viewer/MediaControls.h"
#include "viewer/ViewerEvents.h"
#include "viewer/ViewerFit.h"

#include "platform/desktop/MediaModuleLoader.h"

#include <QLabel>
#include <QPainter>

VideoView::VideoView(bool sideControls, QWidget* parent) : QWidget(parent), side_(sideControls)
{
    const LoadedMediaModule& media = loadMediaModule();
    if (!media.module)
        return;
    MediaPlayback::Reports reports;
    reports.frame = [this](const QImage& frame) {
        frame_ = frame;
        if (frame_.size() != videoSize_) {
            videoSize_ = frame_.size();
            layoutVideo();
        }
        QWidget::update();
    };
    reports.playing = [this](bool playing) {
        if (playing)
            onStarted();
        else
            onPaused();
    };
    reports.status = [this](MediaPlayback::Status status) {
        if (status == MediaPlayback::Status::Ended) {
            // An ended video waits at its start, paused, with only Play enabled.
            player_->setPosition(0);
            player_->pause();
            emit ended();
        } else if (status == MediaPlayback::Status::Invalid) {
            fail(QStringLiteral("the file is not a playable video"));
        }
    };
    reports.error = [this](const QString& text) { fail(LogManager::shorten(text)); };
    reports.position = [this](qint64 ms) { emit positionChanged(ms); };
    // Without a sound output the video plays silent: the player would not run with one.
    player_.reset(media.module->newPlayback(true, media.module->hasSoundOutput(), std::move(reports)));
    player_->setVolume(1.0f);
}

// The player goes with the view: deleting it stops the stream and ends its reports.
VideoView::~VideoView() = default;

void VideoView::init(const QUrl& path)
{
    path_ = path;
    failed_ = false;
    if (!player_) {
        fail(loadMediaModule().error);
        return;
    }
    player_->setSource(path);
    // A file that cannot be opened fails inside setSource; playing it then would leave the
    // player reporting that it plays for ever.
    if (failed_)
        return;
    player_->play();
}

void VideoView::play()
{
    if (player_)
        player_->play();
}

void VideoView::pause()
{
    if (player_)
        player_->pause();
}

void VideoView::stop()
{
    if (!player_)
        return;
    player_->pause();
    player_->setPosition(0);
}

qint64 VideoView::duration() const { return player_ ? player_->duration() : 0; }
qint64 VideoView::position() const { return player_ ? player_->position() : 0; }
bool VideoView::isPlaying() const { return player_ && player_->isPlaying(); }

void VideoView::setDescription(const QString& text)
{
    if (text.isNull() || text == QLatin1String("null"))
        return;
    if (!caption_) {
        caption_ = Ui::plainLabel({}, this);
        caption_->setFont(Ui::font(30));
        Ui::setTextColour(caption_, 0xFFFFFF);
        caption_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        caption_->setContentsMargins(paddingSides_, 0, paddingSides_, 0);
        caption_->hide();
    }
    caption_->setText(text);
    layoutVideo();
}

void VideoView::setControlsEnabled(bool enabled)
{
    controlsEnabled_ = enabled;
    if (controls_)
        controls_->setAllEnabled(enabled);
}

void VideoView::onStarted()
{
    // A stream that failed shows no buttons, whatever state reports still come from it.
    if (failed_)
        return;
    buildControls();
    controls_->setStates(false, true, true);
}

void VideoView::onPaused()
{
    if (controls_)
        controls_->setStates(true, false, false);
}

void VideoView::buildControls()
{
    if (controls_)
        return;
    const int bar = ScreenManager::px(minControls_ ? viewerfit::VIDEO_CONTROLS_MIN_HEIGHT : viewerfit::VIDEO_CONTROLS_MAX_HEIGHT);
    controls_ = new MediaControls(side_ ? Qt::Vertical : Qt::Horizontal, bar, this);
    controls_->onPlay([this] { play(); });
    controls_->onPause([this] { pause(); });
    controls_->onStop([this] { stop(); });
    controls_->setAllEnabled(controlsEnabled_);
    controls_->show();
    layoutVideo();
}

void VideoView::fail(const QString& why)
{
    if (failed_)
        return;
    failed_ = true;
    LogManager::log(QStringLiteral("VideoView: cannot play ") + LogManager::shorten(path_.fileName()) + QStringLiteral(": ") +
                    why);
    if (controls_)
        controls_->hide();
    if (player_)
        player_->stop();
    VideoViewEvent failed(VideoViewEvent::VIDEO_VIEW_FAILED, std::nullopt, true);
    failed.message = why;
    EventDispatcher::bubble(this, failed);
}

void VideoView::resizeEvent(QResizeEvent*) { layoutVideo(); }

void VideoView::layoutVideo()
{
    const int bar = ScreenManager::px(minControls_ ? viewerfit::VIDEO_CONTROLS_MIN_HEIGHT : viewerfit::VIDEO_CONTROLS_MAX_HEIGHT);
    if (controls_) {
        if (side_) {
            // The column's own width and its buttons' whole height, never less than the bar's.
            const int across = controls_->width();
            const int tall = std::min(height(), std::max(bar * 3, controls_->sizeHint().height()));
            controls_->setGeometry(width() - across, (height() - tall) / 2, across, tall);
        } else {
            controls_->setGeometry(0, height() - controlsPaddingBottom_ - bar, width(), bar);
        }
    }
    if (videoSize_.isEmpty())
        return;
    viewerfit::VideoFit fit;
    fit.video = videoSize_;
    fit.area = size();
    // The paddings are kept on the desktop: the video lies in the viewer's own area, under its
    // top buttons, so the top padding is what keeps it clear of them.
    fit.paddingTop = paddingTop_;
    fit.paddingBottom = paddingBottom_;
    fit.paddingSides = paddingSides_;
    fit.captionHeight = caption_ ? caption_->sizeHint().height() : -1;
    fit.controlsHeight = bar;
    fit.sideControls = side_;
    // The side column lies beside the video, as on iOS: its width is kept free.
    fit.sideReserve = side_ ? (controls_ ? controls_->width() : bar) : 0;
    videoRect_ = viewerfit::videoRect(fit);
    if (caption_ && videoRect_) {
        const int screenHeight = window() ? window()->height() : height();
        caption_->setWordWrap(videoRect_->height() <= 0.7 * screenHeight);
        caption_->setGeometry(0, videoRect_->bottom() + 1, width(),
                              caption_->heightForWidth(width()) > 0 && caption_->wordWrap() ? caption_->heightForWidth(width())
                                                                                            : caption_->sizeHint().height());
        caption_->show();
    }
    QWidget::update();
    if (videoRect_)
        EventDispatcher::bubble(this, VideoViewEvent(VideoViewEvent::VIDEO_VIEW_READY, std::nullopt, true));
}

void VideoView::paintEvent(QPaintEvent*)
{
    if (frame_.isNull() || !videoRect_)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(QRectF(*videoRect_), frame_);
}
