/*
 * Plugs infant care into the app. wire() maps each request event to the command that serves it,
 * registers the model under its cleaner key, pairs views with mediators and adds the tile's
 * screen. jobs() describes the module's queued saves: the two events that report how a save ended
 * and a factory for the hand-off object.
 */
#include "infantcare/InfantCareModule.h"

#include "core/config/MyConstants.h"
#include "framework/CommandMap.h"
#include "framework/Injector.h"
#include "inbox/InboxType.h"
#include "inbox/ModelCleaners.h"
#include "infantcare/InfantCareCommands.h"
#include "infantcare/InfantCareJob.h"
#include "infantcare/InfantCareMediators.h"
#include "infantcare/InfantCareModel.h"
#include "infantcare/InfantCareView.h"

void InfantCareModule::wire(ModuleHost& host)
{
    CommandMap& commands = host.commands;
    Injector& injector = host.injector;
    commands.map<InfantCareEvent, GetInfantCare>(InfantCareEvent::GET_INFANT_CARE);
    commands.map<InfantCareEvent, GetInfantCareNotes>(InfantCareEvent::GET_INFANT_CARE_NOTES);
    commands.map<InfantCareEvent, GetInfantCareClassNotes>(InfantCareEvent::GET_CLASS_NOTES);
    commands.map<InfantCareEvent, SubmitInfantCare>(InfantCareEvent::PROCESS_SUBMIT);
    commands.map<InfantCareEvent, DeleteInfantCare>(InfantCareEvent::PROCESS_DELETE);

    addModel<InfantCareModel>(injector, ModelCleaners::INFANT_CARE);
    // The type arguments read as pairs, a view followed by its mediator, so their order matters.
    mapMediators<InfantCareView, InfantCareMediator, InfantCareChildListsView, InfantCareChildListsMediator, InfantCareManageView,
                 InfantCareManageMediator>(host.mediators);
    addTileScreen<InfantCareView>(host, InboxType::INFANT_CARE);
}

std::optional<ModuleJobs> InfantCareModule::jobs() const
{
    // The factory captures nothing and takes all it needs from the host passed in, so it may run
    // after this call has returned.
    return ModuleJobs::of<InfantCareEvent>(MyConstants::MOD_INFANTCARE, InfantCareEvent::PROCESS_SUBMIT_SUCCESS,
                                           InfantCareEvent::PROCESS_SUBMIT_FAILED, [](const HandOffHost& host) {
                                               return new InfantCareSaveHandOff(host.injector.get<EventBus>(), host.inform,
                                                                                host.owner);
                                           });
}
