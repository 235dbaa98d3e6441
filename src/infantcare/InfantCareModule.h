#pragma once

#include "modules/ContentModule.h"

// Infant care as the app enters it: its five requests, its model and cleaner, the screen's
// mediators, the home tile's screen and the save hand-off of its upload queue.
class InfantCareModule : public ContentModule {
public:
    void wire(ModuleHost& host) override;
    std::optional<ModuleJobs> jobs() const override;
};
