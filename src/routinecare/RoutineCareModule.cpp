/*
 * Enters routine care into the application when the module is added. wire() ties five
 * RoutineCareEvent types to the commands that load, submit and delete records, then registers the
 * model, three pairs of view and mediator, and the tile screen. jobs() separately describes
 * submitting as a job that ends with either the complete or the failed event.
 */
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

    addModel<RoutineCareModel>(injector, ModelCleaners::ROUTINE_CARE);
    mapMediators<RoutineCareView, RoutineCareMediator, RoutineCareChildListsView, RoutineCareChildListMediator,
                 RoutineCareManageView, RoutineCareManageMediator>(host.mediators);
    // RoutineCareView passes this same key to ModuleScreen, so the two have to change together.
    addTileScreen<RoutineCareView>(host, InboxType::ROUTINE_CARE);
}

std::optional<ModuleJobs> RoutineCareModule::jobs() const
{
    return ModuleJobs::of<RoutineCareEvent>(MyConstants::MOD_ROUTINECARE, RoutineCareEvent::SUBMIT_ROUTINE_COMPLETE,
                                            RoutineCareEvent::SUBMIT_ROUTINE_FAILED, [](const HandOffHost& host) {
                                                // The bus is fetched from the injector when the
                                                // hand-off is made, not when jobs() is called.
                                                return new RoutineCareSaveHandOff(host.injector.get<EventBus>(), host.inform,
                                                                                  host.owner);
                                            });
}
