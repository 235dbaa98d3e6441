/*
 * Connects the MVTR part to the application: it ties each request event to the command that
 * carries it out, each view to its mediator, and registers the model and the tile that opens the
 * screen.
 */
#include "mvtr/MVTRModule.h"

#include "framework/CommandMap.h"
#include "framework/Injector.h"
#include "framework/MediatorMap.h"
#include "inbox/InboxType.h"
#include "inbox/ModelCleaners.h"
#include "mvtr/MVTRCommands.h"
#include "mvtr/MVTRChecklistsStatisticsMediator.h"
#include "mvtr/MVTRCommentMediator.h"
#include "mvtr/MVTRListMediator.h"
#include "mvtr/MVTRLongTextMediator.h"
#include "mvtr/MVTRMediator.h"
#include "mvtr/MVTRReviewMediator.h"
#include "mvtr/MVTRSelectionMediator.h"
#include "mvtr/MVTRSpeechMediator.h"
#include "mvtr/MVTRStatisticsDetailsMediator.h"
#include "mvtr/MVTRWritingMediator.h"
#include "mvtr/MVTRModel.h"
#include "mvtr/MVTRView.h"

void MVTRModule::wire(ModuleHost& host)
{
    CommandMap& commands = host.commands;
    Injector& injector = host.injector;

    // A request is known by its event type alone, so whoever dispatches it needs no knowledge of
    // the command. SAVE_SCORE has two sources: a tap on a rating screen and the model's
    // resumeScores, which sends kept scores again.
    commands.map<MVTREvent, GetMVTRCheckLists>(MVTREvent::GET_CHECK_LISTS);
    commands.map<MVTREvent, GetMVTRClassCheckListsData>(MVTREvent::GET_CLASS_CHECK_LIST_DATA);
    commands.map<MVTREvent, SaveMVTRScore>(MVTREvent::SAVE_SCORE);
    commands.map<MVTREvent, SaveMVTRChecklistComment>(MVTREvent::SAVE_COMMENT);
    commands.map<MVTREvent, DeleteMVTRChecklistComment>(MVTREvent::DELETE_COMMENT);
    commands.map<MVTREvent, SendMVTRPDF>(MVTREvent::SEND_CHECKLIST);
    commands.map<MVTREvent, GetMVTRChecklistsStatistics>(MVTREvent::GET_CHECK_LISTS_STATISTICS);
    commands.map<MVTREvent, GetMVTRChildChecklistStatistics>(MVTREvent::GET_CHILD_CHECKLIST_STATISTICS);
    commands.map<MVTREvent, GetMVTRReviewList>(MVTREvent::GET_REVIEW_LIST);

    // The arguments alternate between a view and its mediator, so a new screen has to be added as
    // a pair.
    mapMediators<MVTRView, MVTRMediator, MVTRList, MVTRListMediator, MVTRSelection, MVTRSelectionMediator, MVTRComment,
                 MVTRCommentMediator, MVTRSpeech, MVTRSpeechMediator, MVTRWriting, MVTRWritingMediator, MVTRLongText,
                 MVTRLongTextMediator, MVTRChecklistsStatistics, MVTRChecklistsStatisticsMediator, MVTRStatisticsDetailsView,
                 MVTRStatisticsDetailsMediator, MVTRReview, MVTRReviewMediator>(host.mediators);

    // Mediators hold the model by reference, so it has to be registered before the first screen is
    // shown.
    addModel<MVTRModel>(injector, ModelCleaners::MVTR);
    addTileScreen<MVTRView>(host, InboxType::MVTR);
}
