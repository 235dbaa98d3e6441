/*
 * Shares one sheet loader across all callers, built on first use.
 */
#include "core/graphics/UIAtlas.h"

const QString UIAtlas::SHEET_NAME = QStringLiteral("ui_atlas");

AssetBase& UIAtlas::assetBase()
{
    static AssetBase base;
    return base;
}

void UIAtlas::load() { assetBase().loadSheet(SHEET_NAME); }
