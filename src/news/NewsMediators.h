#pragma once

#include "framework/Mediator.h"
#include "modules/ModuleListMediator.h"
#include "news/News.h"
#include "news/NewsEvent.h"

#include <memory>

class NewsDetails;
class NewsList;
class NewsModel;
class NewsView;
class NewsWritingRoutes;

// The news screen's mediator: opens the screen in the model's initialViewState (then back to
// 0 when the screen goes) and, at a class switch (DataEvent::REFRESH), shows the new class's
// list from its first page.
class NewsMediator : public Mediator {
    Q_OBJECT
public:
    NewsMediator(NewsView* view, Injector& injector);
    void onRegister() override;
    void onRemove() override;

private:
    NewsModel& model_;
    NewsWritingRoutes* routes_ = nullptr;
};

// The list panel's mediator, made each time the list comes on screen: shows the held list at
// once and asks for the items changed since its newest one, or, holding none, asks for the
// first page; fills the panel at each load's ending; routes the rows to the other panels.
class NewsListMediator : public ModuleListMediator<NewsModel, NewsEvent, News> {
    Q_OBJECT
public:
    NewsListMediator(NewsList* view, Injector& injector);
    void onRegister() override;

private:
    NewsList* panel() const;
    NewsView* screen() const;
};

// The details panel's mediator: waits with the busy indicator for an item without its text,
// shows the item when its load ends, and shows the failure of a load that did not.
class NewsDetailsMediator : public Mediator {
    Q_OBJECT
public:
    NewsDetailsMediator(NewsDetails* view, Injector& injector);
    void onRegister() override;
    void onRemove() override;

private:
    NewsDetails* panel() const;

    NewsModel& model_;
};
