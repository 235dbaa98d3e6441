#pragma once

#include "modules/ContentModule.h"

// The MVTR checklists as a content module: the nine commands, the model and its cleaner, the
// mediators of the screen and its sub-screens, and the MVTR tile's screen.
class MVTRModule : public ContentModule {
public:
    void wire(ModuleHost& host) override;
};
