#pragma once

#include "core/graphics/AssetBase.h"

// The one graphics sheet of the app (images/ui_atlas).
class UIAtlas {
public:
    UIAtlas() = delete;
    static inline const QString SHEET_NAME = QStringLiteral("ui_atlas");

    static AssetBase& assetBase();
    // Starts loading the sheet; AssetEvent COMPLETE (or ERROR) follows on assetBase().
    static void load();
};
