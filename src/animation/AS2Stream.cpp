#include "animation/AS2Stream.h"

#include "animation/ByteDownload.h"
#include "animation/SwfHeader.h"
#include "animation/SwfReader.h"
#include "animation/PlayerDiagnostics.h"
#include "core/util/LogManager.h"

AS2Stream::AS2Stream(const QString& url, double width, double height, double scale, bool loop, anim::FrameClock* clock,
                     QGraphicsItem* parent)
    : QGraphicsObject(parent), url_(url), width_(width), height_(height), scale_(scale), loop_(loop), clock_(clock)
{
    setFlag(ItemHasNoContents);
    const qsizetype limit = anim::defaultLimits().maxFileBytes;
    download_ = new anim::ByteDownload(
        url, limit,
        [this](std::optional<QByteArray> bytes, const QString& reason) {
            download_->deleteLater();
            download_ = nullptr;
            if (!bytes)
                fail(reason);
            else
                onBytes(*bytes);
        },
        this);
}

AS2Stream::~AS2Stream()
{
    ended_ = true;
    if (download_)
        download_->cancel();
}

void AS2Stream::fail(const QString& reason)
{
    if (ended_)
        return;
    ended_ = true;
    // A transfer's reason can name the address: both stay in the diagnostics.
    LogManager::log(QStringLiteral("AS2Stream: an animation did not load"));
    qCDebug(lcPlayers) << "AS2Stream:" << url_ << reason;
    emit failed(reason);
}

void AS2Stream::onBytes(const QByteArray& bytes)
{
    if (ended_)
        return;
    const anim::Rewritten rewritten = anim::rewriteHeader(bytes);
    if (!rewritten.bytes) {
        fail(rewritten.reason);
        return;
    }
    if (rewritten.walkRanOut) {
        LogManager::log(QStringLiteral("AS2Loader: no file-attributes record in an animation; one is inserted"));
        qCDebug(lcPlayers) << "AS2Loader: no file-attributes record in" << url_;
    }
    const anim::ReadResult read = anim::readMovie(*rewritten.bytes);
    if (!read) {
        fail(read.reason);
        return;
    }
    if (!clock_) {
        ownClock_ = std::make_unique<anim::TimerFrameClock>(read.movie->frameRate);
        ownClock_->start();
        clock_ = ownClock_.get();
    }
    content_ = new anim::Clip(read.movie, clock_, this);
    const QRectF frame = read.movie->frameRect;
    if (width_ > 0 && height_ > 0 && frame.width() > 0 && frame.height() > 0) {
        const double sx = width_ / frame.width(), sy = height_ / frame.height();
        content_->setTransform(QTransform(sx, 0, 0, sy, -frame.x() * sx, -frame.y() * sy));
    } else {
        const double s = scale_;
        content_->setTransform(
            QTransform(s, 0, 0, s, -frame.x() * s - frame.width() * s / 2, -frame.y() * s - frame.height() * s / 2));
    }
    content_->gotoAndStop(1);
    ended_ = true;
    emit loaded();
}

void AS2Stream::dropHandler()
{
    if (handler_)
        disconnect(handler_);
    handler_ = {};
}

void AS2Stream::animate()
{
    if (!content_)
        return;
    if (!handler_)
        handler_ = connect(content_, &anim::Clip::frameEntered, this, &AS2Stream::onFrame);
    content_->gotoAndPlay(QStringLiteral("anim"));
}

void AS2Stream::onFrame()
{
    const QString label = content_->currentLabel();
    const bool outline = label == QLatin1String("outline");
    if (!outline && label != QLatin1String("stop"))
        return;
    if (loop_) {
        content_->gotoAndPlay(QStringLiteral("anim"));
        return;
    }
    dropHandler();
    if (outline)
        content_->gotoAndStop(content_->currentFrame() - 1);
    else
        content_->stop();
}

void AS2Stream::stop()
{
    if (!content_)
        return;
    dropHandler();
    content_->gotoAndStop(1);
}

void AS2Stream::cleanUp()
{
    ended_ = true;
    if (download_) {
        download_->cancel();
        download_->deleteLater();
        download_ = nullptr;
    }
    dropHandler();
    delete content_;
    content_ = nullptr;
    ownClock_.reset();
}
