#pragma once

#include "modules/ContentModule.h"

// The daily log: its commands, model and mediators, its cleaner, its upload jobs' hand-off and
// its home tile's screen.
class DailyLogModule : public ContentModule {
public:
    void wire(ModuleHost& host) override;
    std::optional<ModuleJobs> jobs() const override;
};
