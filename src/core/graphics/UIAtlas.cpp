#include "core/graphics/UIAtlas.h"

AssetBase& UIAtlas::assetBase()
{
    static AssetBase base;
    return base;
}

void UIAtlas::load() { assetBase().loadSheet(SHEET_NAME); }
