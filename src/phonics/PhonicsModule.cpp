/*
 * Connects the phonics module to the application: request events to command classes, views to
 * mediators, and the model and tile screen to the host. A view or mediator raises a PhonicsEvent,
 * and the command mapped to its type carries out the request.
 */
#include "phonics/PhonicsModule.h"

#include "framework/CommandMap.h"
#include "framework/Injector.h"
#include "framework/MediatorMap.h"
#include "inbox/InboxType.h"
#include "inbox/ModelCleaners.h"
#include "phonics/PhonicsMediators.h"
#include "phonics/PhonicsView.h"
#include "phonics/PhonicsCommands.h"
#include "phonics/PhonicsModel.h"

void PhonicsModule::wire(ModuleHost& host)
{
    CommandMap& commands = host.commands;
    Injector& injector = host.injector;

    // Selection and navigation events such as SELECT_PHONIC, NEXT_PHONIC and
    // GO_TO_STATISTICS_SELECTION_PAGE get no command here.
    commands.map<PhonicsEvent, GetCheckLists>(PhonicsEvent::GET_CHECK_LISTS);
    commands.map<PhonicsEvent, GetClassCheckListsData>(PhonicsEvent::GET_CLASS_CHECK_LIST_DATA);
    commands.map<PhonicsEvent, SaveCheckListComment>(PhonicsEvent::SAVE_COMMENT);
    commands.map<PhonicsEvent, SaveScore>(PhonicsEvent::SAVE_SCORE);
    commands.map<PhonicsEvent, DeleteCheckListComment>(PhonicsEvent::DELETE_COMMENT);
    commands.map<PhonicsEvent, SendPhonicsPDF>(PhonicsEvent::SEND_CHECKLIST);
    commands.map<PhonicsEvent, GetChecklistStatistics>(PhonicsEvent::GET_CHECKLIST_STATISTICS);
    commands.map<PhonicsEvent, GetChecklistStatisticsByChild>(PhonicsEvent::GET_CHILD_CHECKLIST_STATISTICS);
    commands.map<PhonicsEvent, GetPhonicsReviewList>(PhonicsEvent::GET_REVIEW_LIST);

    // The types are read as pairs, each view followed directly by its own mediator; a type put in
    // or left out alone would shift all the pairs after it.
    mapMediators<PhonicsView, PhonicsMediator, PhonicsList, PhonicsListMediator, PhonicsSelection, PhonicsSelectionMediator,
                 PhonicsComment, PhonicsCommentMediator, PhonicsSpeech, PhonicsSpeechMediator, PhonicsStatisticsSelection,
                 PhonicsStatisticsSelectionMediator, PhonicsClassStatistics, PhonicsClassStatisticsMediator, PhonicsReview,
                 PhonicsReviewMediator>(host.mediators);

    addModel<PhonicsModel>(injector, ModelCleaners::PHONICS);
    // The tile is the one PhonicsView's constructor hands to ModuleScreen.
    addTileScreen<PhonicsView>(host, InboxType::PHONICS);
}
