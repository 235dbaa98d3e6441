#pragma once

#include "modules/ContentModule.h"

// The events calendar as a content module: its loads, its model and its cleaner.
class EventsModule : public ContentModule {
public:
    void wire(ModuleHost& host) override;
};
