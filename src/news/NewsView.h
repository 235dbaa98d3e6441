#pragma once

#include "modules/ModuleScreen.h"
#include "news/NewsStates.h"

class NewsDetails;
class NewsList;

// The class-news screen: the list (state 0) and the details (state 1) of the selected class's
// items. It opens in the model's initialViewState (NewsMediator).
class NewsView : public ModuleScreen {
    Q_OBJECT
public:
    explicit NewsView(QWidget* parent = nullptr);

    // The panels once made, else null.
    NewsList* newsList() const;
    NewsDetails* newsDetails() const;
};
