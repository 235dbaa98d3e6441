/*
 * Connects class news to the rest of the app. wire() maps event types to commands, registers the
 * shared model and writing state, pairs views with mediators, and leaves callbacks with the
 * cleaners, the upload queue and the openers. Those callbacks look their objects up when they run,
 * not while wiring. jobs() names the two events that end a save and supplies the factory of its
 * hand-off.
 */
#include "news/NewsModule.h"

#include "core/config/MyConstants.h"
#include "core/database/PushNotification.h"
#include "framework/CommandMap.h"
#include "framework/EventBus.h"
#include "framework/Injector.h"
#include "framework/MediatorMap.h"
#include "inbox/InboxType.h"
#include "inbox/ModelCleaners.h"
#include "news/NewsComposer.h"
#include "news/NewsDetails.h"
#include "news/NewsList.h"
#include "news/NewsLoads.h"
#include "news/NewsMediators.h"
#include "news/NewsModel.h"
#include "news/NewsOpener.h"
#include "news/NewsSave.h"
#include "news/NewsUnsent.h"
#include "news/NewsView.h"
#include "news/NewsWriting.h"
#include "push/ModuleOpeners.h"
#include "templates/TemplatesWiring.h"
#include "upload/BackgroundProcessModel.h"

void NewsModule::wire(ModuleHost& host)
{
    CommandMap& commands = host.commands;
    MediatorMap& mediators = host.mediators;
    Injector& injector = host.injector;

    mapModuleLoads<NewsDeclaration>(commands, NewsEvent::GET_NEWS_INFO);
    // One command serves all five types: it closes the open item for CREATE_NEW and otherwise
    // opens the item the event carries.
    for (const QString& type : {NewsEvent::EDIT_NEWS, NewsEvent::GET_ACKNOWLEDGEMENT, NewsEvent::GET_VIEWED_NEWS,
                                NewsEvent::REMIND_NEWS, NewsEvent::CREATE_NEW})
        commands.map<NewsEvent, OpenNews>(type);
    commands.map<NewsEvent, SaveNews>(NewsEvent::SAVE_NEWS);
    commands.map<NewsEvent, DeleteClassNews>(NewsEvent::DELETE_CLASS_NEWS);
    commands.map<NewsEvent, GetAcknowledgementOptions>(NewsEvent::GET_ACKNOWLEDGEMENT_OPTION_LIST);
    TemplatesWiring::wire(commands, injector);

    injector.singleton<NewsModel>();
    injector.singleton<NewsWritingState>();
    injector.singleton<NewsUnsentRows>();

    // The screen, its list and details; the composer and its pickers. The readers' panels and
    // their requests are the app's (AcknowledgementWiring).
    mapMediators<NewsView, NewsMediator, NewsList, NewsListMediator, NewsDetails, NewsDetailsMediator, NewsMessage,
                 NewsMessageMediator, NewsClassSelection, NewsClassSelectionMediator, NewsTemplateSelection,
                 NewsTemplateSelectionMediator>(mediators);

    // The callbacks below capture this pointer by value, so the injector has to outlive the
    // cleaners, the queue and the openers that keep them.
    Injector* in = &injector;
    ModelCleaners& cleaners = injector.get<ModelCleaners>();
    cleaners.add(ModelCleaners::NEWS, [in] {
        // The isMade test comes before get, so that cleaning does not create an object merely to
        // empty it.
        if (in->isMade<NewsModel>())
            in->get<NewsModel>().clean();
        if (in->isMade<NewsWritingState>())
            in->get<NewsWritingState>().clean();
    });

    // The Send job held back for its option still needs its files.
    if (injector.has<BackgroundProcessModel>())
        injector.get<BackgroundProcessModel>().setHeldJobs(MyConstants::MOD_CLASSNEWS, [in]() -> QList<BackgroundProcessPtr> {
            // The answer is an empty list or exactly one job; a null toBeSent is never handed on
            // as an entry.
            if (!in->isMade<NewsWritingState>() || !in->get<NewsWritingState>().toBeSent)
                return {};
            return {in->get<NewsWritingState>().toBeSent};
        });

    const std::function<ViewNavigator*()> navigator = host.navigator;
    // The opener goes by the id alone; the JSON object that comes with it is not read.
    injector.get<ModuleOpeners>().addItem<ViewNavigator>(
        PushNotification::NEWS, QStringLiteral("News"), QStringLiteral("newsId"), navigator,
        [in](ViewNavigator& nav, int id, const QJsonObject&) { NewsOpener::open(*in, nav, id); });
    addTileScreen<NewsView>(host, InboxType::NEWS);
}

std::optional<ModuleJobs> NewsModule::jobs() const
{
    // The factory captures nothing: all that the hand-off needs comes from the host passed to it.
    return ModuleJobs::of<NewsEvent>(
        MyConstants::MOD_CLASSNEWS, NewsEvent::SAVE_NEWS_COMPLETE, NewsEvent::SAVE_NEWS_FAILED,
        [](const HandOffHost& host) { return new NewsSaveHandOff(host.injector, host.inform, host.owner); });
}
