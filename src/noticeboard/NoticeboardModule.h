#pragma once

#include "modules/ContentModule.h"

// The notice board as a content module: its two loads, its model and cleaner, the mediators
// of its screen and list, and the notice board tile's screen.
class NoticeboardModule : public ContentModule {
public:
    void wire(ModuleHost& host) override;
};
