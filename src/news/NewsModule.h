#pragma once

#include "modules/ContentModule.h"

// Class news as a content module: its loads, writing and reading commands, its model, the
// mediators of its screen and panels, its cleaners, the opener of a news notification or link,
// the news tile's screen, and the hand-off of its save jobs.
class NewsModule : public ContentModule {
public:
    void wire(ModuleHost& host) override;
    std::optional<ModuleJobs> jobs() const override;
};
