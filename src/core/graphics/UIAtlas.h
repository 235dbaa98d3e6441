#pragma once

#include "core/graphics/AssetBase.h"

// The one graphics sheet of the app (images/ui_atlas).
class UIAtlas {
public:
    UIAtlas() = delete;
    static const QString SHEET_NAME;

    static AssetBase& assetBase();
    // Starts loading the sheet; AssetEvent COMPLETE (or ERROR) follows on assetBase().
    static void load();
};
