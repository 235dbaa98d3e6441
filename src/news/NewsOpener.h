#pragma once

#include "framework/Command.h"
#include "news/News.h"
#include "news/NewsEvent.h"

class Injector;
class NewsView;
class ViewNavigator;

// The ways into an item's details.
namespace NewsOpener {

// A push notification or a deep link naming the item: the open news screen shows its details
// panel, or a new news screen is pushed opening on it; the item is then loaded from the server
// (GET_NEWS_INFO) and marked read, and the panel fills when the load ends.
void open(Injector& injector, ViewNavigator& navigator, int newsId);

// A row of the list: the held item becomes the open one and the details show its title at
// once; its text comes from the server when not held yet, else from the cache.
void openHeld(Injector& injector, NewsView& screen, const News& news);

}  // namespace NewsOpener

// The buttons of a row and of the details (EDIT_NEWS, GET_ACKNOWLEDGEMENT, GET_VIEWED_NEWS,
// REMIND_NEWS): the item the event names becomes the open one as it was shown, its read state
// left to its details load; CREATE_NEW: none is open. Runs before the screen's routes hear the
// event, so they find the item open.
class OpenNews : public Command {
    Q_OBJECT
public:
    OpenNews(const NewsEvent& event, Injector& injector);
    void execute() override;

private:
    const NewsEvent event_;
};
