#include "routinecare/RoutineCareModule.h"

#include "core/config/MyConstants.h"
#include "framework/CommandMap.h"
#include "framework/Injector.h"
#include "inbox/InboxType.h"
#include "inbox/ModelCleaners.h"
#include "routinecare/RoutineCareCommands.h"
#include "routinecare/RoutineCareJob.h"
#include "routinecare/RoutineCareMediators.h"
#include "routinecare/RoutineCareModel.h"
#include "routinecare/RoutineCareView.h"

void RoutineCareModule::wire(ModuleHost& host)
{
    CommandMap& commands = host.commands;
    Injector& injector = host.injector;
    commands.map<RoutineCareEvent, GetRoutineCare>(RoutineCareEvent::GET_LIST);
    commands.map<RoutineCareEvent, GetRoutineCareNotes>(RoutineCareEvent::GET_NOTES);
    commands.map<RoutineCareEvent, GetRoutineCareClassNotes>(RoutineCareEvent::GET_CLASS_NOTES);
    commands.map<RoutineCareEvent, SubmitRoutineCare>(RoutineCareEvent::SUBMIT_ROUTINE);
    commands.map<RoutineCareEvent, DeleteRoutineCare>(RoutineCareEvent::DELETE_ROUTINE);

    injector.singleton<RoutineCareModel>();
    Injector* in = &injector;
    injector.get<ModelCleaners>().add(ModelCleaners::ROUTINE_CARE, [in] {
        if (in->isMade<RoutineCareModel>())
            in->get<RoutineCareModel>().clean();
    });
    mapMediators<RoutineCareView, RoutineCareMediator, RoutineCareChildListsView, RoutineCareChildListMediator,
                 RoutineCareManageView, RoutineCareManageMediator>(host.mediators);
    if (host.addScreen)
        host.addScreen(InboxType::ROUTINE_CARE, [] { return new RoutineCareView; });

}

std::optional<ModuleJobs> RoutineCareModule::jobs() const
{
    return ModuleJobs::of<RoutineCareEvent>(MyConstants::MOD_ROUTINECARE, RoutineCareEvent::SUBMIT_ROUTINE_COMPLETE,
                                            RoutineCareEvent::SUBMIT_ROUTINE_FAILED, [](const HandOffHost& host) {
                                                return new RoutineCareSaveHandOff(host.injector.get<EventBus>(), host.owner);
                                            });
}
