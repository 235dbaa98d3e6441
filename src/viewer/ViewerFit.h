#pragma once

#include "attachments/Attachment.h"

#include <QPointF>
#include <QRect>
#include <QSize>
#include <QSizeF>
#include <QString>

#include <optional>

// The platform an open request is made on (platform/DeviceServices.h).
enum class DeviceOs;

// The arithmetic of the attachment viewer and its views, kept apart from the widgets so that
// each rule can be checked with plain numbers.
namespace viewerfit {

inline constexpr int VIDEO_CONTROLS_MAX_HEIGHT = 100;
inline constexpr int VIDEO_CONTROLS_MIN_HEIGHT = 60;
inline constexpr int MARGIN = 10;  // the viewer's m, in design pixels

// ---- video
struct VideoFit {
    QSize video;  // the stream's picture size
    QSize area;   // where it is fitted
    int paddingTop = 0;
    int paddingBottom = 0;
    int paddingSides = 0;
    int captionHeight = -1;  // -1: no caption
    int controlsHeight = VIDEO_CONTROLS_MAX_HEIGHT;
    bool sideControls = false;
    int sideReserve = 0;  // width the side column keeps free (200 on iOS with side controls)
};
// The video's rectangle in the area: enlarged or reduced to the free room, whole pixels.
// Nothing when the video has no size or no free room is left.
std::optional<QRect> videoRect(const VideoFit& fit);

// ---- picture
struct PictureFit {
    double scale = 0;  // the same in both directions
    QSizeF scaled;     // the bitmap's size after scaling, before any turn
    QPointF topLeft;   // where the scaled, unturned bitmap is placed in the view
    QSizeF visible;    // what is seen: the scaled size, turned when the turn is drawn
    int rotation = 0;  // the turn drawn, in whole degrees (0 when turning is not allowed)
};
// The fit of a bitmap into a view, by the bounds of the bitmap turned by `rotation` degrees;
// the bitmap itself is drawn turned only when allowTurn. Nothing for an empty bitmap or view.
std::optional<PictureFit> pictureFit(const QSize& bitmap, const QSize& view, int rotation, bool allowTurn);

// The next step of the rotate button: 0, 90, 180, 270, then 0 again.
int nextRotation(int rotation);

// ---- the viewer's controls
struct ViewerButtons {
    bool rotate = false;
    bool download = false;
};
ViewerButtons buttonsFor(const Attachment& attachment);
// Whether the rotate button ever becomes enabled for this kind (after its content is shown).
bool rotateCanEnable(const QString& type);

// An event-gallery item wider than high (by its thumbnail) is shown in landscape.
bool isLandscape(const Attachment& attachment);

// A desktop window is never turned to suit an item: the video's buttons go to the side
// exactly when the window itself is wider than high, whatever the item's shape.
bool sideControls(const QSize& window);

// The index a swipe leads to: towards the left (direction -1) the next item, towards the
// right (1) the previous; nothing at either end, without wrapping.
std::optional<int> swipeTarget(int index, int count, int direction);

// "3/12"; empty when there is no total.
QString counterText(int no, int total);

// The page area of a PDF under the top buttons: from the close button's bottom + m down to
// m above the download button (or above the bottom edge when there is none).
QRect pdfPageRect(const QSize& viewer, int closeBottom, int downloadHeight, int margin);

// The position a paused sound resumes from: whole milliseconds, cut.
qint64 resumePosition(double positionMs);

// ---- opening
// Where an open request ends and where its bytes come from.
struct OpeningRoute {
    enum Target { Viewer, PlatformPdfViewer };
    enum Content { Picture, Video, Audio, Pdf, Nothing };
    enum Source { DeviceFile, DeviceCopy, Download };
    Target target = Viewer;
    Content content = Nothing;
    Source source = Download;
};
// hasDeviceCopy: the device folder holds a copy of the attachment's server file.
OpeningRoute openingRoute(const Attachment& attachment, DeviceOs os, bool hasDeviceCopy);

}  // namespace viewerfit
