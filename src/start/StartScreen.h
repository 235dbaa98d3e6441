#pragma once

#include <QPixmap>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

// The geometry and the picture of the app's first screen, with nothing of the rest of the app
// behind them: the start-up program paints this picture before it loads the app, and the
// loading screen then paints the same one in the same place.
namespace StartScreen {

// The design every screen is drawn to, in portrait.
constexpr int DESIGN_WIDTH = 640;
constexpr int DESIGN_HEIGHT = 960;
// Half the design size: below it the texts would no longer be legible.
constexpr QSize MINIMUM_SIZE{320, 480};
// The app colour, behind the loading screen and around the screen in a wider window.
constexpr unsigned BACKGROUND = 0x8599E0;
// The logo's distance from the top of the loading screen, in design pixels.
constexpr int LOGO_TOP = 200;

// The factor that fits content of the given size into the available size.
double fitScale(double availableHeight, double availableWidth, double contentHeight, double contentWidth);
// The screen scale of a window of `window` size (never below the minimum size's scale).
double scaleFor(const QSize& window);
// The screen's place in a window of `window` size: the design scaled by scaleFor, centred.
QRect screenArea(const QSize& window);

// The product logo (the Pellan one for Pellan builds), drawn smoothly at `scale`; drawn once
// for each scale while the pixmap cache keeps it. On the application's thread.
QPixmap logo(bool pellan, double scale);
// The pixmap cache's key of that logo.
QString logoKey(bool pellan, double scale);
// Lets the cache drop the logos this program's code asked for so far (the start-up program
// and the app each have their own list): once the loading screen has gone nothing shows them,
// and the cache would keep them (about 0.2 MiB) until it needs the room.
void releaseLogos();
// The same for the logos of those keys; the list is emptied.
void releaseLogos(QStringList& keys);

}  // namespace StartScreen
