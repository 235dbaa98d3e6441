#pragma once

#include "modules/ContentModule.h"

// The gallery as a content module: its list requests, its model and cleaner. Its screens
// come later; until then the gallery has no screen of its own.
class GalleryModule : public ContentModule {
public:
    void wire(ModuleHost& host) override;
};
