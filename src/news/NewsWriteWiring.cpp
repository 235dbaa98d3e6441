/*
 * Fills the app's tables for the writing side of class news: which command answers which event,
 * which mediator serves which panel, and how the template store is emptied. It does no other work
 * itself.
 */
#include "news/NewsWriteWiring.h"

#include "acknowledgement/AckCommands.h"
#include "acknowledgement/AckMediators.h"
#include "framework/CommandMap.h"
#include "framework/Injector.h"
#include "framework/MediatorMap.h"
#include "inbox/ModelCleaners.h"
#include "news/NewsComposer.h"
#include "news/NewsSave.h"
#include "news/NewsWriting.h"
#include "templates/TemplateLoads.h"

namespace NewsWriteWiring {

void map(CommandMap& commands, MediatorMap& mediators, Injector& injector)
{
    injector.singleton<TemplateModel>();
    commands.map<NewsEvent, SaveNews>(NewsEvent::SAVE_NEWS);
    commands.map<NewsEvent, DeleteClassNews>(NewsEvent::DELETE_CLASS_NEWS);
    commands.map<NewsEvent, GetAcknowledgementOptions>(NewsEvent::GET_ACKNOWLEDGEMENT_OPTION_LIST);
    commands.map<TemplateEvent, GetNewsTemplates>(TemplateEvent::LOAD_NEWS_TEMPLATES);
    commands.map<TemplateEvent, GetMessageTemplates>(TemplateEvent::LOAD_MESSAGE_TEMPLATES);
    commands.map<AcknowledgementEvent, GetAcknowledgementsStatus>(AcknowledgementEvent::GET_ACKNOWLEDGE_STATUS);
    commands.map<ReminderEvent, SendReminder>(ReminderEvent::SEND_REMINDER);
    commands.map<ViewDateEvent, GetViewedDateInfo>(ViewDateEvent::GET_VIEWED_DATE_INFO);

    mediators.map<NewsMessage, NewsMessageMediator>();
    mediators.map<NewsClassSelection, NewsClassSelectionMediator>();
    mediators.map<NewsTemplateSelection, NewsTemplateSelectionMediator>();
    mediators.map<AcknowledgementView, AcknowledgementMediator>();
    mediators.map<ReminderView, ReminderMediator>();
    mediators.map<ViewedDateView, ViewedDateMediator>();

    // This test stands after the mappings on purpose: an app without cleaners still gets all
    // commands and mediators and goes without the cleaning step alone.
    if (!injector.has<ModelCleaners>())
        return;
    // The cleaning step keeps this plain pointer after map() has returned, so the injector must
    // live as long as the step can be run.
    Injector* in = &injector;
    injector.get<ModelCleaners>().add(ModelCleaners::TEMPLATE, [in] {
        // A store that was not made holds nothing to clean, so the step does not ask the injector
        // for one.
        if (in->isMade<TemplateModel>())
            in->get<TemplateModel>().clean();
    });
}

}  // namespace NewsWriteWiring
