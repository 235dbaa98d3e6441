#include "modules/ModuleScreen.h"

#include "view/ui/custom/bars/HeaderBar.h"
#include "view/ui/custom/base/ViewPanel.h"

#include <QVBoxLayout>

ModuleScreen::ModuleScreen(const QString& inboxType, QWidget* parent)
    : ViewBase(parent), inboxType_(inboxType), mainGroup_(new QWidget), headerBar_(new HeaderBar(inboxType))
{
    mainContentLayout()->addWidget(mainGroup_, 1);
    setTitleContent(headerBar_);
    // A tap on the heading returns home, as the home button does.
    connect(headerBar_, &HeaderBar::clicked, this, [this] { onMainMenu(); });
}

void ModuleScreen::addState(int state, PanelFactory factory) { states_.insert(state, std::move(factory)); }

void ModuleScreen::setSelectedState(int state)
{
    const auto factory = states_.constFind(state);
    if (factory == states_.constEnd())
        return;
    ViewBase::setSelectedState(state);
    if (!panels_.value(state))
        panels_.insert(state, (*factory)(this, mainGroup_, state));
    updateStates(mainGroup_);
}
