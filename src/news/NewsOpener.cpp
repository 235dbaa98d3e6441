/*
 * Makes an item the open one in the model and brings the details panel up on it. A bare id goes
 * through the shared opener with a details event. A list row takes a server load or a cache read,
 * and the cache read reports through a done or failed event of its own.
 */
#include "news/NewsOpener.h"

#include "classes/ClassModel.h"
#include "core/config/AppConfig.h"
#include "framework/EventBus.h"
#include "framework/Injector.h"
#include "modules/ModuleOpener.h"
#include "news/NewsDetails.h"
#include "news/NewsEvent.h"
#include "news/NewsModel.h"
#include "news/NewsView.h"
#include "view/ui/custom/base/ViewNavigator.h"

void NewsOpener::open(Injector& injector, ViewNavigator& navigator, int newsId)
{
    NewsModel& model = injector.get<NewsModel>();
    ModuleOpener::openDetails<NewsView>(injector, navigator, NewsStates::DETAILS, model.initialViewState,
                                        NewsEvent::details(newsId));
}

void NewsOpener::openHeld(Injector& injector, NewsView& screen, const News& news)
{
    NewsModel& model = injector.get<NewsModel>();
    EventBus& bus = injector.get<EventBus>();
    // The held copy decides, as its text may have come after the row's item was copied; the row's
    // own item counts when the list does not hold the id.
    const News* held = model.list.find(news.id);
    const bool cached = held ? held->hasContent() : news.hasContent();
    // Not read yet: the load opens the item (before the panel shows it) and asks for its text.
    if (!cached)
        bus.dispatch(NewsEvent::details(news.id));
    else
        model.open(news);
    screen.setSelectedState(NewsStates::DETAILS);
    if (NewsDetails* details = screen.newsDetails())
        details->setNews(model.selectedNews);
    if (!cached)
        return;
    // Opened before in this run: the cached item, without a request and without touching its
    // read state.
    screen.showSpinner();
    const TeacherClassPtr cls = injector.get<ClassModel>().selectedClass;
    // The id is copied into the callback because `news` is a reference that may be gone when the
    // read ends.
    model.getNewsUpdatedLocalInfo(news.id, cls ? cls->id : 0, &model, [&bus, id = news.id](bool ok) {
        if (ok)
            bus.dispatch(NewsEvent::detailsDone(id));
        else
            bus.dispatch(NewsEvent::failed(NewsEvent::GET_NEWS_INFO_FAILED, AppConfig::sys(msgkey::sys::Text11)));
    });
}

OpenNews::OpenNews(const NewsEvent& event, Injector& injector) : Command(injector), event_(event) {}

void OpenNews::execute()
{
    NewsModel& model = injector().get<NewsModel>();
    // An event of another type that carries no item leaves the open one as it is.
    if (event_.type() == NewsEvent::CREATE_NEW)
        model.close();
    else if (event_.news)
        model.openAs(*event_.news);
}
