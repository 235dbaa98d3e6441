#pragma once

#include "modules/ContentModule.h"

// The phonics checklists as a content module: the nine commands, the model and its cleaner,
// the mediators of the screen and its sub-screens, and the phonics tile's screen.
class PhonicsModule : public ContentModule {
public:
    void wire(ModuleHost& host) override;
};
