#pragma once

#include <QRect>

// The screen size and the one factor by which every design size (640 x 960 portrait) is
// multiplied.
class ScreenManager {
public:
    static void init(int height, int width, int designHeight, int designWidth);
    static double getScale(double availableHeight, double availableWidth, double contentHeight, double contentWidth);
    static int width();
    static int height();
    static QRect viewPort();
    static double scale();
    // A design size in pixels at the current scale.
    static int px(double designValue);

    static bool isAndroid();
    static bool isIOS();
    static bool isBlackBerry();
    static bool isMobile() { return isAndroid() || isIOS() || isBlackBerry(); }

    static void reset();  // tests
};
