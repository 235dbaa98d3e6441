#pragma once

#include "modules/ContentModule.h"

// The gallery as a content module: its list requests and item commands, its model and
// cleaner, the screen of its home tile with the mediators of its three states, and the
// opener of gallery notifications.
class GalleryModule : public ContentModule {
public:
    void wire(ModuleHost& host) override;
};
