#pragma once

#include "modules/ContentModule.h"

// Announcements as a content module: their loads, their model and its cleaner, and the opener
// of an announcement notification or link.
class AnnouncementModule : public ContentModule {
public:
    void wire(ModuleHost& host) override;
};
