/*
 * Works out the viewer's layout and choices from the arguments alone, with no state kept between
 * calls. videoRect(), pictureFit() and pdfPageRect() place the content; the first two return
 * nothing when there is nothing to fit or no room for it. buttonsFor() and openingRoute() choose
 * by the attachment's kind and by where it comes from.
 */
#include "viewer/ViewerFit.h"

#include "core/files/AttachmentType.h"
#include "platform/DeviceServices.h"

#include <algorithm>
#include <cmath>

namespace viewerfit {

std::optional<QRect> videoRect(const VideoFit& fit)
{
    if (fit.video.width() <= 0 || fit.video.height() <= 0)
        return std::nullopt;
    const double W = fit.area.width();
    const double H = fit.area.height();
    // A caption takes its height and 20 more: 30 becomes 50, and even a height of 0 takes 20,
    // while -1 takes nothing.
    const int c = fit.captionHeight >= 0 ? fit.captionHeight + 20 : 0;
    const double fh = H - (fit.paddingTop + fit.paddingBottom + c + fit.controlsHeight);
    const double fw = W - 2.0 * fit.paddingSides - (fit.sideControls ? fit.sideReserve : 0);
    if (fh <= 0 || fw <= 0)
        return std::nullopt;
    // The smaller ratio lets both sides fit. A 1920x1080 video in a 960x640 area with 100 for the
    // controls has 960x540 free, so k is 0.5 and the result is 960x540.
    const double k = std::min(fw / fit.video.width(), fh / fit.video.height());
    const int w = int(std::trunc(fit.video.width() * k));
    const int h = int(std::trunc(fit.video.height() * k));
    // A very thin video can be cut to nothing: 1x2000 in a free room of 960x540 gives k 0.27 and a
    // width of 0.
    if (w <= 0 || h <= 0)
        return std::nullopt;
    int x = 0;
    int y = 0;
    // With side controls the video is centred in the whole area; otherwise its height is centred
    // in the free room below paddingTop.
    if (fit.sideControls) {
        x = int(std::trunc(std::abs(W - w) / 2));
        y = int(std::trunc(std::abs(H - h) / 2));
    } else {
        x = int(std::floor((W - w) / 2));
        y = int(std::trunc(fit.paddingTop + (fh - h) / 2));
    }
    return QRect(x, y, w, h);
}

std::optional<PictureFit> pictureFit(const QSize& bitmap, const QSize& view, int rotation, bool allowTurn)
{
    if (bitmap.isEmpty() || view.isEmpty())
        return std::nullopt;
    const double r = rotation * M_PI / 180.0;
    // Rounded so that quarter turns give exact bounds (cos 90 degrees is not exactly 0).
    const double cosR = std::round(std::abs(std::cos(r)) * 1e9) / 1e9;
    const double sinR = std::round(std::abs(std::sin(r)) * 1e9) / 1e9;
    const double w = bitmap.width();
    const double h = bitmap.height();
    const double boundW = w * cosR + h * sinR;
    const double boundH = w * sinR + h * cosR;
    PictureFit fit;
    // The turned bounds decide the scale, even when the turn is not drawn. A 400x200 bitmap at 90
    // degrees has bounds 200x400, so in a 1000x1000 view the scale is min(4.5, 2.125) = 2.125.
    fit.scale = std::min(0.9 * view.width() / boundW, 0.85 * view.height() / boundH);
    fit.scaled = QSizeF(w * fit.scale, h * fit.scale);
    fit.topLeft = QPointF((view.width() - fit.scaled.width()) / 2, (view.height() - fit.scaled.height()) / 2);
    const bool turned = rotation % 360 != 0 && allowTurn;
    fit.rotation = turned ? int(std::lround(double(rotation))) : 0;
    fit.visible = turned ? QSizeF(boundW * fit.scale, boundH * fit.scale) : fit.scaled;
    return fit;
}

int nextRotation(int rotation)
{
    // % keeps the sign, so a negative angle is first brought into 0 to 359: -90 becomes 270, and
    // the next step is 0.
    const int r = ((rotation % 360) + 360) % 360;
    return (r + 90) % 360;
}

ViewerButtons buttonsFor(const Attachment& attachment)
{
    const QString& t = attachment.type;
    const bool pictureOrVideo = t == AttachmentType::PICTURE || t == AttachmentType::VIDEO;
    ViewerButtons b;
    b.rotate = attachment.isDraft || (attachment.isLocal() && pictureOrVideo);
    // A kind the viewer cannot show is saved as it is, for another program to open.
    const bool shown = pictureOrVideo || t == AttachmentType::PDF || t == AttachmentType::AUDIO;
    // Drafts apart, audio is the one kind left without a download.
    b.download = !attachment.isDraft && (pictureOrVideo || t == AttachmentType::PDF || !shown);
    return b;
}

bool rotateCanEnable(const QString& type) { return type == AttachmentType::PICTURE || type == AttachmentType::VIDEO; }

bool isLandscape(const Attachment& attachment)
{
    return attachment.isEventGallery && !attachment.thumbPhoto.isNull() &&
           attachment.thumbPhoto.width() > attachment.thumbPhoto.height();
}

bool sideControls(const QSize& window) { return window.width() > window.height(); }

std::optional<int> swipeTarget(int index, int count, int direction)
{
    if (direction < 0 && index < count - 1)
        return index + 1;
    if (direction > 0 && index > 0 && index <= count - 1)
        return index - 1;
    return std::nullopt;
}

QString counterText(int no, int total)
{
    if (total <= 0)
        return {};
    return QString::number(no) + QLatin1Char('/') + QString::number(total);
}

QRect pdfPageRect(const QSize& viewer, int closeBottom, int downloadHeight, int margin)
{
    const int top = closeBottom + margin;
    // With a height of 640, closeBottom 50, downloadHeight 40 and margin 10 the page starts at 60
    // and is 530 high; too low a viewer gives 0, not a negative height.
    return QRect(0, top, viewer.width(), std::max(0, viewer.height() - top - downloadHeight - margin));
}

qint64 resumePosition(double positionMs) { return positionMs > 0 ? qint64(std::trunc(positionMs)) : 0; }

OpeningRoute openingRoute(const Attachment& attachment, DeviceOs os, bool hasDeviceCopy)
{
    OpeningRoute route;
    const QString& t = attachment.type;
    if (t == AttachmentType::PICTURE)
        route.content = OpeningRoute::Picture;
    else if (t == AttachmentType::VIDEO)
        route.content = OpeningRoute::Video;
    else if (t == AttachmentType::AUDIO)
        route.content = OpeningRoute::Audio;
    else if (t == AttachmentType::PDF)
        route.content = OpeningRoute::Pdf;
    if (route.content == OpeningRoute::Pdf && os == DeviceOs::Android)
        route.target = OpeningRoute::PlatformPdfViewer;
    // A file on the device comes before the copy; the download is left for when there is neither.
    if (attachment.isLocal() || !attachment.file.isEmpty())
        route.source = OpeningRoute::DeviceFile;
    else if (hasDeviceCopy)
        route.source = OpeningRoute::DeviceCopy;
    return route;
}

}  // namespace viewerfit
