#pragma once

// What a test of screens on their own needs first: the messages of the sandbox's application
// folder, the design screen and the picture sheet, and a screen of its own shown offscreen.

#include "core/config/AppConfig.h"
#include "core/graphics/UIAtlas.h"
#include "core/util/ScreenManager.h"
#include "support/Sandbox.h"

#include <memory>

namespace screentest {

// The configuration and messages as the app reads them, from the sandbox's folder.
inline bool loadConfig(Sandbox& box)
{
    box.makeApplicationFolder();
    return AppConfig::loadNow().ok;
}

// The 960 x 640 design screen and the picture sheet (read once per process).
inline bool prepare()
{
    ScreenManager::init(960, 640, 960, 640);
    return UIAtlas::assetBase().isLoaded() || UIAtlas::assetBase().loadSheetNow(UIAtlas::SHEET_NAME);
}

// A new screen of type S, 640 x 960, shown.
template <class S>
std::unique_ptr<S> shown()
{
    auto screen = std::make_unique<S>();
    screen->resize(640, 960);
    screen->show();
    return screen;
}

}  // namespace screentest
