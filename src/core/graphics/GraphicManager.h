#pragma once

#include <QPainterPath>
#include <QPicture>
#include <QPixmap>

// Images drawn in code: the class tab background, the pull-up footer handle and the
// percentage chart of the checklist statistics. All sizes in pixels (callers pass design
// values times ScreenManager::scale()).
class GraphicManager {
public:
    GraphicManager() = delete;

    // (width + 50 * scale) x height: a 0x8599E0 rectangle of width x height with an arrow
    // pointing right; the corners right of the arrow stay white.
    static QPixmap getClassBackgroundBitmap(double width, double height);
    // The three-dot handle of the pull-up class footer, 32 * scale by 68 * scale, drawn anew
    // at each call.
    static QPixmap pullUpMenuBitmap();
    // A pie centred on the picture's origin: a white disc with a 2-pixel outline in the
    // colour and, for a fraction above 0, a sector of 360 * fraction degrees from 12 o'clock
    // clockwise. Draw it with QPainter::drawPicture(centre, picture).
    static QPicture drawChart(double radius, double fraction, unsigned colour = 0x00CEFF);
    // The sector's outline around the origin: the centre, straight to 12 o'clock, then
    // quadratic segments of 30 degrees and one shorter remainder.
    static QPainterPath chartSectorPath(double radius, double fraction);
};
