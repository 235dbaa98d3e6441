/*
 * Keeps one size and scale for the whole process in unlocked globals, which init() fills and the
 * getters read. Before init() and after reset() the size is 0 x 0 and the scale 1, so px() then
 * only rounds.
 */
#include "core/util/ScreenManager.h"

#include "start/StartScreen.h"

#include <QSysInfo>

#include <cmath>

namespace {
int g_width = 0;
int g_height = 0;
double g_scale = 1.0;
}

// Height comes before width in both pairs; swapped arguments would still compile.
void ScreenManager::init(int height, int width, int designHeight, int designWidth)
{
    g_height = height;
    g_width = width;
    g_scale = getScale(height, width, designHeight, designWidth);
}

double ScreenManager::getScale(double availableHeight, double availableWidth, double contentHeight, double contentWidth)
{
    return StartScreen::fitScale(availableHeight, availableWidth, contentHeight, contentWidth);
}

int ScreenManager::width() { return g_width; }
int ScreenManager::height() { return g_height; }
QRect ScreenManager::viewPort() { return QRect(0, 0, g_width, g_height); }
double ScreenManager::scale() { return g_scale; }
// Halves round away from zero: at scale 0.5, 5 gives 3 and -5 gives -3.
int ScreenManager::px(double designValue) { return int(std::lround(designValue * g_scale)); }

bool ScreenManager::isAndroid() { return QSysInfo::productType() == QLatin1String("android"); }
bool ScreenManager::isIOS() { return QSysInfo::productType() == QLatin1String("ios"); }
bool ScreenManager::isBlackBerry() { return QSysInfo::productType() == QLatin1String("blackberry"); }

void ScreenManager::reset()
{
    g_width = g_height = 0;
    g_scale = 1.0;
}
