#pragma once

#include "modules/ContentModule.h"

class Injector;
class ViewNavigator;

// Parent messages as a content module: its commands, models, mediators, cleaner, the opener
// of a message notification or link, the reload of the open list when a message notification
// arrives, the messages tile's screen, and the hand-off of its send jobs.
class MessagesModule : public ContentModule {
public:
    void wire(ModuleHost& host) override;
    std::optional<ModuleJobs> jobs() const override;
};

namespace MessagesWiring {

// Opens the thread of a notification or link (the class already switched to its class): the
// thread panel of the open messages screen, or a new screen opening on it; then its load.
void openThread(Injector& injector, ViewNavigator& navigator, int messageId, int classId);
}  // namespace MessagesWiring
