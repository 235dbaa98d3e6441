#pragma once

// The offscreen application a screen benchmark runs in: folders in a sandbox, the screen's
// size, the configuration and the graphics sheet, and the cache database where asked.

#include "BenchCache.h"

#include "core/config/AppConfig.h"
#include "core/graphics/UIAtlas.h"
#include "core/util/ScreenManager.h"
#include "support/Sandbox.h"

#include <QApplication>

#include <cstdio>

class ScreenBenchApp {
public:
    enum Cache { WithoutCache, WithCache };

    ScreenBenchApp(int& argc, char** argv) : app_(argc, argv) {}

    // False (and a line saying so) when something the screens need could not be loaded.
    bool load(Cache cache)
    {
        ScreenManager::init(960, 640, 960, 640);
        if (!AppConfig::loadNow() || !UIAtlas::assetBase().loadSheetNow(UIAtlas::SHEET_NAME)) {
            std::printf("cannot load the configuration or the graphics sheet\n");
            return false;
        }
        if (cache == WithCache && !openCache()) {
            std::printf("cannot open the cache database\n");
            return false;
        }
        return true;
    }

private:
    // Made before the application object: the platform is chosen when that is made.
    struct OffscreenSandbox : Sandbox {
        OffscreenSandbox()
        {
            qputenv("QT_QPA_PLATFORM", "offscreen");
            makeApplicationFolder();
        }
    };

    OffscreenSandbox sandbox_;
    QApplication app_;
};
