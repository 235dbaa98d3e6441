#pragma once

#include "modules/ContentModule.h"

// The gallery as a content module: its list requests and item commands, its model and
// cleaner, the screen of its home tile with the mediators of its three states, and the
// opener of gallery notifications; with the main screen's upload driver, the uploads that
// its Browse button feeds (GalleryUploadLink).
class GalleryModule : public ContentModule {
public:
    void wire(ModuleHost& host) override;
    std::optional<ModuleJobs> jobs() const override;
};
