#include "news/NewsView.h"

#include "inbox/InboxType.h"
#include "news/NewsDetails.h"
#include "news/NewsList.h"

NewsView::NewsView(QWidget* parent) : ModuleScreen(InboxType::NEWS, parent)
{
    addState(NewsStates::LIST, [](ModuleScreen* s, QWidget* g, int state) -> ViewPanel* { return new NewsList(s, g, state); });
    addState(NewsStates::DETAILS,
             [](ModuleScreen* s, QWidget* g, int state) -> ViewPanel* { return new NewsDetails(s, g, state); });
}

NewsList* NewsView::newsList() const { return panel<NewsList>(NewsStates::LIST); }

NewsDetails* NewsView::newsDetails() const { return panel<NewsDetails>(NewsStates::DETAILS); }
