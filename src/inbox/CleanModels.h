#pragma once

#include "framework/Command.h"

// DataEvent::CLEAN_MODELS: empties every feature model, in the order of ModelCleaners, the
// home tiles (InboxModel::clean) among them, then dispatches DataEvent::CLEAN_MODELS_COMPLETE.
// It runs to its end inside the dispatch. The teacher, the classes and their rosters, the
// stored credentials and the gallery's stored upload groups are not touched.
class CleanModels : public Command {
    Q_OBJECT
public:
    explicit CleanModels(Injector& injector) : Command(injector) {}
    void execute() override;
};
