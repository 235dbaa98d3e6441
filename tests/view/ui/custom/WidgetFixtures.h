#pragma once

// Shared set-up of the widget toolkit's tests: the shipped message texts, the screen scale
// and the graphics sheet.

#include "core/config/AppConfig.h"
#include "core/util/ScreenManager.h"
#include "support/Sandbox.h"
#include "core/graphics/UIAtlas.h"

#include <QTest>

namespace WidgetFixtures {

// The scale of a phone of that portrait size against the 640 x 960 design.
inline void setScreen(int width, int height)
{
    ScreenManager::init(height, width, 960, 640);
}

// Loads the shipped configuration and message texts into a fresh application folder.
inline bool loadTexts(Sandbox& box)
{
    box.makeApplicationFolder();
    return AppConfig::loadNow();
}

// The app's graphics sheet (the copy built into the program).
inline bool loadSheet()
{
    return UIAtlas::assetBase().isLoaded() || UIAtlas::assetBase().loadSheetNow(UIAtlas::SHEET_NAME);
}

}  // namespace WidgetFixtures
