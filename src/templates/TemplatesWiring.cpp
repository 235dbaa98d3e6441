/*
 * Registers the template commands, the shared model and its emptying step, testing before each
 * registration so that repeated calls add no second one.
 */
#include "templates/TemplatesWiring.h"

#include "framework/CommandMap.h"
#include "framework/Injector.h"
#include "inbox/ModelCleaners.h"
#include "templates/Template.h"
#include "templates/TemplateLoads.h"

void TemplatesWiring::wire(CommandMap& commands, Injector& injector)
{
    if (!commands.hasMapping<TemplateEvent>(TemplateEvent::LOAD_NEWS_TEMPLATES))
        commands.map<TemplateEvent, GetNewsTemplates>(TemplateEvent::LOAD_NEWS_TEMPLATES);
    if (!commands.hasMapping<TemplateEvent>(TemplateEvent::LOAD_MESSAGE_TEMPLATES))
        commands.map<TemplateEvent, GetMessageTemplates>(TemplateEvent::LOAD_MESSAGE_TEMPLATES);
    if (!injector.has<TemplateModel>())
        injector.singleton<TemplateModel>();
    // The emptying step keeps this pointer, so the injector must live as long as the step can run.
    Injector* in = &injector;
    ModelCleaners& cleaners = injector.get<ModelCleaners>();
    if (!cleaners.has(ModelCleaners::TEMPLATE))
        cleaners.add(ModelCleaners::TEMPLATE, [in] {
            // Asked first, so that emptying does not bring a model into being just to clean it.
            if (in->isMade<TemplateModel>())
                in->get<TemplateModel>().clean();
        });
}
