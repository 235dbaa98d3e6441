#include "inbox/CleanModels.h"

#include "inbox/DataEvent.h"
#include "inbox/ModelCleaners.h"

void CleanModels::execute()
{
    injector().get<ModelCleaners>().run();
    dispatch(DataEvent(DataEvent::CLEAN_MODELS_COMPLETE));
}
